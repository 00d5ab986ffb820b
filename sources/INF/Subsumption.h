// Subsumption of term pairs: an unorientable pair s = t is redundant when it is an
// instance of an active equation, possibly inside a common context.
#pragma once

#include "KORBASE/TermOperationen.h"

// 1 if s = t is subsumed by an equation direction of RE_Gleichungsbaum alive at
// HK_AbsTime; MO_AngewendetesObjekt then names it. s and t must differ.
int SS_TermpaarSubsummiertVonGM(TermzelleT *s, TermzelleT *t);
// 1 if l2 = r2 is subsumed by l1 = r1 read in either orientation. l2 and r2 must differ.
int SS_TermpaarSubsummiertTermpaar(const TermzelleT *l1, const TermzelleT *r1, TermzelleT *l2,
                                   TermzelleT *r2);
