// Ordering dispatch.
//
// Two slots hold the comparison (Groesser, Kleiner, Gleich, Unvergleichbar) and the
// greater test of the ordering in force; the entry points in the header are one
// store and one indirect call, so no caller tests the kind and switching costs
// nothing per comparison. Besides the Knuth-Bendix ordering and the path ordering
// this module holds the small kinds itself:
//   empty  nothing is greater than anything: every pair stays an equation;
//   col3   for combinatory logic: combinator definitions left to right, constants
//          above ground terms, and applications below other compound terms. It is
//          not well-founded (a = f(a) orients to a -> f(a)); the strategies that
//          choose it run against a turn time;
//   col4   only the symbols of the existential-goal encoding: eq > true > false;
//   cons   the constrained path ordering under the empty context.
#include "ORD/Ordnungen.h"

#include <cstdlib>
#include <initializer_list>

#include "BASIC/Fehler.h"
#include "BASIC/InfoStrings.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "KORBASE/SpezNormierung.h"  // PM_Existenzziele
#include "KORBASE/SymbolOperationen.h"
#include "ORD/Aufwaertsrufe.h"
#include "ORD/GrundTotal.h"
#include "ORD/KBO.h"
#include "ORD/LPO.h"
#include "ORD/LPOVortests.h"

ORD_VergleichsfktT ORD_Vergleichsfkt = nullptr;
ORD_TestfktT ORD_RedTestfkt = nullptr;
int ORD_OrdIstKBO = 0;
int ORD_OrdIstLPO = 0;
int ORD_OrdnungTotal = 0;
int ordtracing = 0;
int lpoversion = 0;
int kboversion = 0;

// The pair saved while the ground-total form is installed.
static ORD_VergleichsfktT SAVE_Vergleichsfkt = nullptr;
static ORD_TestfktT SAVE_RedTestfkt = nullptr;
static int aufZGUmgestellt = 0;

void ORD_Deinstallieren() {
  ORD_Vergleichsfkt = nullptr;
  ORD_RedTestfkt = nullptr;
  ORD_OrdIstKBO = ORD_OrdIstLPO = ORD_OrdnungTotal = 0;
  lpoversion = kboversion = 0;
  SAVE_Vergleichsfkt = nullptr;
  SAVE_RedTestfkt = nullptr;
  aufZGUmgestellt = 0;
}

// ---------------------------------------------------------------- empty

static VergleichT LeererVergleich(const TermzelleT *s, const TermzelleT *t) {
  return TO_TermeGleich(s, t) ? Gleich : Unvergleichbar;
}

static int LeererTest(const TermzelleT *, const TermzelleT *) { return 0; }

// ---------------------------------------------------------------- col3

static int Col3Test(const TermzelleT *s, const TermzelleT *t) {
  if (TO_IstKombinatorTupel(s, t)) return 1;
  const SymbolT f = s->Symbol;
  if (f < 0) return 0;
  const bool constant = f > SO_LetzteFVar || SO_SymbolInfo[f].Stelligkeit == 0;
  const bool encoding = PM_Existenzziele && (f == SO_TRUE || f == SO_FALSE);
  if (constant && !encoding && TO_TermIstGrund(t)) return 1;
  return TO_KombinatorapparatAktiviert && f <= SO_LetzteFVar && SO_SymbolInfo[f].Stelligkeit >= 1 &&
         f != TO_ApplyOperator && t->Symbol == TO_ApplyOperator;
}

static VergleichT Col3Vergleich(const TermzelleT *s, const TermzelleT *t) {
  if (TO_TermeGleich(s, t)) return Gleich;
  if (Col3Test(s, t)) return Groesser;
  if (Col3Test(t, s)) return Kleiner;
  return Unvergleichbar;
}

// ---------------------------------------------------------------- col4

// The rank of a top symbol in eq > true > false, 0 for every other symbol.
static int col4_Rang(SymbolT f) { return f == SO_EQ ? 3 : f == SO_TRUE ? 2 : f == SO_FALSE ? 1 : 0; }

static int Col4Test(const TermzelleT *s, const TermzelleT *t) {
  if (!PM_Existenzziele) return 0;
  const int a = col4_Rang(s->Symbol), b = col4_Rang(t->Symbol);
  return b != 0 && a > b;
}

