// The term-pair record: an active rule, one direction of an active equation, or
// another pair kept in a discrimination tree. This module owns only the pool of the
// records; the active facts create and fill them and the trees link them at leaves.
#pragma once

#include <cstddef>
#include <cstdint>

#include "BASIC/SpeicherVerwaltung.h"

struct TermzelleT;
struct BlattT;

struct TermpaarT {
  TermzelleT *linkeSeite;  // first word: also the pool's link; normalised (-1, -2, ...)
  TermzelleT *rechteSeite;
  TermzelleT *Instanzterm;  // right side with extra variables made ground, or null
  int64_t Nummer;           // rules +1, +2, ...; equations -1, -2, ... (both directions)
  int32_t lebendig;
  int64_t geburtsTag;
  int64_t todesTag;  // -1 while alive; compared unsigned
  int32_t Generation;
  int32_t tiefeLinks;
  int32_t laengeLinks;
  int32_t laengeRechts;    // exchanged with laengeLinks in the mirror record
  BlattT *Blatt;           // the leaf holding the record while it is in a tree
  int32_t IstPrimaer;      // 0 for the mirror of an equation
  int32_t IstSymmetrisch;  // rules, and equations whose two directions coincide
  int32_t IstGemantelteUngleichung;
  TermpaarT *Gegenrichtung;  // the other direction of an equation; null for a rule
  TermpaarT *Vorg;           // newer neighbour in the leaf's list
  TermpaarT *Nachf;          // older neighbour in the leaf's list
  int32_t Blockiert;
  uint32_t Redundant;
  uint32_t GrundZusammenfuehrbar;
  uint32_t ACGrundreduzibel;
  uint32_t StrengKonsistent;
  int32_t GZStatus;  // 6 while untested
  TermzelleT *ZeugeLinks, *ZeugeRechts;
  uint64_t Herkunft[4];  // identifier of the critical pair that became the fact
  int32_t BeweisNoetig;
  int32_t BeweisGedruckt;
};
static_assert(offsetof(TermpaarT, linkeSeite) == 0, "the left side doubles as the pool's link");
static_assert(sizeof(TermpaarT) == 200, "the term-pair record has a fixed layout");

// Pool "Regeln/Gleichungen", 1000 records a block.
extern FreispeicherManagerT TP_FreispeicherManager;

void TP_InitApriori();

// The contents of a taken record are undefined: the taker fills every field.
inline TermpaarT *TP_TermpaarHolen() {
  return SV_ElementNehmen<TermpaarT>(&TP_FreispeicherManager);
}

// Returns the record only; its terms go back separately.
inline void TP_TermpaarZurueckgeben(TermpaarT *pair) {
  SV_ElementZurueckgeben(&TP_FreispeicherManager, pair);
}

// A fact is usable at clock t from its birthday on until, exclusively, its death
// time; the death time -1 of a living fact is the largest unsigned time.
inline bool TP_LebtZumZeitpunkt(const TermpaarT *pair, int64_t t) {
  return pair->geburtsTag <= t && static_cast<uint64_t>(pair->todesTag) > static_cast<uint64_t>(t);
}
