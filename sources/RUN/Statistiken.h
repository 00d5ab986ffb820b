// Run counters and the closing summary that every process prints on standard output.
#pragma once

#include <csignal>
#include <cstdint>

// Counters of all strategy runs of a process; never reset. Each module increments
// its own fields and adds them here when it lands.
struct StatistikT {
  uint64_t KPsGeneriert;     // "CPs.gen"
  uint64_t Selektionen;      // "Select"
  uint64_t RegelnErzeugt;    // "R"
  uint64_t GleichungenErzeugt;  // "E"
  uint64_t BewieseneZiele;
  // Active facts.
  uint64_t RegelnImBaum, GleichungenEingefuegt, SymmGleichungenEingefuegt,
      SymmGleichungenErzeugt;
  // Interreduction.
  uint64_t GleichungenSubsummiert, IROpfer;
  // Selection drops and selection statistics.
  uint64_t SelTrivial, SelSubsummiert, SelACRedundant;
  uint64_t SelKPsFIFO, SelKPsKlassifiziert, SelKGsFIFO, SelKGsKlassifiziert, SelGesamt;
  // Axioms and the intake.
  uint64_t Axiome, AxiomeGesamt;
  uint64_t TAGesamt, TATrivial, TAACRedundant, TASubsummiert, TAEingefuegt, TAOpfer;
  // Barrels.
  uint64_t FassReexpansionen;
  // Searches of the fact trees: for a rule redex, an equation redex, a subsuming equation.
  uint64_t RegelSuchen, GleichungSuchen, SubsumptionsSuchen;
  // The largest multiple-normal-form set of a goal.
  uint64_t MNFMaxGroesse;
};

extern StatistikT Stat;

void ST_SuccessStatistik(const char *text);
void ST_ErrorStatistik(const char *message);
void ST_NoMemory(const char *message);
void ST_TimeoutStatistik(const char *message);

// Statistics points of the completion loop ("-wct") and of the goal modules: the clock
// is stopped and restarted around a flush of all output, so the totals stay current;
// nothing is printed and the label is ignored. Both clear the requests of SIGUSR1.
void ST_SignalUsrStatistik(const char *label);
void ST_ZwischenStatistik(const char *label);

// Status letters by index.
enum StatusBuchstabeT { ST_F, ST_T, ST_E, ST_I, ST_M, ST_G, ST_S, ST_R };
void ST_Zusammenfassung(StatusBuchstabeT letter);

// The summary with the given letter, then the states line as ST_SuccessStatistik.
void ST_StatistikMitZustand(StatusBuchstabeT letter, const char *text);

// ---- table printers (no caller in the run itself) ----

// n in decimal with '.' between groups of three digits; returns the printed width.
int ST_ZahlMitPunkten(uint64_t n);
void ST_TabellenmodusAn();
void ST_TabellenmodusAus();
void ST_DruckeAbschnittsKopf(const char *title, char fill);
void ST_ZahlDrucken(const char *text, uint64_t n);
void ST_ZahlDruckenEingerueckt(const char *text, uint64_t n, int indent);
void ST_Zeilenende();
void ST_ProzentDrucken(const char *text, uint64_t a, uint64_t b);
void ST_SpeicherStatistik();
void ST_ProzessStatistik();
void ST_InterneStatistik();
void ST_KonfigurationDrucken();

// The accumulated process time (user + system) as whole seconds and tenths, rounded to
// the nearest tenth.
void ZM_Laufzeit(uint64_t *seconds, unsigned *tenths);
