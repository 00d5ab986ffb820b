// The run clock: user, system and wall-clock time accumulated over the intervals
// between ZM_StartGesamtZeit and ZM_StoppGesamtZeit.
#pragma once

#include <cstdint>

struct ZeitpunktT {
  int64_t Sekunden;
  int64_t Mikrosekunden;
};

struct ZeitenT {
  ZeitpunktT Benutzer;
  ZeitpunktT System;
  ZeitpunktT Wanduhr;
};

extern ZeitenT Start;
extern ZeitenT Dauer;

void ZM_StartGesamtZeit();
void ZM_StoppGesamtZeit();
// Nothing measured and the clock stopped, as at the program start. For a process that starts the
// prover more than once (the unit tests).
void ZM_Zuruecksetzen();
