// The built-in strategies. A strategy is an option text, parsed like the user's words
// and put in front of them, and a turn time counted in selected critical pairs after
// which the next strategy takes over (0: to the end). The texts are assembled from small
// text makers along a recipe per structure type; precedences come from the generators.
//
// The first strategy's text is cut at its first "@": the combinator recipes end their
// first text with it, so that the rest of that recipe only serves when the goals have
// variables and the combinator text is left out.
#include "ANA/YFiles.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "ANA/PhilMarlow.h"
#include "ANA/Praezedenzgenerator.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/SpezNormierung.h"
#include "RUN/Parameter.h"

// The strategies built by the last PM_StrategienBilden. pm_NaechsteStrategie grows this array by
// one slot per closed strategy. PM_StrategienBilden sets it to null without freeing the old array;
// YF_Zuruecksetzen is what frees it.
StrategieT **PM_Strategien = nullptr;
int PM_AnzahlStrategien = 0;

// The strategy the text makers append to. It is set between pm_NeueStrategie and the end of
// PM_StrategienBilden, and null otherwise.
static StrategieT *pm_Aktuell = nullptr;
// Length of the current option text without its terminator; pm_Kapazitaet is the number of bytes
// allocated for it.
static size_t pm_Laenge = 0;
static size_t pm_Kapazitaet = 0;
// Letters and bindings of the running build. Outside a build they are "" and null, so pm_Name
// returns "" for every letter.
static const char *pm_Buchstaben = "";
static const SymbolT *pm_Bindungen = nullptr;

// The first 46 bytes fit the growth sizes 45k+1 used by pm_StrategieErgaenzen (k = 1). The turn
// time stays 0 until pm_NaechsteStrategie sets it.
static void pm_NeueStrategie() {
  pm_Aktuell = static_cast<StrategieT *>(our_alloc(sizeof(StrategieT)));
  pm_Kapazitaet = 46;
  pm_Laenge = 0;
  pm_Aktuell->Optionen = static_cast<char *>(our_alloc(pm_Kapazitaet));
  pm_Aktuell->Optionen[0] = '\0';
  pm_Aktuell->Wechselzeit = 0;
}

// Appends the formatted text, after a blank unless the text is empty. The format
// knows "%d", "%s" and "%%".
static void pm_StrategieErgaenzen(const char *format, ...) {
  std::string piece;
  va_list args;
  va_start(args, format);
  for (const char *f = format; *f != '\0'; f++) {
    if (*f != '%') {
      piece += *f;
      continue;
    }
    // Any character after "%" other than d or s is copied as it stands, so "%%" yields a single
    // "%".
    f++;
    if (*f == 'd')
      piece += std::to_string(va_arg(args, int));
    else if (*f == 's')
      piece += va_arg(args, const char *);
    else
      piece += *f;
  }
  va_end(args);
  const size_t n = piece.size();
  // The new length counts a separating blank only when text is already there. For example, length
  // 10 plus a piece of 8 gives 19, which needs 20 bytes.
  const size_t neu = pm_Laenge + (pm_Laenge > 0 ? 1 : 0) + n;
  if (neu + 1 > pm_Kapazitaet) {
    // Rounds up to the next multiple of 45 plus one. For example, neu = 50 gives (1+1)*45+1 = 91
    // bytes, which holds 50 characters and the terminator.
    pm_Kapazitaet = (neu / 45 + 1) * 45 + 1;
    pm_Aktuell->Optionen =
        static_cast<char *>(our_realloc(pm_Aktuell->Optionen, pm_Kapazitaet, "array_realloc"));
  }
  char *end = pm_Aktuell->Optionen + pm_Laenge;
  if (pm_Laenge > 0) *end++ = ' ';
  // Copies n+1 bytes so the terminator of the piece also ends the option text.
  std::memcpy(end, piece.c_str(), n + 1);
  pm_Laenge = neu;
}

// Shrinks the text to its exact length, appends the strategy to PM_Strategien and opens a fresh
// one. Makers called afterwards therefore fill the next strategy.
static void pm_NaechsteStrategie(uint32_t turnTime) {
  pm_Aktuell->Wechselzeit = turnTime;
  pm_Aktuell->Optionen =
      static_cast<char *>(our_realloc(pm_Aktuell->Optionen, pm_Laenge + 1, "array_realloc"));
  PM_Strategien = static_cast<StrategieT **>(our_realloc(
      PM_Strategien, (PM_AnzahlStrategien + 1) * sizeof(StrategieT *), "array_realloc"));
  PM_Strategien[PM_AnzahlStrategien++] = pm_Aktuell;
  pm_NeueStrategie();
}

