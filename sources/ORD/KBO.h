// The Knuth-Bendix ordering: the greater test and the four-valued comparison that
// the ordering dispatch installs for the kind "kbo", and the check of the weights.
#pragma once

#include "KORBASE/Aufwaertsrufe.h"  // KB_FliegengewichtT, KB_Fliegengewicht
#include "KORBASE/Praezedenz.h"     // VergleichT
#include "KORBASE/TermOperationen.h"

// Checks the weights of Sg_KBO_Tafel against the precedence in force and finds the
// unary symbol of weight 0 (KB_Fliegengewicht). Weights under which the ordering is
// not well-founded end the run through our_error with a text naming the symbol.
// Called whenever the ordering is installed.
void KB_InitAposteriori();

// 1 if s > t, else 0. Fresh constants above SO_LetzteFVar are ordered among
// themselves by number and each only below the terms that contain it or a higher one.
int KB_KBOGroesser(const TermzelleT *s, const TermzelleT *t);

// Groesser, Kleiner, Gleich (identical) or Unvergleichbar. Fresh constants count only
// by their weight, the variable weight, and by the precedence.
VergleichT KB_KBOVergleich(const TermzelleT *s, const TermzelleT *t);
