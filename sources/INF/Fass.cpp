// A barrel keeps at most `kapazitaet` identifiers. What does not fit is dropped, and for
// every parent the least dropped identifier is owed; when an owed identifier becomes the
// barrel's least, the parent is expanded again and the regenerated identifiers that are
// not below it re-enter. Everything of one parent below its owed identifier is thus
// stored or delivered, and the delivery order is that of an unbounded barrel.
//
// That holds only when a pair's weight is a fixed function of the pair. The heuristics
// that number pairs as they come (fifo) or weigh them against the current goals
// (CPinGoal, GoalinCP) are not: a regenerated pair may weigh less than before and be
// skipped for good. A barrel with such a heuristic therefore keeps every identifier
// (runs unbounded).
#include "INF/Fass.h"

#include <cstring>

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "CLAS/Heuristiken.h"
#include "GOALS/Zielverwaltung.h"
#include "INF/RegelOperationen.h"
#include "INF/Tankstutzen.h"
#include "INF/Zapfhaehne.h"
#include "RUN/Parameter.h"
#include "RUN/Statistiken.h"

static constexpr WId fa_Keine = {WID_PlusUnendlich, UINT64_MAX, UINT64_MAX, UINT64_MAX};

static WId fa_Platzhalter(uint64_t parent) {
  return WId{WID_PlusUnendlich, parent, UINT64_MAX, UINT64_MAX};
}

static bool fa_GewichteFest(KlassifikationsFktT f) {
  return f != CH_Fifo && f != CPinGoal && f != GoalinCP;
}

// The fact born at the birthday, or null when there is none (yet) in this run.
static TermpaarT *fa_Faktum(uint64_t birthday) {
  if (birthday == 0) return nullptr;
  const uint64_t k = birthday - 1;
  if (k < Activa.firstIndex || k >= Activa.count || Activa.xs == nullptr) return nullptr;
  return Activa.xs[k];
}

static bool fa_Tot(uint64_t birthday) {
  const TermpaarT *f = fa_Faktum(birthday);
  return f != nullptr && f->lebendig == 0;
}

static bool fa_Gemantelt(uint64_t birthday) {
  const TermpaarT *f = fa_Faktum(birthday);
  return f != nullptr && f->IstGemantelteUngleichung != 0;
}

// A victim carries (birthday, clock of its death); every other pair has i >= j.
static bool fa_IstOpfer(const WId &w) { return w.i != 0 && w.i < w.j; }

// ---- observer array ----

FA_BeobachterT *FA_Beobachter(FassT *barrel, uint64_t birthday) {
  FA_BeobachterFeldT &f = barrel->beobachter;
  while (birthday >= f.anzahl) {
    f.bloecke = static_cast<FA_BeobachterT **>(our_realloc(
        f.bloecke, (f.anzahlBloecke + 1) * sizeof(FA_BeobachterT *), "extending ObserverArray"));
    FA_BeobachterT *block =
        static_cast<FA_BeobachterT *>(our_alloc(FA_BLOCKGROESSE * sizeof(FA_BeobachterT)));
    for (uint64_t k = 0; k < FA_BLOCKGROESSE; k++) block[k] = FA_BeobachterT{FA_KEIN_HANDLE, WId{}};
    f.bloecke[f.anzahlBloecke++] = block;
    f.anzahl += FA_BLOCKGROESSE;
  }
  return &f.bloecke[birthday / FA_BLOCKGROESSE][birthday % FA_BLOCKGROESSE];
}

static FA_BeobachterT *fa_BeobachterFallsDa(FassT *barrel, uint64_t birthday) {
  const FA_BeobachterFeldT &f = barrel->beobachter;
  if (birthday >= f.anzahl) return nullptr;
  return &f.bloecke[birthday / FA_BLOCKGROESSE][birthday % FA_BLOCKGROESSE];
}

// ---- owed identifiers ----

static void fa_PlatzhalterEinfuegen(FassT *barrel, FA_BeobachterT *e, uint64_t parent) {
  KKDH_insert(barrel->schulden, KKDHeapElementT{fa_Platzhalter(parent), &e->handle});
}

