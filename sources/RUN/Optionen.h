// The option table and the parsing of the command line. Every strategy run starts
// from the defaults (PA_InitApriori) and applies its words from left to right, the
// built-in strategy's first and the user's last.
#pragma once

#include <cstddef>

enum OptionsArtT { OA_STRING = 0, OA_BOOLEAN = 1, OA_AUFZAEHLUNG = 2, OA_LISTE = 3 };

constexpr int PA_MAX_WERTE = 10;

// One row of the table. Which fields matter depends on the kind.
struct OptionT {
  const char *Name;   // the option word, dash included
  const char *Titel;
  const char *Hilfe;
  int Art;            // OptionsArtT
  // boolean and enumeration
  int Wert;           // boolean 0/1; enumeration: index of the chosen value name
  int Vorgabe;
  const char *AusLabel, *AnLabel;  // boolean
  int Anzahl;                      // enumeration: number of value names
  const char *Werte[PA_MAX_WERTE];
  // string and list
  int Gegeben;              // string: 1 once given in this run
  char *Aktuell;            // string: the given text or the default; list: all given, joined by ':'
  const char *VorgabeText;  // null: a string option without default
  // list: how many characters of Aktuell the built-in strategy's words gave; the
  // user's items follow them
  size_t Strategielaenge;
};

// Row numbers, in table order.
enum OptionsZeileT {
  OZ_f, OZ_sue, OZ_clas, OZ_reclas, OZ_cgclas, OZ_ord, OZ_pq, OZ_tpr, OZ_subcon, OZ_einsstern,
  OZ_nusfu, OZ_kern, OZ_golem, OZ_back, OZ_cc, OZ_gj, OZ_acg, OZ_sk, OZ_acgskcheck, OZ_acgRechts,
  OZ_skRechts, OZ_wct, OZ_fork, OZ_ocrit, OZ_kg, OZ_ks, OZ_ki, OZ_cg, OZ_nf, OZ_zb,
  OZ_a, OZ_pcl, OZ_pclVerbose, OZ_pclOutput, OZ_tl, OZ_rtl, OZ_ml, OZ_auto, OZ_dis, OZ_symbnorm,
  OZ_permsubAC, OZ_permsubACI, OZ_CTreeVersion, OZ_maxNodeCount, OZ_CTreeS, OZ_CTreeP,
  OZ_sortDCons, OZ_optDCons, OZ_mergeDCons, OZ_preferD1, OZ_fullPermLemmata, OZ_permLemmata,
  OZ_idempotenzLemmata, OZ_C_Lemma, OZ_saveterms, OZ_Frischzellen, OZ_weightaxiom, OZ_allocLog,
  OZ_dummy, PA_ANZAHL_OPTIONEN
};

extern OptionT PA_Optionen[PA_ANZAHL_OPTIONEN];
extern int PA_Verbose;  // "-v": the parameter record is printed at the start of every run

// Every row back to its default; in the first run and in a forked process also
// PA_Automodus = 1.
void PA_InitApriori();

// The pre-scan of "-def", "-slave", "-v", "-auto", "-fork" and "-symbnorm". The
// words it consumes become null entries.
void PA_Vorbehandeln(int argc, char **vector);
// Ends with status 1 when a "-pclOutput" word names the specification file: opening the
// protocol would overwrite the problem. Call once the specification's name is known.
void PA_ProtokolldateiPruefen(int argc, char **vector);

// The specification's mode and ordering into the parameter record, then
// PA_OptionenAnwenden.
void PA_AufrufParameterEinstellen(int argc, char **vector, int mode, int strategyWords = 0);

// Applies entries 1 .. argc-1 (null entries skipped) from left to right and then
// fixes the output level from "-a". Entries 1 .. strategyWords are a built-in
// strategy's words; each list row remembers how much of its text they gave. An
// unknown word or a bad argument ends the program with status 1.
void PA_OptionenAnwenden(int argc, char **vector, int strategyWords = 0);

// The text the words give to the string option row (the last one given), as
// PA_OptionenAnwenden would read them, or null; nothing is applied. A word the parse
// would refuse ends the scan there: the parse reports it later.
const char *PA_VorabText(int argc, char **vector, int row);

// Applies one option with the word after it (null if none). Returns 1 on success,
// 0 on failure; *consumed tells whether the word was taken as the argument.
int OptionEingestellt(int row, const char *argument, int *consumed);

// "-def": every option with its current value on one line.
void PA_OptionenDrucken();
