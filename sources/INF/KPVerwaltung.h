// Critical-pair identifiers, their reconstruction and the passive store's front.
#pragma once

#include <cstdint>

#include "BASIC/WId.h"
#include "KORBASE/TermOperationen.h"
#include "KORBASE/Termpaare.h"

// Weight of a pair that a generation-order tap delivers unclassified.
constexpr int64_t WID_Unklassifiziert = INT64_MIN;
// Weight of the treatment "ultimate": before every weighed pair.
constexpr int64_t WID_MinusUnendlich = INT64_MIN + 10;

// Position word: bits 0-28 the overlap position (all ones: none), bit 29 fact j through
// its mirror, bit 30 fact i through its mirror, bit 31 the position lies in fact i.
constexpr uint64_t KPV_POS_MASKE = (uint64_t{1} << 29) - 1;
constexpr uint64_t KPV_BIT_J_GEGEN = uint64_t{1} << 29;
constexpr uint64_t KPV_BIT_I_GEGEN = uint64_t{1} << 30;
constexpr uint64_t KPV_BIT_IN_I = uint64_t{1} << 31;

// A freshly formed pair as a heuristic and the already-selected tests see it; lives for
// one call, the terms belong to the caller.
struct TId {
  UTermT lhs;
  UTermT rhs;
  uint64_t i;
  uint64_t j;
  uint64_t posWord;
  int isCP;  // 0: a critical goal (wrapped goal inequation)
};

// A classification function: the weight of a pair, least first.
using KlassifikationsFktT = int64_t (*)(TId *);

// The selected pair handed to the completion loop; its sides belong to the consumer.
struct SelektierterKPT {
  UTermT lhs;
  UTermT rhs;
  TermpaarT *Elter1;  // fact i, or its mirror record when bit 30 is set
  TermpaarT *Elter2;  // fact j or its mirror; the applied C or C' equation of a one-parent pair
  int Richtung;       // VergleichT: 0 lhs greater, 1 rhs greater, 2 trivial, 3 incomparable
  int IstFIFO;        // delivered unclassified by a generation-order tap
  int IstGZFB;        // known ground joinable (lemmata)
  WId wid;
};

void KPV_InitAposteriori();
// The check of the "-pq" and "-cg" interleave weights of the parameter record alone.
void KPV_ZapfhahnGewichtePruefen();
// The axiom store takes the terms over.
void KPV_Axiom(UTermT lhs, UTermT rhs);
// Consumes lhs and rhs.
void KPV_insertCP(UTermT lhs, UTermT rhs, uint64_t i, uint64_t j, uint64_t posWord);
void KPV_insertASet(uint64_t birthday);
void KPV_IROpferBehandeln(TermpaarT *fact);
void KPV_KillParent(TermpaarT *fact);
int KPV_alreadySelected(UTermT lhs, UTermT rhs, uint64_t i, uint64_t j, uint64_t posWord, int isCP);
void SUE_selectedCPRE(SelektierterKPT *selected);
int KPV_Select(SelektierterKPT *out);
void KPV_reconstruct(WId w, SelektierterKPT *out, int normalise);
void KPV_PassiveFaktenWegwerfen();
void KPV_CGHeuristikUmstellen(KlassifikationsFktT f);
void KPV_SOFTCLEANUP();
// As KPV_SOFTCLEANUP, and the axiom taps as at the program start.
void KPV_CLEANUP();
[[noreturn]] void KPH_LebendeKPsZaehlen();
