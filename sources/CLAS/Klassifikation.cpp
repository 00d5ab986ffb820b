// Classification set-up.
//
// The option texts "-clas", "-reclas" and "-cgclas" are lists of items key=value. The
// key "heuristic=" chooses a row of the heuristic table by the first row name that is a
// prefix of the value; the criterion keys and the history keys attach a treatment to a
// kind of pair. Every run reads the texts anew and installs the plain heuristics; the
// criteria and treatments are kept for the wrappers at the end of this file.
#include "CLAS/Klassifikation.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "CLAS/CPAnalyse.h"
#include "CLAS/Heuristiken.h"
#include "CLAS/SymbolGewichte.h"

// Null until C_InitAposteriori installs them, and null again after C_Zuruecksetzen. ReClassifyProc
// is only ever set to the same function as ClassifyProc.
KlassifikationsFktT ClassifyProc = nullptr;
KlassifikationsFktT ReClassifyProc = nullptr;
KlassifikationsFktT CGClassifyProc = nullptr;

// Each list is an array ended by an entry of type C_KRITERIUM_ENDE. c_KriteriumSetzen keeps at
// most one entry per criterion type.
C_KriteriumT *C_Kriterien = nullptr;
C_KriteriumT *C_ReKriterien = nullptr;
C_HistorieT C_Historie = {C_NORMAL, C_NORMAL};

// Shared by pair and goal classification: each classified pair gets the next value as WId.i,
// starting at 1, so among equal weights the one classified earlier sorts first.
static uint64_t c_Paarzaehler = 0;

struct c_BehandlungT {
  const char *name;
  int nummer;
};
// c_Behandlungsname indexes this array by treatment number, so each row must stand at the index
// equal to its number. c_Behandlung tries the rows in this order, and the row named "" stops the
// search.
static const c_BehandlungT c_Behandlungen[] = {
    {"ultimate", C_ULTIMATE}, {"normal", C_NORMAL}, {"double", C_DOUBLE},
    {"half", C_HALF},         {"last", C_LAST},     {"", C_BEHANDLUNG_ENDE},
};

// The predicates of the criteria, on a pair and its parents' birthdays.
static int c_EChild(UTermT, UTermT, uint64_t i, uint64_t j) {
  // CF_Faktum gives null for a birthday with no fact, and the predicate counts a null parent as
  // not negative.
  return CF_EChildPraedikat(CF_Faktum(i), CF_Faktum(j));
}
// The killer criteria look only at the sides and ignore the parents' birthdays.
static int c_KillerR(UTermT l, UTermT r, uint64_t, uint64_t) { return CF_KillerPraedikatR(l, r); }
static int c_KillerRE(UTermT l, UTermT r, uint64_t, uint64_t) { return CF_KillerPraedikatRE(l, r); }
static int c_KillerE(UTermT l, UTermT r, uint64_t, uint64_t) { return CF_KillerPraedikatE(l, r); }

struct c_KriteriumArtT {
  int typ;
  const char *name;
  C_PraedikatT praedikat;
  const char *schluessel;
};
// The key of each row is the option key that attaches a treatment to its predicate. The history
// keys "initial=" and "killedRE=" are not criteria and have no row here.
static const c_KriteriumArtT c_KriteriumArten[] = {
    {C_ECHILD, "EChild", c_EChild, "echild="},
    {C_KILLER_R, "KillerR", c_KillerR, "killerR="},
    {C_KILLER_RE, "KillerRE", c_KillerRE, "killerRE="},
    {C_KILLER_E, "KillerE", c_KillerE, "killerE="},
    {C_KRITERIUM_ENDE, "The End", nullptr, ""},
};

// ---- criterion lists ----

static int c_ListenLaenge(const C_KriteriumT *list) {
  // The list must be non-null and ended by the terminator entry, or this walks past its end.
  int n = 0;
  while (list[n].typ != C_KRITERIUM_ENDE) n++;
  return n;
}

// Leaves a list of one terminator entry, so a new read of the texts starts without the criteria of
// an earlier read.
static void c_ListeLeeren(C_KriteriumT **list) {
  *list = static_cast<C_KriteriumT *>(our_realloc(*list, sizeof(C_KriteriumT), "Parsing criteria"));
  (*list)[0] = {C_KRITERIUM_ENDE, C_NORMAL, nullptr, 0};
}

void C_Zuruecksetzen() {
  our_dealloc(C_Kriterien);
  our_dealloc(C_ReKriterien);
  C_Kriterien = C_ReKriterien = nullptr;
  C_Historie = {C_NORMAL, C_NORMAL};
  ClassifyProc = ReClassifyProc = CGClassifyProc = nullptr;
  c_Paarzaehler = 0;
}

