// Normal goals. A goal of kind 1 or 3 carries a current pair (s, t) that each new fact
// rewrites once at its first place in preorder, after which (s, t) is normalised with
// all facts; the clock of every such change is kept, since the proof replays the goal
// at exactly these times. A goal of kind 4 recomputes (nf(l), nf(r)) from its stated
// sides (l, r) after every fact and only keeps the time it was joined. A goal is
// joined when s and t are identical.

#include "GOALS/NormaleZiele.h"

#include <cstdio>

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "INF/BeweisObjekt.h"
#include "INF/RegelOperationen.h"
#include "KORBASE/Ausgaben.h"
#include "NF/NFBildung.h"
#include "RUN/Parameter.h"

static constexpr int nz_ZEITEN_SCHRITT = 32;

void NZ_ZielEinfuegen(ZielT *goal, UTermT lhs, UTermT rhs) {
  NZ_PrivatT *p = static_cast<NZ_PrivatT *>(our_alloc(sizeof(NZ_PrivatT)));
  p->aktLinks = TO_TermkopieXX(lhs);
  p->aktRechts = TO_TermkopieXX(rhs);
  p->geaendert = 0;
  p->kapazitaet = nz_ZEITEN_SCHRITT;
  p->anzahl = 0;
  p->zeiten = static_cast<int64_t *>(our_alloc(sizeof(int64_t) * nz_ZEITEN_SCHRITT));
  goal->privateData = p;
}

void NZ_LoeschePrivateData(ZielT *goal) {
  NZ_PrivatT *p = NZ_Privat(goal);
  if (p == nullptr) return;
  TO_TermLoeschen(p->aktLinks);
  TO_TermLoeschen(p->aktRechts);
  our_dealloc(p->zeiten);
  our_dealloc(p);
  goal->privateData = nullptr;
}

// The goal's proof for the protocol. The replay needs the times of the goal's own
// rewrites for kind 1; kinds 3 and 4 are replayed at their proof time only.
static void nz_ZielBeweis(ZielT *goal) {
  NZ_PrivatT *p = NZ_Privat(goal);
  switch (goal->kind) {
    case Z_Schrittweise:
      BOB_BeweisFuerNormalesZiel(goal->lhs, goal->rhs, goal->number,
                                 static_cast<unsigned>(p->anzahl),
                                 reinterpret_cast<const uint64_t *>(p->zeiten));
      break;
    case Z_Renormiert:
      BOB_BeweisFuerNormalesZiel(goal->lhs, goal->rhs, goal->number, 1,
                                 reinterpret_cast<const uint64_t *>(&goal->proofTime));
      break;
    case Z_Existenzziel: {
      UTermT wahr = TO_NullstelligerTerm(SO_TRUE);
      UTermT falsch = TO_NullstelligerTerm(SO_FALSE);
      BOB_BeweisFuerNormalesZiel(wahr, falsch, goal->number, 1,
                                 reinterpret_cast<const uint64_t *>(&goal->proofTime));
      TO_TermLoeschen(wahr);
      TO_TermLoeschen(falsch);
      break;
    }
    default:
      our_error("Zielverwaltung nicht definiert!");
  }
}

int NZ_TesteZielErledigt(ZielT *goal) {
  NZ_PrivatT *p = NZ_Privat(goal);
  if (!TO_TermeGleich(p->aktLinks, p->aktRechts)) return 0;
  if (IO_AusgabeLevel() <= 1) {
    std::printf("joined goal:    %8u\n", static_cast<unsigned>(goal->number));
  } else {
    std::printf("joined goal:    %8u  ", static_cast<unsigned>(goal->number));
    IO_DruckeFlex("%t ?= %t to %t\n", goal->lhs, goal->rhs, p->aktRechts);
  }
  ZA_ZielZusammengefuehrtDrucken();
  goal->status = 1;
  goal->proofTime = static_cast<int64_t>(HK_AbsTime);
  if (PA_doPCL()) {
    if (PA_PCLVerbose()) {
      // The facts' proofs were printed as they became active.
      BOB_SetPrintMode();
      BOB_BeweiseFuerAktiva();
      nz_ZielBeweis(goal);
    } else {
      // First mark what the goal's proof needs, then print those facts, then the goal.
      BOB_SetScanMode();
      nz_ZielBeweis(goal);
      BOB_BeweiseFuerAktiva();
      BOB_SetPrintMode();
      BOB_BeweiseFuerAktiva();
      nz_ZielBeweis(goal);
    }
  }
  return 1;
}

