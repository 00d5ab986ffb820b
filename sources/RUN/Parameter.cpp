// The parameter record and its set-up.
//
// Every field is recomputed from the option table at the start of a run. A list
// option's text lies in three layers: the row's default, beneath the words of a
// built-in strategy, beneath the user's words. A look-up asks the user's layer first,
// then the strategy's, then the default; within one layer the first item that fits
// decides. So a strategy's text computes as it reads, and the user's words win over
// it. Numbers follow the leading-number rule: the digits at the start of a text are
// read and the rest is ignored.
#include "RUN/Parameter.h"

#include <array>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "BASIC/Aufwaertsrufe.h"
#include "BASIC/Fehler.h"
#include "BASIC/InfoStrings.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "CLAS/Klassifikation.h"
#include "CLAS/SymbolGewichte.h"
#include "GOALS/Zielverwaltung.h"
#include "INF/BeweisObjekt.h"
#include "INF/Constraints.h"
#include "INF/KPVerwaltung.h"
#include "INF/Kernkonsultation.h"
#include "INF/Unifikation1.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/Praezedenz.h"
#include "KORBASE/SpezNormierung.h"
#include "KORBASE/SymbolOperationen.h"
#include "KORBASE/TermOperationen.h"
#include "KORTREE/DSBaumKnoten.h"
#include "NF/NFBildung.h"
#include "ORD/Ordnungen.h"
#include "RUN/Optionen.h"

ParameterT PA_Paras;

int PA_allocLog() { return PA_Paras.allocLog; }
int32_t PA_Memlimit() { return PA_Paras.Memlimit; }

// ---------------------------------------------------------------- option access

static const OptionT &pa_O(int row) { return PA_Optionen[row]; }
static int pa_Wert(int row) { return PA_Optionen[row].Wert; }
static const char *pa_Vorgabe(int row) { return PA_Optionen[row].VorgabeText; }
// A string option's text; of a list option, every item given in this run.
static const char *pa_Text(int row) { return PA_Optionen[row].Aktuell; }

// The user's items of a list option: the part of its text after the strategy's.
static const char *pa_Benutzer(int row) {
  const OptionT &o = PA_Optionen[row];
  const char *user = o.Aktuell + o.Strategielaenge;
  return o.Strategielaenge > 0 && *user == ':' ? user + 1 : user;
}

// The strategy's items of each list option, copied out of its text once per run.
static char *pa_Strategietexte[PA_ANZAHL_OPTIONEN];

static void pa_StrategietextLoeschen(int row) {
  if (pa_Strategietexte[row] != nullptr) our_dealloc(pa_Strategietexte[row]);
  pa_Strategietexte[row] = nullptr;
}

static void pa_StrategietexteBilden() {
  for (int row = 0; row < PA_ANZAHL_OPTIONEN; row++) {
    const OptionT &o = PA_Optionen[row];
    pa_StrategietextLoeschen(row);
    if (o.Art != OA_LISTE || o.Strategielaenge == 0) continue;
    char *text = static_cast<char *>(our_alloc(o.Strategielaenge + 1));
    std::memcpy(text, o.Aktuell, o.Strategielaenge);
    text[o.Strategielaenge] = '\0';
    pa_Strategietexte[row] = text;
  }
}

static const char *pa_Strategie(int row) { return pa_Strategietexte[row]; }

// The layers of a list option, highest first.
static std::array<const char *, 3> pa_Schichten(int row) {
  return {pa_Benutzer(row), pa_Strategie(row), pa_Vorgabe(row)};
}

// The argument number of the first key present in the highest layer that has one, or
// -1: the alternatives of one choice are taken from one layer.
static int pa_Finden(int row, std::initializer_list<const char *> keys) {
  for (const char *text : pa_Schichten(row)) {
    int i = 0;
    for (const char *key : keys) {
      if (IS_IsIn(key, text)) return i;
      i++;
    }
  }
  return -1;
}