static VergleichT Col4Vergleich(const TermzelleT *s, const TermzelleT *t) {
  if (TO_TermeGleich(s, t)) return Gleich;
  if (!PM_Existenzziele) return Unvergleichbar;
  const int a = col4_Rang(s->Symbol), b = col4_Rang(t->Symbol);
  if (a == 0 || b == 0 || a == b) return Unvergleichbar;
  return a > b ? Groesser : Kleiner;
}

// ---------------------------------------------------------------- cons

static VergleichT ConsVergleich(const TermzelleT *s, const TermzelleT *t) { return CO_LPOCMP(s, t); }

static int ConsTest(const TermzelleT *s, const TermzelleT *t) { return CO_LPOCMPGTEQ(s, t) == Groesser; }

// ---------------------------------------------------------------- installation

static void ord_Installieren(ORD_VergleichsfktT comparison, ORD_TestfktT test) {
  ORD_Vergleichsfkt = comparison;
  ORD_RedTestfkt = test;
}

static void ord_KBOInstallieren() {
  ORD_OrdIstKBO = 1;
  ord_Installieren(KB_KBOVergleich, KB_KBOGroesser);
  ORD_OrdnungTotal = PR_PraezedenzTotal;
}

static void ord_LPOInstallieren() {
  lpoversion = 5;
  ORD_OrdIstLPO = 1;
  ord_Installieren(S_LPO5, S_LPOGroesser5);
  ORD_OrdnungTotal = PR_PraezedenzTotal;
}

static void ord_Zuruecksetzen() {
  ORD_OrdnungTotal = 0;
  ORD_OrdIstLPO = 0;
  ORD_OrdIstKBO = 0;
}

// The number of key in the two texts, if it has a value there.
static void ord_Version(const char *defaultText, const char *givenText, const char *key, int *version) {
  char *value = IS_ValueOfOption(defaultText, givenText, key);
  if (value == nullptr) return;
  *version = std::atoi(value);
  our_dealloc(value);
}

[[noreturn]] static void ord_Fehler(const char *text) {
  ST_ErrorStatistik(text);
  our_error(text);
}

// The "prec=" value of the two texts, if any, handed to take (which installs it or only
// checks it).
static void ord_PraezedenzLesen(const char *defaultText, const char *givenText,
                                int (*take)(const char *)) {
  if (char *prec = IS_ValueOfOption(defaultText, givenText, "prec")) {
    const int valid = take(prec);
    our_dealloc(prec);
    if (!valid) our_error("Invalid Precedence");
  }
}

// The first kind of the list named in the given text, else in the default text; none
// leaves the specification's. Only a bare item names a kind: "cons=2" is the weight
// of a symbol cons, and a strategy gives the weights of the specification's symbols,
// whatever their names.
static int ord_Art(const char *defaultText, const char *givenText) {
  static const char *const kinds[] = {"kbo", "lpo", "empty", "col3", "col4", "cons"};
  static_assert(sizeof kinds / sizeof kinds[0] == ordering_cons + 1);
  for (const char *text : {givenText, defaultText})
    for (int code = 0; code <= ordering_cons; code++)
      if (IS_IsBare(kinds[code], text)) return code;
  return PA_Paras.Ordering;
}

// The Knuth-Bendix weights are checked against the precedence of the run, so both are
// installed here as the run will install them; afterwards the specification's are put
// back, and every run installs its own again.
void ORD_WertePruefen(const char *defaultText, const char *givenText) {
  const int code = ord_Art(defaultText, givenText);
  if (code == ordering_col3 || code == ordering_col4) TO_KombinatorapparatPruefen();
  ord_PraezedenzLesen(defaultText, givenText, PR_PraezedenzKorrekt);
  if (code != ordering_kbo) return;
  PR_PraezedenzDerSpezifikation();
  ord_PraezedenzLesen(defaultText, givenText, PR_PraezedenzErneuert);
  SG_KBOProbeEintragen(defaultText, givenText);
  KB_InitAposteriori();
  SG_KBOProbeBeenden();
  PR_PraezedenzDerSpezifikation();
}