// A criterion already in the list keeps its place and only takes the new treatment, so a later
// text overrides an earlier one. A new criterion is appended and the terminator is moved one entry
// on. c_Behandeln tests the criteria in this order of first appearance.
static void c_KriteriumSetzen(C_KriteriumT **list, const c_KriteriumArtT &kind, int treatment) {
  const int n = c_ListenLaenge(*list);
  for (int k = 0; k < n; k++)
    if ((*list)[k].typ == kind.typ) {
      (*list)[k].behandlung = treatment;
      return;
    }
  *list = static_cast<C_KriteriumT *>(
      our_realloc(*list, (n + 2) * sizeof(C_KriteriumT), "Parsing criteria"));
  (*list)[n] = {kind.typ, treatment, kind.praedikat, 0};
  (*list)[n + 1] = {C_KRITERIUM_ENDE, C_NORMAL, nullptr, 0};
}

// ---- parsing ----

// What the texts of one option set besides lists and history.
struct c_ParseT {
  int nummer;  // heuristic number
  int64_t cpgoal[3];
  int cppatch, cgpatch;
};

// The result comes from the first row whose name is a prefix of the value, and text after the name
// is ignored. "polyweight2" stands before "polyweight" so that "polyweight2" is not taken as 9.
// "mixweight" does not match "mixweight2" and reaches its own row, giving 6.
static int c_Heuristiknummer(const char *value) {
  for (const HeuristikT *h = CH_Heuristiken; h->Nummer != CH_ENDE; h++)
    if (std::strncmp(value, h->Name, std::strlen(h->Name)) == 0) return h->Nummer;
  return -1;
}

static int c_Behandlung(const char *value) {
  for (const c_BehandlungT *b = c_Behandlungen; b->nummer != C_BEHANDLUNG_ENDE; b++)
    if (std::strncmp(value, b->name, std::strlen(b->name)) == 0) return b->nummer;
  return -1;
}

// The key is compared with the item's start only; the rest of the item is the value.
static bool c_Beginnt(const std::string &item, const char *key) {
  return item.compare(0, std::strlen(key), key) == 0;
}

// One item; false if it fails.
static bool c_Eintrag(const std::string &item, c_ParseT *p, C_KriteriumT **list, C_HistorieT *history) {
  // An item takes the branch of the first key that begins it.
  static const char *const keys[] = {"echild=",  "heuristic=", "initial=",  "killedRE=", "killerE=",
                                     "killerRE=", "killerR=",  "cpgoal=",  "cppatchno=", "cgpatchno="};
  for (const char *key : keys) {
    if (!c_Beginnt(item, key)) continue;
    const char *value = item.c_str() + std::strlen(key);
    if (std::strcmp(key, "heuristic=") == 0) {
      const int number = c_Heuristiknummer(value);
      if (number < 0) return false;
      p->nummer = number;
    } else if (std::strcmp(key, "initial=") == 0 || std::strcmp(key, "killedRE=") == 0) {
      // Only the "-clas" texts pass a history, so "initial=" and "killedRE=" in the other texts
      // end the run.
      if (history == nullptr) our_error("History only allowed for critical pair classification.");
      const int treatment = c_Behandlung(value);
      if (treatment < 0) return false;
      (key[0] == 'i' ? history->initial : history->killedRE) = treatment;
    } else if (std::strcmp(key, "cpgoal=") == 0) {
      // Example: "cpgoal=5.50.4" gives 5, 50 and 4. A 0 stays in the record and is turned into its
      // default by CIGICInit.
      long a, b, c;
      if (std::sscanf(value, "%ld.%ld.%ld", &a, &b, &c) != 3) return false;
      p->cpgoal[0] = a;
      p->cpgoal[1] = b;
      p->cpgoal[2] = c;
    } else if (std::strcmp(key, "cppatchno=") == 0) {
      // atoi gives 0 for a value that is not a number.
      p->cppatch = std::atoi(value);
    } else if (std::strcmp(key, "cgpatchno=") == 0) {
      p->cgpatch = std::atoi(value);
    } else {
      if (list == nullptr) our_error("criteria are only allowed for critical pair (re)classification.");
      const int treatment = c_Behandlung(value);
      if (treatment < 0) return false;
      // The exact key picks the criterion kind whose treatment is set.
      for (const c_KriteriumArtT *k = c_KriteriumArten; k->typ != C_KRITERIUM_ENDE; k++)
        if (std::strcmp(k->schluessel, key) == 0) c_KriteriumSetzen(list, *k, treatment);
    }
    return true;
  }
  // An item that begins with none of the keys is accepted unchanged, and so is an empty one.
  return true;  // not ours: weights and the keys of other tools
}