// As pa_Finden, for the choices where the last key of the list that is present wins,
// wherever the items stand in the text.
static int pa_LetztesFinden(int row, std::initializer_list<const char *> keys) {
  for (const char *text : pa_Schichten(row)) {
    int found = -1, i = 0;
    for (const char *key : keys) {
      if (IS_IsIn(key, text)) found = i;
      i++;
    }
    if (found >= 0) return found;
  }
  return -1;
}

// The value of key from the highest layer that gives one (a copy the caller frees),
// or null.
static char *pa_WertVon(int row, const char *key) {
  for (const char *text : pa_Schichten(row))
    if (char *value = IS_ValueOf(key, text)) return value;
  return nullptr;
}

// The item is present in some layer of a list option.
static bool pa_Item(int row, const char *item) { return pa_Finden(row, {item}) == 0; }

// The two texts for a reader of the default and the given text: the default, and the
// user's items laid over the strategy's.
struct pa_TextpaarT {
  const char *vorgabe;
  char *gegeben;
  explicit pa_TextpaarT(int row)
      : vorgabe(pa_Vorgabe(row)), gegeben(IS_Ueberlagern(pa_Strategie(row), pa_Benutzer(row))) {}
  ~pa_TextpaarT() { our_dealloc(gegeben); }
  pa_TextpaarT(const pa_TextpaarT &) = delete;
  pa_TextpaarT &operator=(const pa_TextpaarT &) = delete;
};

// ---------------------------------------------------------------- numbers

// Leading unsigned decimal: blanks, an optional '+', at least one digit; saturates.
static bool pa_Vorzeichenlos(const char *text, uint64_t *value) {
  if (text == nullptr) return false;
  while (std::isspace(static_cast<unsigned char>(*text))) text++;
  if (*text == '+') text++;
  if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
  uint64_t v = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); text++) {
    const unsigned digit = static_cast<unsigned>(*text - '0');
    v = v > (UINT64_MAX - digit) / 10 ? UINT64_MAX : v * 10 + digit;
  }
  *value = v;
  return true;
}

// Leading unsigned decimal, capped at the 32-bit range; 0 for a text that is no number.
static unsigned pa_Zahl32(const char *text) {
  uint64_t v = 0;
  if (!pa_Vorzeichenlos(text, &v)) return 0;
  return v > UINT_MAX ? UINT_MAX : static_cast<unsigned>(v);
}

