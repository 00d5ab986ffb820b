// The completion loop.
#pragma once

#include <cstdint>

#include "KORBASE/TermOperationen.h"

struct StrategieT;

extern int HK_fair;  // 0 once a criterion dropped pairs that completeness needs
// Switch tests (selection attempts at the taps) of the current run; published to the
// other process of a forked pair.
extern uint64_t HK_SelectZaehler;

// 0 aborted (failing completion), 1 nothing left, 2 goals done, 3 turn over, 4 the other
// process succeeded.
int HK_Vervollstaendigung(StrategieT *strategy);
void HK_GleichungenUndZieleHolen();
int HK_ZieleAufZusammenfuehrbarkeitTesten();
// Orientation of a selected, normalised pair as VergleichT.
int HK_VariantentestUndVergleich(UTermT s, UTermT t);
// Called before every selection attempt at the taps; 1 when the run must stop selecting.
int HK_TestStrategieWechsel();
// Back to the state of the program start, the sleep time of a forked process included
// (which the strategy runs of one process keep). For a process that starts the prover
// more than once (the unit tests).
void HK_Zuruecksetzen();

// The next slice of a forked process, in selections, at global selection count t:
// the parent's share of the time grows from about 1/20 to nearly all of it as t
// passes a few turn times. turnTime must not be 0.
unsigned HK_Zeitscheibe(uint64_t t, uint64_t turnTime, int parent);