// Splits the text at each ':' and hands every piece to c_Eintrag. A null text sets nothing.
static void c_TextParsen(const char *text, c_ParseT *p, C_KriteriumT **list, C_HistorieT *history) {
  if (text == nullptr) return;
  for (const char *start = text;;) {
    const char *end = std::strchr(start, ':');
    const std::string item = end ? std::string(start, end) : std::string(start);
    if (!c_Eintrag(item, p, list, history)) our_error("Unknown Options for classification specified.");
    if (end == nullptr) return;
    start = end + 1;
  }
}

// Takes the first row with the number, so 5 gives CH_MixWeight2 through "Mixweight". Ends the run
// both for an unknown number and for a row without a function ("glam").
static KlassifikationsFktT c_Funktion(int number) {
  const HeuristikT *h = CH_Heuristiken;
  while (h->Nummer != CH_ENDE && h->Nummer != number) h++;
  if (h->Nummer == CH_ENDE || h->Funktion == nullptr) our_error("Heuristic not implemented yet");
  return h->Funktion;
}

static c_ParseT c_Anfang(int number) { return {number, {0, 0, 0}, 0, 0}; }

// The three texts, parsed into the given lists and history and checked. *cp is the
// record as the classification texts leave it (heuristic, goal parameters and patch
// number of pairs), *cg as all three leave it (heuristic and patch number of goals).
// Nothing is installed.
struct c_TexteT {
  const char *clasDefault, *clasGiven, *reclasDefault, *reclasGiven, *cgclasDefault, *cgclasGiven;
};

static void c_TexteLesen(const c_TexteT &t, c_ParseT *cp, c_ParseT *cg, C_KriteriumT **criteria,
                         C_KriteriumT **recriteria, C_HistorieT *history) {
  // One record for the three texts: a patch number or goal parameter may come from any.
  c_ParseT p = c_Anfang(6);
  // The history is reset with the list, so neither carries over from an earlier read.
  c_ListeLeeren(criteria);
  *history = {C_NORMAL, C_NORMAL};
  // The default text is read before the given one, so the user's items override the defaults.
  c_TextParsen(t.clasDefault, &p, criteria, history);
  c_TextParsen(t.clasGiven, &p, criteria, history);
  const int clas = p.nummer;
  (void)c_Funktion(clas);
  // Heuristic 13 is cgpatch, which only weighs critical goals.
  if (clas == 13) our_error("This heuristic doesn't work on critical pairs!");
  *cp = p;

  c_ListeLeeren(recriteria);
  // The re-classification texts continue the same record. If they name no heuristic, the number
  // stays clas and the check below passes. *cp was already copied, so their patch or goal values
  // do not reach it.
  c_TextParsen(t.reclasDefault, &p, recriteria, nullptr);
  c_TextParsen(t.reclasGiven, &p, recriteria, nullptr);
  (void)c_Funktion(p.nummer);
  if (p.nummer != clas) our_error("Classification and Reclassification must use the same heuristics!");

  // The goal texts start from heuristic 11 (unif), whatever the pair texts chose.
  p.nummer = 11;
  c_TextParsen(t.cgclasDefault, &p, nullptr, nullptr);
  c_TextParsen(t.cgclasGiven, &p, nullptr, nullptr);
  (void)c_Funktion(p.nummer);
  // 1, 3 and 12 are cpingoal, goalincp and cppatch.
  if (p.nummer == 1 || p.nummer == 3 || p.nummer == 12)
    our_error("This heuristic doesn't work on critical goals!");
  *cg = p;
}

