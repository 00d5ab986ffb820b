// The proof object: the cnf protocol, rebuilt by replaying each fact's origin.
//
// Nothing is logged while the completion runs. A fact's derivation is replayed on
// demand from its origin identifier, with the clock set back to the moments at which
// the completion normalised the pair; the normal-form routines report every rewrite
// step through BOB_NFRedStep meanwhile. A scan pass (print mode 0) only marks the
// facts a proof needs; the print pass writes their records, oldest first.
#pragma once

#include <cstdint>

#include "KORBASE/TermOperationen.h"
#include "KORBASE/Termpaare.h"

// 1 while a replayed normalisation runs: every rewrite step is then recorded.
extern int BOB_ReduktionenProtokollieren;

// Opens the proof protocol under "-pcl": standard output, or the "-pclOutput" file.
void BOB_InitAposteriori();
// Back to the state of the program start: a protocol file still open is closed and the
// file beside the named one removed, nothing is replayed. For a process that starts the
// prover more than once (the unit tests).
void BOB_Zuruecksetzen();
// Under "-pclVerbose": prints the proof of a fact as soon as it is activated.
void BOB_BeweisFuerAktivum(TermpaarT *fact);
// Replays one fact's derivation (a mirror stands for its primary record); returns the
// print mode.
int BOB_BeweisFuerFaktum(TermpaarT *fact);
// Replays the fact only if it is needed and not printed yet.
void BOB_BeweisFuerFaktumFallsNoetig(TermpaarT *fact);
// One rewrite step of a replayed normalisation; the current pair already holds the result.
void BOB_NFRedStep(UTermT term, UTermT cell, TermpaarT *applied);
// One cancellation step of the pair being normalised (its roots now hold the one pair
// of arguments that differed): a record "cancellation" citing the step before.
void BOB_KuerzungsSchritt();
// As BOB_NFRedStep with side and position given; the record shows (term = other) for
// side 0 and (other = term) otherwise. sideLetter 0 prints "L", anything else "R".
void BOB_RedStep(UTermT term, UTermT other, TermpaarT *applied, int side, UTermT cell,
                 char sideLetter);
// Takes the terms (no copies) as the current pair, sets the clock to time and switches
// the step reporting on; BOB_ClearNF switches it off and restores the clock.
void BOB_PrepareNF(UTermT left, UTermT right, uint64_t time);
void BOB_ClearNF();
void BOB_SetScanMode();
// Print mode, and "#START OF PROOF" when a protocol is open.
void BOB_SetPrintMode();
void BOB_BeweiseFuerAktiva();
// The records of a proved goal whose sides were rewritten at the n given clock values.
// Ends through our_error when the replay does not join the sides.
void BOB_BeweisFuerNormalesZiel(UTermT left, UTermT right, unsigned goal, unsigned n,
                                const uint64_t *times);
void BOB_UrspruenglichesZiel(UTermT left, UTermT right, unsigned goal);
void BOB_ZielBewiesen(UTermT left, UTermT right);
void BOB_DruckeEndsystemFuerBeweisObjekt();
// "#END OF PROOF" and the stream closed, if one is open; a protocol file is moved
// over the named one only now.
void BOB_Beenden();
// Removes the file the protocol is written into before it is complete; safe in a
// signal handler.
void BOB_EigeneDateiEntfernen();
// Why the protocol file of that name, a file this process may write, cannot be replaced
// whole, or null: no file of its own can be made beside it, or the file may not be
// replaced (another's under the sticky bit). The run control refuses such a name before
// the first run; any other name is either replaced whole or, if it cannot be opened,
// not used at all.
const char *BOB_ProtokolldateiUnersetzbar(const char *name);
