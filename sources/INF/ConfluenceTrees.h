// Confluence trees: ground joinability of s = t by a tree of constrained cases over
// the pair term ===(s, t). The dispatcher runs a numbered version; the completion
// loop calls none of this.
#pragma once

#include <cstdint>

#include "KORBASE/TermOperationen.h"

// Set to 1 by the dispatcher around the repeated runs of version 78; read by no version.
extern int CO_texOutput;
// Depth limit of version 2 (dispatcher numbers 20 to 22), else 0.
extern int depth_limit;
// 5, 7 or 9 around dispatcher numbers 10 to 12, else 0; read by no version.
extern int length_limit;
// Witness switch of versions 1 and 2 and the pair they store while it is on.
extern int do_witnesses;
extern TermzelleT *witness_l;
extern TermzelleT *witness_r;

// Runs the numbered version on s = t (neither is changed): 1 joinable, 0 otherwise.
// 0 at once when the installed ordering is not "cons". An unknown number ends the run.
uint64_t CO_GroundJoinable(int version, TermzelleT *s, TermzelleT *t);
// The same test; both witness outputs are always set to null.
uint32_t CO_GroundJoinableWithWitnesses(int version, TermzelleT *s, TermzelleT *t,
                                        TermzelleT **witness_left_out,
                                        TermzelleT **witness_right_out);
[[noreturn]] void CO_HandleGoal();

// Back to the state of the program start: every version's trees counted from 1 again,
// no witness, no limit, no TeX output. For a process that starts the prover more than
// once (the unit tests).
void CO_BaeumeZuruecksetzen();

// The nodes one tree may open when "-maxNodeCount" is 0: every test ends.
constexpr uint64_t CO_StandardKnotengrenze = 5000;
// The node limit in force: "-maxNodeCount" when given, else the standard limit.
uint64_t CO_Knotengrenze();

int CO_GroundJoinable1(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable2(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable3(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable4(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable5(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable6(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable7(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable8(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable30(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable31(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable32(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable40(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable41(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable42(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable50(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable51(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable52(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable60(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable61(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable62(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable70(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable71(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable72(TermzelleT *s, TermzelleT *t);
int CO_GroundJoinable80(TermzelleT *s, TermzelleT *t);