int ORD_PraezedenzTotal(const char *defaultText, const char *givenText) {
  char *prec = IS_ValueOfOption(defaultText, givenText, "prec");
  if (prec == nullptr) return PR_SpezifikationTotal();
  const int total = PR_TextTotal(prec);
  our_dealloc(prec);
  return total > 0;
}

int ORD_InitAposteriori(const char *defaultText, const char *givenText) {
  PA_Paras.Ordering = ord_Art(defaultText, givenText);
  // A run without "prec=" computes with the specification's precedence, not with one
  // an earlier run of this process installed.
  PR_PraezedenzDerSpezifikation();
  ord_Version(defaultText, givenText, "lpoversion", &lpoversion);
  ord_Version(defaultText, givenText, "kboversion", &kboversion);

  ord_Zuruecksetzen();
  switch (PA_Paras.Ordering) {
    case ordering_kbo: ord_KBOInstallieren(); break;
    case ordering_lpo: ord_LPOInstallieren(); break;
    case ordering_empty: ord_Installieren(LeererVergleich, LeererTest); break;
    case ordering_col3:
      ord_Installieren(Col3Vergleich, Col3Test);
      TO_KombinatorapparatAktivieren();
      break;
    case ordering_col4:
      ord_Installieren(Col4Vergleich, Col4Test);
      TO_KombinatorapparatAktivieren();
      break;
    case ordering_cons:
      ord_Installieren(ConsVergleich, ConsTest);
      LV_InitAposteriori();
      break;
    default: ord_Fehler("Unknown Ordering");
  }

  // ORD_OrdnungTotal was taken from the precedence in force before this one.
  ord_PraezedenzLesen(defaultText, givenText, PR_PraezedenzErneuert);
  SG_SymbGewichteEintragen(defaultText, givenText, SG_KBO);
  if (PA_Paras.Ordering == ordering_kbo) KB_InitAposteriori();
  return 1;
}

void ORD_OrdnungUmstellen(int code) {
  ord_Zuruecksetzen();
  switch (code) {
    case ordering_kbo:
      ORD_OrdIstKBO = 1;
      ord_Installieren(KB_KBOVergleich, KB_KBOGroesser);
      KB_InitAposteriori();
      ORD_OrdnungTotal = PR_PraezedenzTotal;
      break;
    case ordering_lpo: ord_LPOInstallieren(); break;
    case ordering_empty: ord_Installieren(LeererVergleich, LeererTest); break;
    case ordering_col3: ord_Installieren(Col3Vergleich, Col3Test); break;
    case ordering_col4: ord_Installieren(Col4Vergleich, Col4Test); break;
    case ordering_cons:
      ord_Installieren(ConsVergleich, ConsTest);
      LV_InitAposteriori();
      break;
    default: ord_Fehler("Invalid Ordering in ORD_OrdnungUmstellen");
  }
  PA_Paras.Ordering = code;
}

void ORD_aufZwangsGrundUmstellen() {
  if (aufZGUmgestellt) our_error("inconsitent call to ORD_aufZwangsGrundUmstellen");
  SAVE_Vergleichsfkt = ORD_Vergleichsfkt;
  SAVE_RedTestfkt = ORD_RedTestfkt;
  if (ORD_OrdIstLPO)
    ord_Installieren(ZGO_LPO, ZGO_LPOGroesser);
  else if (ORD_OrdIstKBO)
    ord_Installieren(ZGO_KBOVergleich, ZGO_KBOGroesser);
  else
    our_error("ORD_aufZwangsGrundUmstellen with unkown ordering");
  aufZGUmgestellt = 1;
}

void ORD_vonZwangsGrundZurueckstellen() {
  if (!aufZGUmgestellt) our_error("inconsitent call to ORD_vonZwangsGrundZurueckstellen");
  aufZGUmgestellt = 0;
  ord_Installieren(SAVE_Vergleichsfkt, SAVE_RedTestfkt);
}

int ORD_OrdIstcLPO() { return ORD_Vergleichsfkt == ConsVergleich; }

int ORD_IstReduktionsordnung() {
  const int kind = PA_Paras.Ordering;
  return kind == ordering_kbo || kind == ordering_lpo || kind == ordering_cons;
}

void ORD_ParamInfo() {}
