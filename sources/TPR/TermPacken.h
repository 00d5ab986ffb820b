// Term pairs packed into byte strings and back.
//
// A packed pair is the preorder symbol sequence of the left side followed by that of
// the right side, with no header, separator or terminator: the arities tell where a
// side ends. A symbol from -127 to 127 is one byte (its two's complement); a variable
// x_i with i >= 128 is the escape byte 0x80 followed by i as 16 bits, high byte first.
// Function symbols above 127 have no code; packing one ends the run.
#pragma once

#include <cstdint>

#include "KORBASE/TermOperationen.h"

// The length of the packed pair (l, r) in bytes.
uint64_t STT_TermpaarPlatzbedarf(const TermzelleT *l, const TermzelleT *r);
// The packed pair in a block of exactly the needed size from our_alloc; its length in
// *length. The sides are left unchanged.
signed char *STT_TermpaarEinpacken(const TermzelleT *l, const TermzelleT *r, uint64_t *length);
// Packs into the caller's buffer, which holds at least STT_TermpaarPlatzbedarf bytes.
void STT_TermpaarEinpackenFragil(const TermzelleT *l, const TermzelleT *r, signed char *buffer);
// Rebuilds both sides as fresh terms of "Termzellen" into *l and *r; returns *r.
TermzelleT *STT_TermpaarAuspacken(const signed char *bytes, TermzelleT **l, TermzelleT **r);
// Prints left side, " text ", right side on standard output in the standard term
// notation, straight from the bytes; returns the position after the pair.
const signed char *STT_DruckePTermpaar(const signed char *bytes, const char *text);
// The capacity the module's stack of open arguments has reached.
unsigned STT_AusdehnungKopierstapel();