int C_InitAposteriori(const char *clasDefault, const char *clasGiven, const char *reclasDefault,
                      const char *reclasGiven, const char *cgclasDefault, const char *cgclasGiven) {
  // Restarts the pair numbering, so WId.i begins at 1 in each run.
  c_Paarzaehler = 0;
  SG_SymbGewichteEintragen(cgclasGiven, cgclasGiven, SG_CG);
  SG_SymbGewichteEintragen(clasDefault, clasGiven, SG_CP);

  c_ParseT cp, cg;
  c_TexteLesen({clasDefault, clasGiven, reclasDefault, reclasGiven, cgclasDefault, cgclasGiven}, &cp,
               &cg, &C_Kriterien, &C_ReKriterien, &C_Historie);
  // Prepares the state the chosen heuristic reads. Example: "cpgoal=0.0.0" gives the defaults 5,
  // 50 and 4.
  switch (cp.nummer) {
    case 1:
    case 3: CIGICInit(cp.cpgoal[0], cp.cpgoal[1], cp.cpgoal[2]); break;
    // Polyweight needs Mal and Plus, and the run ends if no symbol distributes over another.
    case 9:
    case 10: CF_PolyWeightInitialisieren(); break;
    case 12: CPA_CPInit(cp.cppatch); break;
    default: break;
  }
  switch (cg.nummer) {
    case 9:
    case 10: CF_PolyWeightInitialisieren(); break;
    case 13: CPA_CGInit(cg.cgpatch); break;
    default: break;
  }

  // Installed together, once every text has passed.
  ClassifyProc = c_Funktion(cp.nummer);
  ReClassifyProc = ClassifyProc;
  CGClassifyProc = c_Funktion(cg.nummer);
  // The result is 1 whenever this returns; every failure ends the run through our_error.
  return 1;
}

// Runs the same parsing and checks on local lists and discards them. The texts are checked, but no
// installed procedure, list or history changes.
void C_TextePruefen(const char *clasDefault, const char *clasGiven, const char *reclasDefault,
                    const char *reclasGiven, const char *cgclasDefault, const char *cgclasGiven) {
  C_KriteriumT *criteria = nullptr, *recriteria = nullptr;
  C_HistorieT history;
  c_ParseT cp, cg;
  c_TexteLesen({clasDefault, clasGiven, reclasDefault, reclasGiven, cgclasDefault, cgclasGiven}, &cp,
               &cg, &criteria, &recriteria, &history);
  our_dealloc(criteria);
  our_dealloc(recriteria);
}

// ---- wrappers ----

static int64_t c_Gewicht(int treatment, KlassifikationsFktT f, TId *pair) {
  // Doubling wraps through unsigned arithmetic rather than overflowing. Halving truncates toward
  // zero: -5 gives -2.
  const int64_t w = f(pair);
  if (treatment == C_DOUBLE) return static_cast<int64_t>(static_cast<uint64_t>(w) * 2);
  return treatment == C_HALF ? w / 2 : w;
}

// The treatment of a pair: the history's if one is selected, else that of the first
// criterion that holds; -1 for none.
static int c_Behandeln(C_KriteriumT *list, int history, UTermT lhs, UTermT rhs, uint64_t i,
                       uint64_t j) {
  // A selected history takes precedence over every criterion.
  if (history == C_INITIAL) return C_Historie.initial;
  if (history == C_KILLED_RE) return C_Historie.killedRE;
  // The first criterion in list order that holds decides, and its hit count goes up by one.
  for (int k = 0; list != nullptr && list[k].typ != C_KRITERIUM_ENDE; k++)
    if (list[k].praedikat(lhs, rhs, i, j)) {
      list[k].treffer++;
      return list[k].behandlung;
    }
  return C_NORMAL;
}

static void c_Klassifizieren(WId *out, C_KriteriumT *list, KlassifikationsFktT f, UTermT lhs,
                             UTermT rhs, uint64_t i, uint64_t j, int history) {
  // Numbered before the treatment is chosen, so ultimate and last pairs also get their own i.
  out->i = ++c_Paarzaehler;
  const int treatment = c_Behandeln(list, history, lhs, rhs, i, j);
  // Ultimate pairs get the least weight and are never weighed by f.
  if (treatment == C_ULTIMATE) {
    out->weight = WID_MinusUnendlich;
    return;
  }
  // Last pairs get the weight that WId.h treats as that of no element.
  if (treatment == C_LAST) {
    out->weight = WID_PlusUnendlich;
    return;
  }
  TId pair = {lhs, rhs, i, j, 0, 1};
  out->weight = c_Gewicht(treatment, f, &pair);
}

void C_KPKlassifizieren(WId *out, UTermT lhs, UTermT rhs, uint64_t i, uint64_t j, int history) {
  c_Klassifizieren(out, C_Kriterien, ClassifyProc, lhs, rhs, i, j, history);
}

void C_KPReKlassifizieren(WId *out, UTermT lhs, UTermT rhs, uint64_t i, uint64_t j) {
  // Re-classification uses its own criteria and never a history.
  c_Klassifizieren(out, C_ReKriterien, ReClassifyProc, lhs, rhs, i, j, C_KEINE_HISTORIE);
}

void C_KZKlassifizieren(WId *out, UTermT lhs, UTermT rhs, uint64_t i, uint64_t j) {
  // Goals share the pair counter but go through no criterion and no treatment.
  out->i = ++c_Paarzaehler;
  TId pair = {lhs, rhs, i, j, 0, 0};
  out->weight = CGClassifyProc(&pair);
}