void FA_WIdMinimieren(FassT *barrel, WId y) {
  const uint64_t p = y.i;
  FA_BeobachterT *b = FA_Beobachter(barrel, p);
  if (b->handle == FA_KEIN_HANDLE) fa_PlatzhalterEinfuegen(barrel, b, p);
  const uint64_t index = b->handle;
  KKDHeapElementT *e = KKDH_getElement(barrel->schulden, index);
  if (y.weight < e->wid.weight) {
    if (e->wid.i != p) our_error("WID_MINIMIZE Vorbedingung verletzt\n");
    e->wid = y;
  } else if (y.weight == e->wid.weight) {
    if (e->wid.i > p) our_error("WID_MINIMIZE Vorbedingung verletzt\n");
    if (e->wid.i == p && y < e->wid) e->wid = y;
  }
  KKDH_heapifyElement(barrel->schulden, index);
}

// ---- main heap ----

static void fa_Platzieren(FassT *barrel, WId y) {
  if (barrel->kapazitaet != 0 && KKDH_size(barrel->haupt) >= barrel->kapazitaet) {
    KKDHeapElementT g;
    if (!KKDH_isEmpty(barrel->haupt)) {
      KKDH_getMin(barrel->haupt, &g, 1);
      if (!(y < g.wid)) {
        FA_WIdMinimieren(barrel, y);
        return;
      }
      KKDH_deleteMin(barrel->haupt, &g, 1);
      FA_WIdMinimieren(barrel, g.wid);
    }
  }
  KKDH_insert(barrel->haupt, KKDHeapElementT{y, nullptr});
}

// Takes the batch out in ascending order; `unter` and everything above it is placed,
// what lies below is skipped. Answers how many identifiers were taken out.
//
// The intake may hold a parent's pairs twice: when the other barrel re-expands that
// parent again before this one has flushed, the second batch joins the first (same
// parent, no flush). An identifier names one pair, so a repeat is dropped; placed twice
// it would be delivered twice, or, owed and stored at once, re-expanded without end.
static uint64_t fa_ZulaufVerteilen(FassT *barrel, const WId &unter) {
  uint64_t n = 0;
  KKDHeapElementT e;
  WId vorige{};
  while (!KKDH_isEmpty(barrel->zulauf)) {
    KKDH_deleteMin(barrel->zulauf, &e, 0);
    if (n++ > 0 && e.wid == vorige) continue;
    vorige = e.wid;
    if (!(e.wid < unter)) fa_Platzieren(barrel, e.wid);
  }
  return n;
}

static void fa_SchuldLoeschen(FassT *barrel, FA_BeobachterT *b) {
  KKDHeapElementT weg;
  KKDH_deleteElement(barrel->schulden, b->handle, &weg);
  b->handle = FA_KEIN_HANDLE;
}

void FA_NachexpansionEinordnen(FassT *barrel, uint64_t parent) {
  FA_BeobachterT *b = FA_Beobachter(barrel, parent);
  if (b->handle == FA_KEIN_HANDLE) fa_PlatzhalterEinfuegen(barrel, b, parent);
  const uint64_t index = b->handle;
  KKDHeapElementT *e = KKDH_getElement(barrel->schulden, index);
  WId o = e->wid;
  e->wid = fa_Platzhalter(parent);
  KKDH_heapifyElement(barrel->schulden, index);
  // An owed identifier weighed by a former classification says nothing about the new
  // weights: take everything back.
  if (barrel->umklassifiziert && o.weight != WID_PlusUnendlich) o = WId{INT64_MIN, 0, 0, 0};
  if (fa_ZulaufVerteilen(barrel, o) == 0) fa_SchuldLoeschen(barrel, b);
}

void FA_ZulaufLeeren(FassT *barrel) {
  if (KKDH_isEmpty(barrel->zulauf)) return;
  KKDHeapElementT kopf;
  KKDH_getMin(barrel->zulauf, &kopf, 0);
  const uint64_t p = kopf.wid.i;
  FA_BeobachterT *b = FA_Beobachter(barrel, p);
  if (b->handle != FA_KEIN_HANDLE) {
    FA_NachexpansionEinordnen(barrel, p);
    return;
  }
  fa_PlatzhalterEinfuegen(barrel, b, p);
  // The placeholder (or what it became) stays: a later batch of p is a repeated one.
  if (fa_ZulaufVerteilen(barrel, WId{INT64_MIN, 0, 0, 0}) == 0) fa_SchuldLoeschen(barrel, b);
}

// ---- intake ----

