// Symbol weights: one signed 64-bit weight per function symbol and one for all
// variables, in three tables: the term weights of the classification of critical
// pairs and of critical goals, and the weights of the Knuth-Bendix ordering.
#pragma once

#include <cstdint>

using SG_GewichtT = int64_t;

// Each table points at the entry of symbol 0: entries -1 (every variable) to
// SO_GroesstesFktSymb. Null until first filled.
extern SG_GewichtT *Sg_CP_Tafel;   // critical pairs ("-clas")
extern SG_GewichtT *Sg_CG_Tafel;   // critical goals ("-cgclas")
extern SG_GewichtT *Sg_KBO_Tafel;  // the Knuth-Bendix ordering
// The least weight of a constant in the ordering table (INT64_MAX without constants).
extern SG_GewichtT Sg_KBO_Mu_Gewicht;

// Selectors of SG_SymbGewichteEintragen.
enum SG_TafelT : int { SG_CG = 0, SG_CP = 1, SG_KBO = 2 };

// Builds a table from the keys "DEF" (default 1), "VAR" (default 1) and the symbols'
// printed names in the two info strings, the user's text winning. The new table
// replaces the old one only if some weight differs from 1 or no table exists yet, so
// that a text without weights leaves the weights in force. For the ordering table the
// variable weight is then lowered to the least weight of a constant, with a warning.
void SG_SymbGewichteEintragen(const char *defaultText, const char *userText, int selector);

// The ordering table from the specification: every weight 1, then, if the
// specification's ordering is KBO, the weights of its ORDERING section; then the
// variable weight is capped as above.
void SG_KBOGewichteVonSpecLesen();

// The check of a run's ordering weights before the runs: the table of the two texts
// is installed as SG_SymbGewichteEintragen installs it, without its warning, for the
// checks of KB_InitAposteriori; SG_KBOProbeBeenden puts the specification's table
// back, again without a warning. The runs install and warn as before.
void SG_KBOProbeEintragen(const char *defaultText, const char *userText);
void SG_KBOProbeBeenden();

// Frees the three tables: back to the state of the program start.
void SG_CleanUp();

