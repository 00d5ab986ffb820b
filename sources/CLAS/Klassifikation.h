// Classification set-up: the heuristics for critical pairs and critical goals.
#pragma once

#include "BASIC/WId.h"
#include "INF/KPVerwaltung.h"

// The installed classification functions of critical pairs, of their reclassification
// and of critical goals.
extern KlassifikationsFktT ClassifyProc;
extern KlassifikationsFktT ReClassifyProc;
extern KlassifikationsFktT CGClassifyProc;

// Reads "-clas", "-reclas" and "-cgclas" (default and given text each) and installs
// the classification procedures; gives 1.
int C_InitAposteriori(const char *clasDefault, const char *clasGiven, const char *reclasDefault,
                      const char *reclasGiven, const char *cgclasDefault, const char *cgclasGiven);
// Back to the state of the program start: no procedure installed, no criterion, pairs
// counted from 1 again. For a process that starts the prover more than once (the unit tests).
void C_Zuruecksetzen();
// The checks of the same texts alone, ending through our_error as C_InitAposteriori
// would; nothing is installed.
void C_TextePruefen(const char *clasDefault, const char *clasGiven, const char *reclasDefault,
                    const char *reclasGiven, const char *cgclasDefault, const char *cgclasGiven);

// ---- criteria and treatments ----

// Treatments of a pair: 0 ultimate, 1 normal, 2 double, 3 half, 4 last; 5 ends the table.
enum C_BehandlungT : int { C_ULTIMATE = 0, C_NORMAL, C_DOUBLE, C_HALF, C_LAST, C_BEHANDLUNG_ENDE };
// Criterion types: 0 KillerR, 1 KillerRE, 2 KillerE, 3 EChild; 4 ends a list.
enum C_KriteriumTypT : int { C_KILLER_R = 0, C_KILLER_RE, C_KILLER_E, C_ECHILD, C_KRITERIUM_ENDE };

using C_PraedikatT = int (*)(UTermT lhs, UTermT rhs, uint64_t i, uint64_t j);

struct C_KriteriumT {
  int typ;
  int behandlung;
  C_PraedikatT praedikat;
  uint64_t treffer;
};

// The criterion lists of classification and reclassification, each ended by an entry
// of type 4; the history treatments of initial pairs and interreduction victims.
extern C_KriteriumT *C_Kriterien;
extern C_KriteriumT *C_ReKriterien;
struct C_HistorieT {
  int initial;
  int killedRE;
};
extern C_HistorieT C_Historie;

// ---- classification wrappers: no run installs them ----

// History selectors of C_KPKlassifizieren.
enum C_HistorieWahlT : int { C_KEINE_HISTORIE = 0, C_INITIAL = 1, C_KILLED_RE = 2 };
// Numbers the identifier (its second word) and sets its weight: history, then
// criteria, then ClassifyProc.
void C_KPKlassifizieren(WId *out, UTermT lhs, UTermT rhs, uint64_t i, uint64_t j, int history);
// The same with the reclassification list and procedure, without history.
void C_KPReKlassifizieren(WId *out, UTermT lhs, UTermT rhs, uint64_t i, uint64_t j);
void C_KZKlassifizieren(WId *out, UTermT lhs, UTermT rhs, uint64_t i, uint64_t j);
const char *C_KriteriumName(int type);

// option 1 "-clas", 2 "-reclas", 3 "-cgclas"; mode 0 prints the settings the texts
// give, mode 1 the option's help.
void C_ParamInfo(int option, int mode, const char *defaultText, const char *userText);