const char *C_KriteriumName(int type) {
  switch (type) {
    case C_KILLER_R: return "KillerR";
    case C_KILLER_RE: return "KillerRE";
    case C_KILLER_E: return "KillerE";
    case C_ECHILD: return "EChild";
    // The terminator type and every unknown type share this name.
    default: return "The End";
  }
}

// ---- information ----

static const char *c_Heuristikname(int number) {
  // Gives the first row with the number: 5 gives "Mixweight", 15 gives "Addweight".
  for (const HeuristikT *h = CH_Heuristiken; h->Nummer != CH_ENDE; h++)
    if (h->Nummer == number) return h->Name;
  return "?";
}

// The option must be 1 to 3, because it indexes the arrays at option - 1; C_ParamInfo checks this.
static void c_Hilfe(int option) {
  static const char *const titles[] = {"Classification\n==============\n",
                                       "Re-Classification\n=================\n",
                                       "CG-Classification\n=================\n"};
  static const char *const scopes[] = {"critical pairs", "critical pairs when they are reclassified",
                                       "critical goals"};
  std::printf("%s", titles[option - 1]);
  std::printf("Chooses the heuristic that weighs the %s; the least weight is\n"
              "selected first.\n",
              scopes[option - 1]);
  std::printf("heuristic=addweight|cpingoal|glam|goalincp|gtweight|mixweight|mixweight2|maxweight|ordweight|\n"
              "          unif|fifo|golem|cppatch|cgpatch\n");
  std::printf("cpgoal=sm.nm.ms   cpingoal/goalincp: single-match factor, no-match factor and\n"
              "                  least structure weight (0: 5, 50, 4)\n");
  std::printf("cppatchno=n       cppatch: the variant for critical pairs\n");
  std::printf("cgpatchno=n       cgpatch: the variant for critical goals\n");
  // Criteria are listed only for the pair options, because c_Eintrag ends the run on them in the
  // goal texts.
  if (option != 3)
    std::printf("echild=, killerR=, killerRE=, killerE=  ultimate|normal|double|half|last\n");
  if (option == 1) std::printf("initial=, killedRE=  ultimate|normal|double|half|last\n");
}

static const char *c_Behandlungsname(int treatment) {
  // The range test keeps out -1 and the end number before the array is indexed.
  return treatment >= 0 && treatment < C_BEHANDLUNG_ENDE ? c_Behandlungen[treatment].name : "?";
}

void C_ParamInfo(int option, int mode, const char *defaultText, const char *userText) {
  if (option < 1 || option > 3) our_error("only values 1-3 are allowed in C_ParamInfo");
  if (mode == 1) {
    c_Hilfe(option);
    return;
  }
  static const char *const headings[] = {"\n* Critical Pairs", "\n* Critical Pairs Reclassification",
                                         "\n* Critical Goals"};
  // Starts from the same default heuristics as c_TexteLesen: 11 for goals and 6 for pairs.
  c_ParseT p = c_Anfang(option == 3 ? 11 : 6);
  C_KriteriumT *list = nullptr;
  C_HistorieT history = {C_NORMAL, C_NORMAL};
  // A list only for the pair options, and below a history only for option 1: the same texts that
  // c_Eintrag accepts in c_TexteLesen.
  if (option != 3) c_ListeLeeren(&list);
  c_TextParsen(defaultText, &p, option != 3 ? &list : nullptr, option == 1 ? &history : nullptr);
  c_TextParsen(userText, &p, option != 3 ? &list : nullptr, option == 1 ? &history : nullptr);
  std::printf("%s\n", headings[option - 1]);
  std::printf("  heuristic: %s\n", c_Heuristikname(p.nummer));
  if (option == 1)
    std::printf("  initial: %s\n  killedRE: %s\n", c_Behandlungsname(history.initial),
                c_Behandlungsname(history.killedRE));
  for (int k = 0; list != nullptr && list[k].typ != C_KRITERIUM_ENDE; k++)
    std::printf("  %s: %s\n", C_KriteriumName(list[k].typ), c_Behandlungsname(list[k].behandlung));
  std::printf("  cpgoal: %" PRId64 ".%" PRId64 ".%" PRId64 "\n", p.cpgoal[0], p.cpgoal[1], p.cpgoal[2]);
  std::printf("  cppatchno: %d\n  cgpatchno: %d\n", p.cppatch, p.cgpatch);
  // The list is local to this report and installs nothing.
  if (list != nullptr) our_dealloc(list);
}