// strchr also finds the terminator when letter is '\0', so that case is tested separately. The
// binding index is the letter's first position in pm_Buchstaben.
static const char *pm_Name(char letter) {
  const char *p = std::strchr(pm_Buchstaben, letter);
  if (p == nullptr || letter == '\0' || pm_Bindungen == nullptr) return "";
  const SymbolT f = pm_Bindungen[p - pm_Buchstaben];
  return f == PM_KeineBindung ? "" : IO_FktSymbName(f);
}

// ---------------------------------------------------------------------------------
// Text makers.

void YF_OrdLPO(int vorlage) {
  // The precedence text belongs to the caller. It is freed once its characters have been copied
  // into the option text.
  char *prec = PG_Praezedenz(vorlage, pm_Bindungen, pm_Buchstaben, 1);
  pm_StrategieErgaenzen("-ord lpo:prec=%s", prec);
  our_dealloc(prec);
}

void YF_OrdKBO(int vorlage) {
  char *prec = PG_Praezedenz(vorlage, pm_Bindungen, pm_Buchstaben, 0);
  pm_StrategieErgaenzen("-ord kbo:DEF=1:VAR=1:prec=%s", prec);
  our_dealloc(prec);
}

// Indexed by the k of YF_Zielbehandlung, from 0 to 2; the recipes only use 2.
static const char *const yf_Zielbehandlungen[] = {
    "rnf", "mnf=re.0:s:mnfanalysis=100.200.4:mnfantiWOVar:mnfantir=5:mnfup=5",
    "mnf=re.0:s:mnfanalysis=1000.2000.10:mnfantiWOVar:mnfantir=5:mnfup=5"};

void YF_Zielbehandlung(int k) { pm_StrategieErgaenzen("-zb %s", yf_Zielbehandlungen[k]); }

static void yf_Klassifikation(const char *prefix, int k) {
  static const char *const heuristics[] = {"addweight", "Addweight", "mixweight",
                                           "gtweight",  "Mixweight", "polyweight"};
  // Heuristic 6 gives weight 1 to the symbol bound to the letter 'N'; k from 0 to 5 picks a name
  // from the table.
  if (k == 6)
    pm_StrategieErgaenzen("-%sclas heuristic=gtweight:DEF=5:VAR=5:%s=1", prefix, pm_Name('N'));
  else
    pm_StrategieErgaenzen("-%sclas heuristic=%s", prefix, heuristics[k]);
}

void YF_Klassifikation(int k) { yf_Klassifikation("", k); }
void YF_CGKlassifikation(int k) { yf_Klassifikation("cg", k); }

void YF_Interleave(int k) {
  // k selects the second number. For example, k = 0 appends "-pq interleave=1.200".
  static const int parts[] = {200, 100, 50, 10};
  pm_StrategieErgaenzen("-pq interleave=%d.%d", 1, parts[k]);
}

// Only k == 2 gives the plain "-gj"; any other k also appends "-acg -sk".
void YF_Grundzusammenfuehrbarkeit(int k) { pm_StrategieErgaenzen(k == 2 ? "-gj" : "-gj -acg -sk"); }
void YF_Einsstern() { pm_StrategieErgaenzen("-einsstern"); }
void YF_Sue() { pm_StrategieErgaenzen("-sue cgcp=1.20"); }

// When PM_Existenzziele is set nothing is appended and no "@" appears. The makers that follow in
// the recipe then stay in the first strategy.
void YF_Kombinatoren() {
  if (PM_Existenzziele) return;
  YF_Zielbehandlung(2);
  pm_StrategieErgaenzen("-ord col3 -kg -: -ks -:@");
}

void YF_Kern() { pm_StrategieErgaenzen("-kg -:s -ks -:s -kern"); }

void YF_Kuerzbar(const char *letters) {
  std::string names;
  for (const char *c = letters; *c != '\0'; c++) {
    if (c != letters) names += ':';
    names += pm_Name(*c);
  }
  pm_StrategieErgaenzen("-cc %s", names.c_str());
}

// k picks 400, 6000 or 14000. The recipes use 2 (type 3) and 0 (types 14 to 17).
void YF_Wechsel(int k) {
  static const uint32_t times[] = {400, 6000, 14000};
  pm_NaechsteStrategie(times[k]);
}

void YF_OrdCol4() { pm_StrategieErgaenzen("-ord col4"); }
void YF_Golem() { pm_StrategieErgaenzen("-golem"); }
void YF_Back() { pm_StrategieErgaenzen("-back"); }

// ---------------------------------------------------------------------------------