// Kind 4 works from the stated sides: a pair changed by earlier facts is replaced by
// fresh copies before it is normalised again.
static void nz_AusGegebenenSeiten(ZielT *goal) {
  NZ_PrivatT *p = NZ_Privat(goal);
  TO_TermLoeschen(p->aktLinks);
  TO_TermLoeschen(p->aktRechts);
  p->aktLinks = TO_TermkopieXX(goal->lhs);
  p->aktRechts = TO_TermkopieXX(goal->rhs);
  p->geaendert = 0;
}

static void nz_ZeitEintragen(NZ_PrivatT *p) {
  if (p->anzahl == p->kapazitaet) {
    p->kapazitaet += nz_ZEITEN_SCHRITT;
    p->zeiten = static_cast<int64_t *>(our_realloc(
        p->zeiten, sizeof(int64_t) * static_cast<uint64_t>(p->kapazitaet), "times-array for goals"));
  }
  p->zeiten[p->anzahl++] = static_cast<int64_t>(HK_AbsTime);
}

int NZ_ZielErledigtMitNeuemFaktum(ZielT *goal, TermpaarT *fact) {
  NZ_PrivatT *p = NZ_Privat(goal);
  if (goal->kind == Z_Renormiert) {
    if (p->geaendert) nz_AusGegebenenSeiten(goal);
    if (!NF_Normalform2(1, 1, p->aktLinks, p->aktRechts)) return 0;
  } else {
    const int links = NF_NormalformstRE(fact, p->aktLinks);
    const int rechts = NF_NormalformstRE(fact, p->aktRechts);
    if (!links && !rechts) return 0;
    nz_ZeitEintragen(p);
  }
  p->geaendert = 1;
  if (goal->observer != nullptr) goal->observer(p->aktLinks, p->aktRechts, goal->number);
  if (goal->kind != Z_Renormiert) ZA_ZielReduziertDrucken(goal->number, p->aktLinks, p->aktRechts);
  return NZ_TesteZielErledigt(goal);
}

int NZ_ZielFinalerDurchlauf(ZielT *goal) {
  NZ_PrivatT *p = NZ_Privat(goal);
  if (goal->kind == Z_Renormiert && p->geaendert) nz_AusGegebenenSeiten(goal);
  if (!NF_Normalform2(1, 1, p->aktLinks, p->aktRechts)) return 0;
  p->geaendert = 1;
  if (goal->observer != nullptr) goal->observer(p->aktLinks, p->aktRechts, goal->number);
  if (goal->kind != Z_Renormiert) ZA_ZielReduziertDrucken(goal->number, p->aktLinks, p->aktRechts);
  if (!TO_TermeGleich(p->aktLinks, p->aktRechts)) return 0;
  ZA_ZielZusammengefuehrtDrucken();
  goal->status = 1;
  return 1;
}

static void nz_NarrowingZeile(const ZielT *goal) {
  IO_DruckeFlex("        using narrowing to prove %t ?= %t\n", goal->lhs, goal->rhs);
}

void NZ_AusgabeZiel(ZielT *goal, int mode) {
  NZ_PrivatT *p = NZ_Privat(goal);
  const bool existenz = goal->kind == Z_Existenzziel;
  switch (mode) {
    case 0:
    case 1:
      if (existenz) {
        IO_DruckeFlex("%t ?= %t\n", p->aktLinks, p->aktRechts);
        nz_NarrowingZeile(goal);
      } else {
        IO_DruckeFlex(" current  %t ?= %t\n", p->aktLinks, p->aktRechts);
      }
      break;
    case 2:
      IO_DruckeFlex("\t%t = %t\n", goal->lhs, goal->rhs);
      break;
    case 3:
      if (existenz) {
        IO_DruckeFlex("true ?= false, current %t ?= %t\n", p->aktLinks, p->aktRechts);
        nz_NarrowingZeile(goal);
      } else {
        IO_DruckeFlex("%t = %t", p->aktLinks, p->aktRechts);
      }
      break;
    default:
      break;
  }
}

int NZ_ZielBeobachtung(ZielT *goal, Z_BeobachtungsProzT proc) {
  NZ_PrivatT *p = NZ_Privat(goal);
  return proc(p->aktLinks, p->aktRechts, goal->number);
}

void NZ_InitZielBeobachtungsProz(ZielT *goal) {
  NZ_PrivatT *p = NZ_Privat(goal);
  goal->observer(p->aktLinks, p->aktRechts, goal->number);
}
