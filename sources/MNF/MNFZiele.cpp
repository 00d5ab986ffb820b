// Goals by multiple normal forms: each goal keeps one set of the terms reachable from
// its two stated sides; every new fact is fed into the set, and the goal is joined
// when a term is reached from both sides.
#include "MNF/MNFZiele.h"

#include <cstdio>

#include "BASIC/SpeicherVerwaltung.h"
#include "INF/Kernkonsultation.h"
#include "KORBASE/Ausgaben.h"
#include "MNF/MNFAusgaben.h"
#include "MNF/MNFMenge.h"
#include "RUN/Parameter.h"
#include "RUN/Statistiken.h"

struct MNFZ_PrivatT {
  NMengeT *menge;
};

static inline NMengeT *mnfz_Menge(ZielT *goal) {
  return static_cast<MNFZ_PrivatT *>(goal->privateData)->menge;
}

void MNFZ_InitAposteriori() { MNF_InitAposteriori(); }

void MNFZ_ZielEinfuegen(ZielT *goal) {
  MNFZ_PrivatT *p = static_cast<MNFZ_PrivatT *>(our_alloc(sizeof(MNFZ_PrivatT)));
  p->menge = MNF_InitNMenge(goal->lhs, goal->rhs);
  goal->privateData = p;
}

void MNFZ_LoeschePrivateData(ZielT *goal) {
  MNFZ_PrivatT *p = static_cast<MNFZ_PrivatT *>(goal->privateData);
  if (p == nullptr) return;
  MNF_DeleteNMenge(p->menge);
  our_dealloc(p);
  goal->privateData = nullptr;
}

static void mnfz_GroesseMerken(NMengeT *set) {
  if (MNF_GetSize(set) > Stat.MNFMaxGroesse) Stat.MNFMaxGroesse = MNF_GetSize(set);
}

static void mnfz_ZielZusammengefuehrt(ZielT *goal, NMengeT *set) {
  if (IO_AusgabeLevel() <= 1) {
    std::printf("joined goal:      %8u\n", static_cast<unsigned>(goal->number));
  } else {
    std::printf("joined goal:      %8u  ", static_cast<unsigned>(goal->number));
    IO_DruckeFlex("%t ?= %t to %t\n", goal->lhs, goal->rhs, MNF_GetJoinedTerm(set));
  }
  ZA_ZielZusammengefuehrtDrucken();
  if (IO_AusgabeLevel() > 2) MNF_PrintJoinedComplete(set);
  MNF_PrintJoinedBeweis(set, goal->number);
}

int MNFZ_TesteZielErledigt(ZielT *goal) {
  NMengeT *set = mnfz_Menge(goal);
  if (MNF_JoinedNMenge(set)) goal->status = 1;
  mnfz_GroesseMerken(set);
  if (goal->status == 0) return 0;
  mnfz_ZielZusammengefuehrt(goal, set);
  return 1;
}

int MNFZ_ZielErledigtMitNeuemFaktum(ZielT *goal, TermpaarT *fact) {
  NMengeT *set = mnfz_Menge(goal);
  const bool gleichung = fact->Nummer < 1;
  if (gleichung)
    MNF_AddGleichungNM(set, fact);
  else
    MNF_AddRegelNM(set, fact);
  if (!MNF_JoinedNMenge(set)) MNF_ExpandNMenge(set);
  // A run that ends with open goals calls them refuted, so after the last fact the goal
  // must have been decided: where the set's search is incomplete, by normal forms.
  if (!MNF_JoinedNMenge(set) && MNF_SucheUnvollstaendig(set)) MNF_NormalformenVergleichen(set);
  if (MNF_JoinedNMenge(set)) goal->status = 1;
  mnfz_GroesseMerken(set);
  if (goal->status == 0) return 0;
  mnfz_ZielZusammengefuehrt(goal, set);
  if (!gleichung && PA_KernAn()) KO_KonsultationErforderlich = 1;
  return 1;
}

int MNFZ_ZielFinalerDurchlauf(ZielT *goal) {
  NMengeT *set = mnfz_Menge(goal);
  if (!MNF_JoinedNMenge(set)) MNF_ExpandNMenge(set);
  // An unjoined goal counts as refuted after this pass, so the set's search must not
  // decide it alone: the normal forms of the sides do, as for normal goals.
  MNF_NormalformenVergleichen(set);
  if (MNF_JoinedNMenge(set)) goal->status = 1;
  mnfz_GroesseMerken(set);
  if (goal->status == 0) return 0;
  mnfz_ZielZusammengefuehrt(goal, set);
  return 1;
}

void MNFZ_AusgabeZiel(ZielT *goal, int mode) {
  NMengeT *set = mnfz_Menge(goal);
  TermzelleT *l, *r;
  switch (mode) {
    case 0:
      if (!MNF_JoinedNMenge(set)) break;
      MNF_GetJoinedTermpair(set, &l, &r);
      IO_DruckeFlex(" current  %t = %t\n", l, r);
      MNF_PrintJoinedComplete(set);
      break;
    case 1:
      if (!MNF_JoinedNMenge(set)) break;
      MNF_GetJoinedTermpair(set, &l, &r);
      IO_DruckeFlex(" current  %t = %t\n", l, r);
      break;
    case 2:
      IO_DruckeFlex("\t%t = %t\n", goal->lhs, goal->rhs);
      break;
    case 3:
      if (!MNF_JoinedNMenge(set)) break;
      MNF_GetJoinedTermpair(set, &l, &r);
      IO_DruckeFlex("%t = %t", l, r);
      break;
    default:
      break;
  }
}

int MNFZ_ZielBeobachtung(ZielT *goal, Z_BeobachtungsProzT proc) {
  return proc(goal->lhs, goal->rhs, goal->number);
}

void MNFZ_InitZielBeobachtungsProz(ZielT *goal) { goal->observer(goal->lhs, goal->rhs, goal->number); }