void FA_ZulaufEinfuegen(FassT *barrel, UTermT lhs, UTermT rhs, uint64_t i, uint64_t j,
                        uint64_t posWord) {
  if (!KKDH_isEmpty(barrel->zulauf)) {
    KKDHeapElementT kopf;
    KKDH_getMin(barrel->zulauf, &kopf, 0);
    if (kopf.wid.i != i) FA_ZulaufLeeren(barrel);
  }
  if ((i != 0 && fa_Tot(i)) || (j != 0 && fa_Tot(j))) return;
  // The sides go to the heuristic as received, wrapped ones wrapped.
  TId t{lhs, rhs, i, j, posWord, barrel->kind == 0 ? 1 : 0};
  const int64_t weight = barrel->klassifikation(&t);
  KKDH_insert(barrel->zulauf, KKDHeapElementT{WId{weight, i, j, posWord}, nullptr});
}

void FA_insertCP(TankstutzenT *neck, UTermT lhs, UTermT rhs, uint64_t i, uint64_t j,
                 uint64_t posWord) {
  FassT *barrel = neck->Fass;
  const int ziel = Z_IstGemantelteUngleichung(lhs, rhs) ? 1 : 0;
  if (ziel != barrel->kind) return;
  FA_ZulaufEinfuegen(barrel, lhs, rhs, i, j, posWord);
}

void FA_insertIROpfer(TankstutzenT *neck, TId *victim) {
  FassT *barrel = neck->Fass;
  if (victim->isCP != (barrel->kind == 0 ? 1 : 0)) return;
  const int64_t weight = barrel->klassifikation(victim);
  KKDH_insert(barrel->opfer,
              KKDHeapElementT{WId{weight, victim->i, victim->j, victim->posWord}, nullptr});
}

// ---- selection ----

int FA_Minimum(FassT *barrel, WId *out) {
  KKDHeapElementT e;
  const WId v = KKDH_getMin(barrel->opfer, &e, 0) ? e.wid : fa_Keine;
  for (;;) {
    const WId c = KKDH_getMin(barrel->haupt, &e, 0) ? e.wid : fa_Keine;
    const WId a = KKDH_getMin(barrel->schulden, &e, 0) ? e.wid : fa_Keine;
    // Ties: a victim before the main heap and before an owed identifier; an owed
    // identifier before the main heap.
    bool ausOpfern;
    if (c < a) {
      ausOpfern = !(v > c);
    } else if (a < v) {
      Stat.FassReexpansionen++;
      barrel->expandiere(a.i);
      FA_NachexpansionEinordnen(barrel, a.i);
      continue;
    } else {
      ausOpfern = true;
    }
    const WId k = ausOpfern ? v : c;
    if (k.weight == WID_PlusUnendlich) return 0;
    KKDH_deleteMin(ausOpfern ? barrel->opfer : barrel->haupt, &e, 0);
    *out = k;
    return 1;
  }
}

int FA_NaechsteWId(FassT *barrel, WId *out) {
  FA_ZulaufLeeren(barrel);
  WId w;
  for (;;) {
    if (!FA_Minimum(barrel, &w)) return 0;
    // Orphans go; a victim stays whoever killed its fact.
    if (PA_Waisenmord() && !fa_IstOpfer(w) &&
        ((w.i != 0 && fa_Tot(w.i)) || (w.j != 0 && fa_Tot(w.j))))
      continue;
    if (ZPA_BereitsSelektiertWId(&w)) continue;
    break;
  }
  FA_BeobachterT *b = FA_Beobachter(barrel, w.i);
  if (!fa_IstOpfer(w) && w > b->zuletzt) b->zuletzt = w;
  *out = w;
  return 1;
}

int FA_Selektiere(ZapfhahnT *tap, SelektierterKPT *out) {
  FassT *barrel = static_cast<FassT *>(tap->privat);
  std::memset(out, 0, sizeof *out);
  WId w;
  if (!FA_NaechsteWId(barrel, &w)) return 0;
  KPV_reconstruct(w, out, 1);
  out->wid = w;
  return 1;
}

static int fa_BereitsGeliefert(FassT *barrel, const WId &w) {
  const FA_BeobachterT *b = fa_BeobachterFallsDa(barrel, w.i);
  if (b == nullptr) return 0;
  return w < b->zuletzt ? 1 : 0;
}

