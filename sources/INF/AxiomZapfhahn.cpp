// Axiom taps: one takes the ordinary axioms, the other the wrapped goal inequations. Each
// scans the axiom store for entries it has not seen, classifies them and delivers the
// least first.
#include "INF/AxiomZapfhahn.h"


#include "BASIC/Fehler.h"
#include "BASIC/KKDHeap.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "GOALS/Zielverwaltung.h"
#include "INF/Axiome.h"

namespace {
struct axz_PrivatT {
  KKDHeapT *heap;  // null without a classification function
  KlassifikationsFktT klassifikation;
  int isCP;        // 1 ordinary axioms, 0 wrapped goal inequations
  uint64_t gescannt;
};
}  // namespace

static axz_PrivatT *axz_Privat(ZapfhahnT *tap) { return static_cast<axz_PrivatT *>(tap->privat); }

// Takes the axiom if it is of the tap's kind; the terms stay the caller's.
static void axz_Aufnehmen(axz_PrivatT *p, uint64_t number, UTermT lhs, UTermT rhs) {
  p->gescannt++;
  const int gemantelt = Z_IstGemantelteUngleichung(lhs, rhs) ? 1 : 0;
  if (gemantelt == p->isCP) return;
  if (p->klassifikation == nullptr) our_error("Hilfe\n");
  TId t{lhs, rhs, 0, 0, number, gemantelt ? 0 : 1};
  const int64_t weight = p->klassifikation(&t);
  KKDH_insert(p->heap, KKDHeapElementT{WId{weight, 0, 0, number}, nullptr});
}

static int axz_Selektiere(ZapfhahnT *tap, SelektierterKPT *out) {
  axz_PrivatT *p = axz_Privat(tap);
  out->Elter1 = nullptr;
  out->Elter2 = nullptr;
  out->Richtung = 0;
  out->IstFIFO = 0;
  out->IstGZFB = 0;
  for (uint64_t n = p->gescannt + 1; n <= AX_AnzahlAxiome(); n++) {
    UTermT l, r;
    AX_AxiomKopieren(n, &l, &r);
    axz_Aufnehmen(p, n, l, r);
    TO_TermLoeschen(l);
    TO_TermLoeschen(r);
  }
  if (p->heap == nullptr) our_error("momentarilly not supported\n");
  if (KKDH_isEmpty(p->heap)) return 0;
  KKDHeapElementT e;
  KKDH_deleteMin(p->heap, &e, 0);
  KPV_reconstruct(e.wid, out, 1);
  out->wid = e.wid;
  return 1;
}

// The heap delivers in ascending order: a scanned axiom below the least one waiting has
// gone. Once the heap is empty the answer is 0, so another tap may deliver an axiom a
// second time; that wastes a selection and changes nothing else.
static int axz_bereitsSelektiertWId(ZapfhahnT *tap, WId *w) {
  axz_PrivatT *p = axz_Privat(tap);
  if (w->i != 0 || w->j != 0 || w->posWord == 0 || w->posWord > p->gescannt) return 0;
  if (p->heap == nullptr) our_error("momentarilly not supported\n");
  if (KKDH_isEmpty(p->heap)) return 0;
  KKDHeapElementT e;
  KKDH_getMin(p->heap, &e, 0);
  return *w < e.wid ? 1 : 0;
}

// Only an axiom (i = j = 0) is asked about; a pair with parents is never one of ours.
static int axz_bereitsSelektiert(ZapfhahnT *tap, TId *pair) {
  WId w{0, pair->i, pair->j, pair->posWord};
  return axz_bereitsSelektiertWId(tap, &w);
}

// The tap records are the installation's own; only the private part is freed.
static void axz_freigeben(ZapfhahnT *tap) {
  axz_PrivatT *p = axz_Privat(tap);
  if (p == nullptr) return;
  if (p->heap != nullptr) KKDH_delHeap(p->heap);
  our_dealloc(p);
  tap->privat = nullptr;
}

void AXZ_mkZapfhahn(ZapfhahnT *tap, int isCP, KlassifikationsFktT classify) {
  tap->Selektiere = axz_Selektiere;
  tap->bereitsSelektiert = axz_bereitsSelektiert;
  tap->bereitsSelektiertWId = axz_bereitsSelektiertWId;
  tap->freigeben = axz_freigeben;
  axz_PrivatT *p = static_cast<axz_PrivatT *>(our_alloc(sizeof(axz_PrivatT)));
  p->heap = classify != nullptr ? KKDH_mkHeap(10, 1) : nullptr;
  p->klassifikation = classify;
  p->isCP = isCP;
  p->gescannt = 0;
  tap->privat = p;
}

void AXZ_AxiomHinzufuegen(ZapfhahnT *tap, uint64_t number, UTermT lhs, UTermT rhs) {
  axz_Aufnehmen(axz_Privat(tap), number, lhs, rhs);
}
