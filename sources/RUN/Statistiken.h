// Run counters and the closing summary that every process prints on standard output.
#pragma once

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
  // Matching tests.
  uint64_t MatchAufrufe, GeneralisierungsAufrufe, SkolemvariantenAufrufe;
};

extern StatistikT Stat;

void ST_SuccessStatistik(const char *text);
// Called by the completion loop every "-wct" activations.
void ST_SignalUsrStatistik(const char *label);
void ST_ErrorStatistik(const char *message);
void ST_NoMemory(const char *message);
void ST_TimeoutStatistik(const char *message);

// Status letters by index.
enum StatusBuchstabeT { ST_F, ST_T, ST_E, ST_I, ST_M, ST_G, ST_S, ST_R };
void ST_Zusammenfassung(StatusBuchstabeT letter);