// Whether the barrel could hold a pair of these parents at all.
static bool fa_Zustaendig(FassT *barrel, uint64_t i, uint64_t j) {
  if (i == 0 || (j != 0 && i < j)) return false;
  if (barrel->kind == 0) {
    if (j != 0 && fa_Gemantelt(i)) return false;
    return !fa_Gemantelt(j != 0 ? j : i);
  }
  return fa_Gemantelt(i);
}

int FA_bereitsSelektiertWId(ZapfhahnT *tap, WId *w) {
  FassT *barrel = static_cast<FassT *>(tap->privat);
  if (!fa_Zustaendig(barrel, w->i, w->j)) return 0;
  return fa_BereitsGeliefert(barrel, *w);
}

// The pair is weighed as this barrel weighs what it receives: an ordinary pair with
// isCP 1, a wrapped goal inequation with isCP 0. Pairs this barrel never receives get no
// weight at all, so no heuristic unwraps a pair that is not wrapped.
int FA_bereitsSelektiert(ZapfhahnT *tap, TId *pair) {
  FassT *barrel = static_cast<FassT *>(tap->privat);
  if (!fa_Zustaendig(barrel, pair->i, pair->j)) return 0;
  if (fa_BeobachterFallsDa(barrel, pair->i) == nullptr) return 0;
  if (barrel->kind == 1 && !Z_IstGemantelteUngleichung(pair->lhs, pair->rhs)) return 0;
  TId t = *pair;
  t.isCP = barrel->kind == 0 ? 1 : 0;
  const WId w{barrel->klassifikation(&t), pair->i, pair->j, pair->posWord};
  return fa_BereitsGeliefert(barrel, w);
}

// ---- creation ----

FassT *FA_mkFass(int kind, KlassifikationsFktT classify) {
  FassT *barrel = static_cast<FassT *>(our_alloc(sizeof(FassT)));
  barrel->kind = kind;
  barrel->schulden = KKDH_mkHeap(10, 1);
  barrel->opfer = KKDH_mkHeap(10, 1);
  barrel->kapazitaet = fa_GewichteFest(classify) ? PA_cacheSize() : 0;
  // The heap grows on demand; a huge bound should not be allocated up front.
  barrel->haupt = KKDH_mkHeap(barrel->kapazitaet < 100000 ? barrel->kapazitaet : 100000, 2);
  barrel->zulauf = KKDH_mkHeap(10, 1);
  barrel->beobachter = FA_BeobachterFeldT{nullptr, 0, 0};
  barrel->klassifikation = classify;
  barrel->umklassifiziert = 0;
  barrel->expandiere = TA_Expandiere;
  return barrel;
}

// Stored identifiers keep their weights. A bounded barrel then runs unbounded: weights of
// regenerated pairs no longer compare with the stored ones.
void FA_changeClass(FassT *barrel, KlassifikationsFktT classify) {
  if (classify != barrel->klassifikation && barrel->kapazitaet != 0) {
    barrel->kapazitaet = 0;
    barrel->umklassifiziert = 1;
  }
  if (!fa_GewichteFest(classify)) barrel->kapazitaet = 0;
  barrel->klassifikation = classify;
}

TankstutzenT *FA_mkTankstutzen(FassT *barrel) {
  TankstutzenT *neck = static_cast<TankstutzenT *>(our_alloc(sizeof(TankstutzenT)));
  neck->insertCP = FA_insertCP;
  neck->insertIROpfer = FA_insertIROpfer;
  neck->freigeben = FA_TankstutzenFreigeben;
  neck->Fass = barrel;
  return neck;
}

ZapfhahnT *FA_mkZapfhahn(FassT *barrel) {
  ZapfhahnT *tap = static_cast<ZapfhahnT *>(our_alloc(sizeof(ZapfhahnT)));
  tap->Selektiere = FA_Selektiere;
  tap->bereitsSelektiert = FA_bereitsSelektiert;
  tap->bereitsSelektiertWId = FA_bereitsSelektiertWId;
  tap->freigeben = FA_ZapfhahnFreigeben;
  tap->privat = barrel;
  return tap;
}

// Nothing of a barrel is freed.
void FA_TankstutzenFreigeben(TankstutzenT *) {}
void FA_ZapfhahnFreigeben(ZapfhahnT *) {}