// Leading signed decimal, capped at the int range; 0 for a text that is no number.
static int pa_Ganzzahl(const char *text) {
  if (text == nullptr) return 0;
  while (std::isspace(static_cast<unsigned char>(*text))) text++;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') text++;
  uint64_t v = 0;
  if (!std::isdigit(static_cast<unsigned char>(*text)) || !pa_Vorzeichenlos(text, &v)) return 0;
  if (negative) return v > uint64_t{INT_MAX} + 1 ? INT_MIN : static_cast<int>(-static_cast<int64_t>(v));
  return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// ---------------------------------------------------------------- conversion steps

// Step 1: an item "-" drops the words given for the option, the default remains. The
// user's "-" drops all of them; a strategy's only the strategy's own, and the user's
// words, which come after, stay.
static char pa_LeererText[1] = "";

static void pa_ListenZuruecksetzen() {
  for (int row = 0; row < PA_ANZAHL_OPTIONEN; row++) {
    OptionT &o = PA_Optionen[row];
    if (o.Art != OA_LISTE) continue;
    if (IS_IsIn("-", pa_Benutzer(row))) {
      o.Aktuell = pa_LeererText;
    } else if (IS_IsIn("-", pa_Strategie(row))) {
      // the user's items to the front of the text, which the given words have allocated
      const char *user = pa_Benutzer(row);
      std::memmove(o.Aktuell, user, std::strlen(user) + 1);
    } else {
      continue;
    }
    o.Strategielaenge = 0;
    pa_StrategietextLoeschen(row);
  }
}

static void pa_BooleschesUebernehmen() {
  ParameterT &p = PA_Paras;
  p.FailingCompletion = pa_Wert(OZ_f);
  p.EinsSternAn = pa_Wert(OZ_einsstern);
  p.NusfuAn = pa_Wert(OZ_nusfu);
  p.KernAn = pa_Wert(OZ_kern);
  p.GolemAn = pa_Wert(OZ_golem);
  p.BackAn = pa_Wert(OZ_back);
  p.PermsubAC = pa_Wert(OZ_permsubAC);
  p.PermsubACI = pa_Wert(OZ_permsubACI);
  p.SaveTerms = pa_Wert(OZ_saveterms);
  p.PermLemmata = pa_Wert(OZ_permLemmata);
  p.IdempotenzLemmata = pa_Wert(OZ_idempotenzLemmata);
  p.C_Lemma = pa_Wert(OZ_C_Lemma);
  p.Frischzellenkur = pa_Wert(OZ_Frischzellen);
  p.WeightAxiom = pa_Wert(OZ_weightaxiom);
  p.CancellationAn = pa_Text(OZ_cc)[0] != '\0';
  p.doGZFB = pa_Wert(OZ_gj);
  p.doACG = pa_Wert(OZ_acg);
  p.doSK = pa_Wert(OZ_sk);
  if (p.doSK) p.doACG = 1;  // strong consistency builds on the AC ground test
  p.doACGSKCheck = pa_Wert(OZ_acgskcheck) && p.doACG;
  p.acgRechts = pa_Wert(OZ_acgRechts);
  p.skRechts = pa_Wert(OZ_skRechts);
  p.Waisenmord = pa_Wert(OZ_ocrit);
  p.allocLog = pa_Wert(OZ_allocLog);
  p.doPCL = pa_Wert(OZ_pcl);
  p.PCLVerbose = pa_Wert(OZ_pclVerbose);
}

static void pa_StatistikIntervall() {
  PA_Paras.StatistikIntervall = 0;
  if (!pa_O(OZ_wct).Gegeben) return;
  uint64_t v;
  if (!pa_Vorzeichenlos(pa_Text(OZ_wct), &v) || v > UINT_MAX)
    our_error("problem parsing argument for -wct: unsigned value n expected! For example:  -wct 1000");
  PA_Paras.StatistikIntervall = static_cast<unsigned>(v);
}

static void pa_FullPermLemmata() {
  PA_Paras.FullPermLemmata = 0;
  if (!pa_O(OZ_fullPermLemmata).Gegeben) return;
  uint64_t v;
  if (!pa_Vorzeichenlos(pa_Text(OZ_fullPermLemmata), &v))
    our_error(
        "problem parsing argument for -fullPermLemmata: value n with 4 <= n <= 6 expected! For "
        "example:  -fullPermLemmata 4");
  if (v < 4 || v > 6)
    our_error(
        "value for -fullPermLemmata out of range: 4 <= n <= 6 required! For example:  "
        "-fullPermLemmata 4");
  PA_Paras.FullPermLemmata = static_cast<unsigned>(v);
}

static void pa_Subcon() {
  const char *text = pa_Text(OZ_subcon);
  auto has = [text](char c) { return text != nullptr && std::strchr(text, c) != nullptr; };
  PA_Paras.SubconR = has('r');
  PA_Paras.SubconE = has('e');
  PA_Paras.SubconSubst = has('s');
  PA_Paras.SubconP = has('p');
}

static void pa_NFStrategie() {
  static const int codes[] = {NFoutermost, NFinnermost,  NFmixmost, NFinnermostFlags,
                              NFoutermostFlags, NFmixmost2, NFmixmost3};
  const int found = pa_Finden(OZ_nf, {"outermost", "innermost", "mixmost", "finnermost",
                                      "foutermost", "mixmost2", "mixmost3"});
  if (found < 0) our_error("Nicht implementierte NF-Variante!\n");
  PA_Paras.NFStrategie = codes[found];
}

// The first "key=x.y" anywhere in text: x and y as unsigned decimals.
static bool pa_PaarLesen(const char *text, const char *key, unsigned *x, unsigned *y) {
  const char *at = text != nullptr ? std::strstr(text, key) : nullptr;
  if (at == nullptr) return false;
  const char *p = at + std::strlen(key);
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  *x = pa_Zahl32(p);
  while (std::isdigit(static_cast<unsigned char>(*p))) p++;
  if (*p != '.' || !std::isdigit(static_cast<unsigned char>(p[1]))) return false;
  *y = pa_Zahl32(p + 1);
  return true;
}

// x.y: x of one kind, then y of the other, so modulo x + y and threshold x.
static void pa_Verzahnung(int row, const char *key, unsigned *modulo, unsigned *threshold,
                          unsigned defaultModulo, unsigned defaultThreshold) {
  unsigned x = 0, y = 0;
  if (pa_PaarLesen(pa_Benutzer(row), key, &x, &y) || pa_PaarLesen(pa_Strategie(row), key, &x, &y) ||
      pa_PaarLesen(pa_Vorgabe(row), key, &x, &y)) {
    *modulo = x + y;
    *threshold = x;
  } else {
    *modulo = defaultModulo;
    *threshold = defaultThreshold;
  }
}

static void pa_CacheSize() {
  char *value = pa_WertVon(OZ_pq, "capacity");
  uint64_t v;
  PA_Paras.cacheSize = pa_Vorzeichenlos(value, &v) ? v : 100000;
  if (value != nullptr) our_dealloc(value);
}

static void pa_KPBehandlung() {
  PA_Paras.GenR = pa_Item(OZ_kg, "r");
  PA_Paras.GenE = pa_Item(OZ_kg, "e");
  PA_Paras.GenS = pa_Item(OZ_kg, "s");
  PA_Paras.GenP = pa_Item(OZ_kg, "p");
  PA_Paras.SelR = pa_Item(OZ_ks, "r");
  PA_Paras.SelE = pa_Item(OZ_ks, "e");
  PA_Paras.SelS = pa_Item(OZ_ks, "s");
  PA_Paras.SelP = pa_Item(OZ_ks, "p");
}

static bool pa_Beginnt(const char *text, const char *prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// One part of the "mnf" value, tested in this order: re/er, e, r, the queue kinds,
// a number.
static void pa_MNFTeil(const char *part) {
  ParameterT &p = PA_Paras;
  if (pa_Beginnt(part, "re") || pa_Beginnt(part, "er")) {
    p.useR = p.useE = 1;
  } else if (part[0] == 'e') {
    p.useE = 1;
    p.useR = 0;
  } else if (part[0] == 'r') {
    p.useR = 1;
    p.useE = 0;
  } else if (pa_Beginnt(part, "stack")) {
    p.PQ_Art = 0;
  } else if (pa_Beginnt(part, "deque")) {
    p.PQ_Art = 1;
  } else if (pa_Beginnt(part, "fifo")) {
    p.PQ_Art = 2;
  } else if (std::isdigit(static_cast<unsigned char>(part[0]))) {
    p.MNFmaxSize = pa_Zahl32(part);
  } else {
    std::fprintf(stderr, "cannot parse mnf option: >>%s<<\n", part);
    our_error("wrong arguments for mnf option");
  }
}

// The parts of value between the dots; empty parts are skipped.
static void pa_MNFLesen(char *value) {
  for (char *part = value; part != nullptr;) {
    char *dot = std::strchr(part, '.');
    if (dot != nullptr) *dot = '\0';
    if (*part != '\0') pa_MNFTeil(part);
    part = dot != nullptr ? dot + 1 : nullptr;
  }
}

// The value of a "-zb" key, or null.
static char *pa_ZBWert(const char *key) { return pa_WertVon(OZ_zb, key); }

static void pa_Zielbehandlung() {
  ParameterT &p = PA_Paras;
  const int kind = pa_Finden(OZ_zb, {"snf", "rnf", "mnf"});
  p.zielBehandlung = kind == 1 ? 1 : kind == 2 ? 2 : 0;
  p.allGoals = pa_Finden(OZ_zb, {"stop", "continue"}) == 0 ? 0 : 1;
  p.statisticsAfterProved = pa_Item(OZ_zb, "xstat");

  p.useE = 1;
  p.useR = 1;
  p.PQ_Art = 0;
  p.MNFmaxSize = 0;
  p.maxGlSchritte = 0;
  p.TryAllElements = 1;
  p.maxAntiRSchritte = 0;
  p.antiKind = 0;
  p.useAnalyse = 0;
  p.SwitchIrred = 0;
  p.SwitchNF = 0;
  p.CountNF = 0;
  p.HashSize = 1023;

  if (char *value = pa_ZBWert("mnf")) {
    pa_MNFLesen(value);
    our_dealloc(value);
  }
  if (char *value = pa_ZBWert("mnfup")) {
    p.maxGlSchritte = pa_Zahl32(value);
    our_dealloc(value);
  }
  if (char *value = pa_ZBWert("mnfantir")) {
    p.maxAntiRSchritte = pa_Zahl32(value);
    p.antiKind = 1;
    our_dealloc(value);
  }
  if (char *value = pa_ZBWert("mnfanalysis")) {
    // a.b.c: as many of the three numbers as the value gives
    p.useAnalyse = 1;
    unsigned *fields[] = {&p.SwitchIrred, &p.SwitchNF, &p.CountNF};
    const char *part = value;
    for (unsigned *field : fields) {
      *field = pa_Zahl32(part);
      part = std::strchr(part, '.');
      if (part == nullptr) break;
      part++;
    }
    our_dealloc(value);
  }
  if (pa_Item(OZ_zb, "mnftrynotall")) p.TryAllElements = 0;
  const int anti = pa_LetztesFinden(OZ_zb, {"mnfantiWOVar", "mnfantiBoundVar", "mnfantiFreeVar"});
  if (anti >= 0) p.antiKind = anti + 1;
  const int queue = pa_LetztesFinden(OZ_zb, {"stack", "deque", "fifo"});
  if (queue >= 0) p.PQ_Art = queue;
  if (char *value = pa_ZBWert("hash")) {
    p.HashSize = pa_Zahl32(value);
    our_dealloc(value);
  }
}

static void pa_Konfluenzbaeume() {
  ParameterT &p = PA_Paras;
  p.CTreeVersion = pa_O(OZ_CTreeVersion).Gegeben ? pa_Zahl32(pa_Text(OZ_CTreeVersion)) : 4;
  p.maxNodeCount = pa_O(OZ_maxNodeCount).Gegeben ? pa_Zahl32(pa_Text(OZ_maxNodeCount)) : 0;
  p.CTreeS = pa_Wert(OZ_CTreeS);
  p.CTreeP = pa_Wert(OZ_CTreeP);
  p.sortDCons = pa_Wert(OZ_sortDCons);
  p.optDCons = pa_Wert(OZ_optDCons);
  p.mergeDCons = pa_Wert(OZ_mergeDCons);
  p.preferD1 = pa_Wert(OZ_preferD1);
}

// The limits in whole units. "-ml" counts megabytes; whoever turns it into bytes has
// to do so in 64 bits.
static void pa_Grenzen() {
  auto limit = [](int row) { return pa_O(row).Gegeben ? pa_Ganzzahl(pa_Text(row)) : 0; };
  PA_Paras.Zeitlimit = limit(OZ_tl);
  PA_Paras.RealZeitlimit = limit(OZ_rtl);
  PA_Paras.Memlimit = limit(OZ_ml);
}

void PA_GrenzenVorabLesen(int argc, char **vector) {
  PA_Paras.Zeitlimit = pa_Ganzzahl(PA_VorabText(argc, vector, OZ_tl));
  PA_Paras.RealZeitlimit = pa_Ganzzahl(PA_VorabText(argc, vector, OZ_rtl));
  PA_Paras.Memlimit = pa_Ganzzahl(PA_VorabText(argc, vector, OZ_ml));
}

void PA_ParameterUmrechnen() {
  pa_StrategietexteBilden();
  pa_ListenZuruecksetzen();
  pa_BooleschesUebernehmen();
  PA_Paras.pclFileName = pa_O(OZ_pclOutput).Gegeben ? pa_Text(OZ_pclOutput) : nullptr;
  pa_StatistikIntervall();
  pa_FullPermLemmata();
  pa_Subcon();
  pa_NFStrategie();
  pa_Verzahnung(OZ_sue, "cgcp=", &PA_Paras.modulo, &PA_Paras.threshold, 2, 1);
  pa_Verzahnung(OZ_pq, "interleave=", &PA_Paras.moduloCP, &PA_Paras.thresholdCP, 1, 0);
  pa_Verzahnung(OZ_cg, "interleave=", &PA_Paras.moduloCG, &PA_Paras.thresholdCG, 1, 0);
  pa_CacheSize();
  pa_KPBehandlung();
  pa_Zielbehandlung();
  pa_Konfluenzbaeume();
  pa_Grenzen();
}

// The dispatcher of a distributed prover is not part of this one: its keys are read
// and dropped.
static void pa_Dispatcher() {
  for (const char *key : {"start", "jobs", "slaves"}) {
    char *value = pa_WertVon(OZ_dis, key);
    (void)pa_Ganzzahl(value);
    if (value != nullptr) our_dealloc(value);
  }
}

// The ordering reader gets the strategy's layer where others get the default: it
// chooses its kind among alternatives, which the user's items laid over the strategy's
// could not tell apart, and "-ord" has no default.
void PA_InitAposteriori() {
  PA_ParameterUmrechnen();
  ORD_InitAposteriori(pa_Strategie(OZ_ord), pa_Benutzer(OZ_ord));
  BK_InitAposteriori();
  NF_InitAposteriori(pa_Text(OZ_cc));
  U1_InitAposteriori();
  BOB_InitAposteriori();
  const pa_TextpaarT clas(OZ_clas), reclas(OZ_reclas), cgclas(OZ_cgclas);
  C_InitAposteriori(clas.vorgabe, clas.gegeben, reclas.vorgabe, reclas.gegeben, cgclas.vorgabe,
                    cgclas.gegeben);
  KPV_InitAposteriori();
  Z_InitAposteriori();
  KO_InitAposteriori();
  CO_InitAposteriori();
  if (!PA_Paras.Slave) pa_Dispatcher();
}

// The same checks as PA_InitAposteriori, in its order, without installing anything but
// the parameter record, which every run fills anew.
void PA_WertePruefen() {
  PA_ParameterUmrechnen();
  ORD_WertePruefen(pa_Strategie(OZ_ord), pa_Benutzer(OZ_ord));
  NF_KuerzungPruefen(pa_Text(OZ_cc));
  if (PA_Paras.BackAn) TO_KombinatorapparatPruefen();
  const pa_TextpaarT clas(OZ_clas), reclas(OZ_reclas), cgclas(OZ_cgclas);
  C_TextePruefen(clas.vorgabe, clas.gegeben, reclas.vorgabe, reclas.gegeben, cgclas.vorgabe,
                 cgclas.gegeben);
  KPV_ZapfhahnGewichtePruefen();
  KO_KernPruefen();
}

int PA_PraezedenzTotal() { return ORD_PraezedenzTotal(pa_Strategie(OZ_ord), pa_Benutzer(OZ_ord)); }

void PA_InitAposterioriEarly() {
  SN_SpezifikationNormieren(pa_Wert(OZ_symbnorm));
  SO_InitAposteriori();
  PR_PraezedenzVonSpecLesen();
  SG_KBOGewichteVonSpecLesen();
  TO_InitAposteriori();
  IO_InitAposteriori();
}

// ---------------------------------------------------------------- printing

static void pa_Zeile(const char *name, const char *value) { std::printf("%-26s= %s\n", name, value); }
static void pa_B(const char *name, int value) { pa_Zeile(name, value ? "True " : "False"); }
static void pa_U(const char *name, unsigned value) { std::printf("%-26s= %u\n", name, value); }
static void pa_D(const char *name, int value) { std::printf("%-26s= %d\n", name, value); }

template <size_t N>
static void pa_Name(const char *name, int value, const char *const (&names)[N]) {
  pa_Zeile(name, value >= 0 && static_cast<size_t>(value) < N ? names[value] : "UNKNOWN");
}

static void pa_Strich() {
  for (int i = 0; i < 80; i++) std::putchar('-');
  std::putchar('\n');
}

void PA_PrintParas() {
  if (!PA_Verbose) return;
  static const char *const orderings[] = {"ordering_kbo  ", "ordering_lpo  ", "ordering_empty",
                                          "ordering_col3 ", "ordering_col4 ", "ordering_cons "};
  static const char *const modes[] = {"completion ", "confluence ", "convergence", "proof      ",
                                      "reduction  ", "termination", "database   "};
  static const char *const strategies[] = {"NFoutermost     ", "NFinnermost     ",
                                           "NFmixmost       ", "NFmixmost2      ",
                                           "NFmixmost3      ", "NFoutermostFlags",
                                           "NFinnermostFlags"};
  static const char *const queues[] = {"stack", "deque", "fifo "};
  static const char *const antiKinds[] = {"noAnti      ", "antiWOVar   ", "antiBoundVar",
                                          "antiFreeVar "};
  static const char *const goalKinds[] = {"snf", "rnf", "mnf"};
  const ParameterT &p = PA_Paras;

  pa_Strich();
  pa_Name("PA_Ordering()", p.Ordering, orderings);
  pa_Name("PA_ExtModus()", p.ExtModus, modes);
  pa_B("PA_FailingCompletion()", p.FailingCompletion);
  pa_B("PA_EinsSternAn()", p.EinsSternAn);
  pa_B("PA_NusfuAn()", p.NusfuAn);
  pa_B("PA_KernAn()", p.KernAn);
  pa_B("PA_GolemAn()", p.GolemAn);
  pa_B("PA_BackAn()", p.BackAn);
  pa_B("PA_PermsubAC()", p.PermsubAC);
  pa_B("PA_PermsubACI()", p.PermsubACI);
  pa_B("PA_Automodus()", p.Automodus);
  pa_B("PA_ForkErlaubt()", p.ForkErlaubt);
  pa_B("PA_Slave()", p.Slave);
  pa_B("PA_SaveTerms()", p.SaveTerms);
  pa_U("PA_StatistikIntervall()", p.StatistikIntervall);
  pa_B("PA_PermLemmata()", p.PermLemmata);
  pa_U("PA_FullPermLemmata()", p.FullPermLemmata);
  pa_B("PA_IdempotenzLemmata()", p.IdempotenzLemmata);
  pa_B("PA_C_Lemma()", p.C_Lemma);
  pa_B("PA_Frischzellenkur()", p.Frischzellenkur);
  pa_B("PA_SubconR()", p.SubconR);
  pa_B("PA_SubconE()", p.SubconE);
  pa_B("PA_SubconSubst()", p.SubconSubst);
  pa_B("PA_SubconP()", p.SubconP);
  pa_B("PA_doPCL()", p.doPCL);
  pa_B("PA_PCLVerbose()", p.PCLVerbose);
  pa_Zeile("PA_pclFileName()", p.pclFileName != nullptr ? p.pclFileName : "(null)");
  pa_Name("PA_NFStrategie()", p.NFStrategie, strategies);
  pa_B("PA_doGZFB()", p.doGZFB);
  pa_B("PA_doACG()", p.doACG);
  pa_B("PA_doSK()", p.doSK);
  pa_B("PA_doACGSKCheck()", p.doACGSKCheck);
  pa_B("PA_acgRechts()", p.acgRechts);
  pa_B("PA_skRechts()", p.skRechts);
  pa_B("PA_GenR()", p.GenR);
  pa_B("PA_GenE()", p.GenE);
  pa_B("PA_GenS()", p.GenS);
  pa_B("PA_GenP()", p.GenP);
  pa_B("PA_SelR()", p.SelR);
  pa_B("PA_SelE()", p.SelE);
  pa_B("PA_SelS()", p.SelS);
  pa_B("PA_SelP()", p.SelP);
  pa_U("PA_modulo()", p.modulo);
  pa_U("PA_threshold()", p.threshold);
  pa_U("PA_moduloCP()", p.moduloCP);
  pa_U("PA_thresholdCP()", p.thresholdCP);
  pa_U("PA_moduloCG()", p.moduloCG);
  pa_U("PA_thresholdCG()", p.thresholdCG);
  pa_B("PA_Waisenmord()", p.Waisenmord);
  std::printf("%-26s= %ld\n", "PA_cacheSize()", static_cast<long>(p.cacheSize));
  pa_B("PA_useE()", p.useE);
  pa_B("PA_useR()", p.useR);
  pa_Name("PA_PQ_Art()", p.PQ_Art, queues);
  pa_U("PA_MNFmaxSize()", p.MNFmaxSize);
  pa_U("PA_maxGlSchritte()", p.maxGlSchritte);
  pa_B("PA_TryAllElements()", p.TryAllElements);
  pa_U("PA_maxAntiRSchritte()", p.maxAntiRSchritte);
  pa_Name("PA_antiKind()", p.antiKind, antiKinds);
  pa_B("PA_useAnalyse()", p.useAnalyse);
  pa_U("PA_SwitchIrred()", p.SwitchIrred);
  pa_U("PA_SwitchNF()", p.SwitchNF);
  pa_U("PA_CountNF()", p.CountNF);
  pa_U("PA_HashSize()", p.HashSize);
  pa_U("PA_CTreeVersion()", p.CTreeVersion);
  pa_U("PA_maxNodeCount()", p.maxNodeCount);
  pa_B("PA_CTreeS()", p.CTreeS);
  pa_B("PA_CTreeP()", p.CTreeP);
  pa_B("PA_sortDCons()", p.sortDCons);
  pa_B("PA_optDCons()", p.optDCons);
  pa_B("PA_mergeDCons()", p.mergeDCons);
  pa_B("PA_preferD1()", p.preferD1);
  pa_Name("PA_zielBehandlung()", p.zielBehandlung, goalKinds);
  pa_B("PA_statisticsAfterProved()", p.statisticsAfterProved);
  pa_B("PA_allGoals()", p.allGoals);
  pa_B("PA_ZeitlimitGesetzt()", PA_ZeitlimitGesetzt());
  pa_D("PA_Zeitlimit()", p.Zeitlimit);
  pa_B("PA_RealZeitlimitGesetzt()", PA_RealZeitlimitGesetzt());
  pa_D("PA_RealZeitlimit()", p.RealZeitlimit);
  pa_B("PA_MemlimitGesetzt()", PA_MemlimitGesetzt());
  pa_D("PA_Memlimit()", p.Memlimit);
  pa_B("PA_WeightAxiom()", p.WeightAxiom);
  pa_B("PA_allocLog()", p.allocLog);
  pa_Strich();
}

void PA_EinstellungenDrucken() {
  if (PA_Paras.ExtModus == 0 || PA_Paras.ExtModus == 3)
    std::printf("\n* MODE:  %s completion\n", PA_Paras.FailingCompletion ? "failing" : "unfailing");
  std::printf("\n* OUTPUT:  Level %d\n", IO_AusgabeLevel());
  ORD_ParamInfo();
  static const char *const normalisations[] = {"Leftmost-Outermost", "Leftmost-Innermost",
                                               "Mix-Most"};
  const int nf = pa_Finden(OZ_nf, {"outermost", "innermost", "mixmost"});
  if (nf < 0) our_error("Nicht implementierte NF-Variante!\n");
  std::printf("\n* NORMALIZATION:    %s\n", normalisations[nf]);
  const char *subcon = pa_Text(OZ_subcon);
  const bool r = subcon != nullptr && std::strchr(subcon, 'r') != nullptr;
  const bool e = subcon != nullptr && std::strchr(subcon, 'e') != nullptr;
  std::printf("\n* SUBCONNECTEDNESS CRITERION:   %s\n", r && e ? "RE" : r ? "R" : e ? "E" : "-");
  std::printf("\n* GROUND JOINABILITY:  %s\n", PA_Paras.doGZFB ? "ON" : "OFF");
}

void PA_Zuruecksetzen() {
  for (char *&text : pa_Strategietexte) {
    our_dealloc(text);
    text = nullptr;
  }
  PA_Paras = ParameterT{};
}