static void yf_Rezept(int type) {
  // The comma expressions are evaluated left to right, so the option words appear in the order
  // written. A type with no case appends nothing, and the build then yields one strategy with an
  // empty text.
  switch (type) {
    case 0:
      YF_Kuerzbar("-"), YF_OrdKBO(4), YF_Klassifikation(3), YF_Interleave(2);
      break;
    case 1:
      YF_OrdKBO(4), YF_Klassifikation(3), YF_Interleave(2);
      break;
    case 2:
      YF_Kuerzbar("-+"), YF_OrdKBO(4), YF_Klassifikation(3), YF_Interleave(2);
      break;
    // This yields two strategies: an LPO strategy with turn time 14000, then a KBO strategy that
    // runs to the end.
    case 3:
      YF_Kuerzbar("/*"), YF_OrdLPO(0), YF_Interleave(0), YF_Zielbehandlung(2),
          YF_Grundzusammenfuehrbarkeit(2);
      YF_Wechsel(2);
      YF_Kuerzbar("/*"), YF_OrdKBO(1), YF_Klassifikation(3), YF_Interleave(0),
          YF_Grundzusammenfuehrbarkeit(2);
      break;
    case 4:
    case 5:
    case 13:
    case 19:
      YF_OrdKBO(4), YF_Interleave(2), YF_Zielbehandlung(2);
      break;
    case 6:
      YF_OrdKBO(5), YF_Klassifikation(3), YF_Grundzusammenfuehrbarkeit(1);
      break;
    case 7:
      YF_OrdKBO(4), YF_Klassifikation(6), YF_Interleave(3), YF_Grundzusammenfuehrbarkeit(2),
          YF_Sue();
      break;
    case 8:
      YF_Kuerzbar("-+"), YF_OrdKBO(5);
      break;
    case 9:
      YF_Kuerzbar("-+"), YF_OrdLPO(3), YF_Klassifikation(5);
      break;
    case 10:
    case 12:
      YF_Interleave(1), YF_OrdKBO(4), YF_Interleave(2), YF_Zielbehandlung(2),
          YF_Kuerzbar("*\\/");
      break;
    case 11:
      YF_Interleave(1), YF_OrdKBO(4), YF_Interleave(2), YF_Zielbehandlung(2);
      break;
    // The combinator text (cut at "@" when present) gets turn time 400. After that, the core
    // strategy opened by YF_Wechsel runs to the end.
    case 14:
    case 15:
    case 16:
    case 17:
      YF_Kombinatoren(), YF_OrdKBO(4), YF_Klassifikation(0);
      YF_Wechsel(0);
      YF_Kern();
      break;
    case 18:
      YF_Kombinatoren(), YF_OrdKBO(4), YF_CGKlassifikation(0), YF_Einsstern();
      break;
  }
}

// The previous array is dropped without being freed. At least one strategy is always closed, and
// the last close uses turn time 0.
void PM_StrategienBilden(int type, const char *letters, const SymbolT *bindings) {
  PM_Strategien = nullptr;
  PM_AnzahlStrategien = 0;
  pm_Buchstaben = letters;
  pm_Bindungen = bindings;
  pm_NeueStrategie();
  yf_Rezept(type);
  pm_NaechsteStrategie(0);
  // The last close opened a strategy that is never used.
  our_dealloc(pm_Aktuell->Optionen);
  our_dealloc(pm_Aktuell);
  pm_Aktuell = nullptr;
  // Index 0 always exists because pm_NaechsteStrategie ran at least once. The cut is made in
  // place, so the allocation keeps its old size.
  StrategieT *first = PM_Strategien[0];
  char *at = std::strchr(first->Optionen, '@');
  if (at != nullptr) *at = '\0';
  // The letters and bindings belong to the caller. Clearing them leaves pm_Name returning ""
  // outside a build.
  pm_Buchstaben = "";
  pm_Bindungen = nullptr;
}

// Strategies are numbered from 1, so number 1 reads PM_Strategien[0].
StrategieT *PM_Strategie(int number) { return PM_Strategien[number - 1]; }

// Frees each text and record, then the array. PM_Strategie must not be called again until the next
// build.
void YF_Zuruecksetzen() {
  for (int k = 0; k < PM_AnzahlStrategien; k++) {
    our_dealloc(PM_Strategien[k]->Optionen);
    our_dealloc(PM_Strategien[k]);
  }
  our_dealloc(PM_Strategien);
  PM_Strategien = nullptr;
  PM_AnzahlStrategien = 0;
}

void PM_StrategienDrucken() {
  if (!PA_Automodus()) return;
  std::printf("\nDetected structure: %s", PM_StrukturTypName(PM_ErkannterTyp));
}
