// Program entry and run sequence: start-up, the strategy loop and the end.
#pragma once

#include <cstdint>

struct StrategieT;

extern int KV_AnlaufNr;      // number of the current run; the parent of a forked pair starts with 2
extern int KV_LaufBeendet;   // 1 once the strategy loop has ended: the timeout handlers go inert
extern const char *kv_LaufErgebnis;  // result text for the closing summary
extern int kv_ueberholt;     // 1 when the other process of a forked pair has already succeeded
extern uint64_t HK_TurnTime;  // turn time of the first built-in strategy

void AllesAprioriInitialisieren();
const char *FM_SpezifikationErkannt(int argc, char **vector);
int ModusCompletionProof(StrategieT *strategy);

// Puts the words of a strategy's option text in front of the user's words:
// program name, strategy words, then entries 1 .. n-1. Returns the new count.
int KV_ArgumenteUmbauen(char ***vector, int n, const char *strategyText);
