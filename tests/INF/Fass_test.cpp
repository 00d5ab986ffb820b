/*
 * Tests the barrel (FassT), a store of pair identifiers (WId) built from an intake heap, a main
 * heap bounded by the cacheSize capacity, an owed heap and a victims heap. When the main heap is
 * full, the greatest identifiers are dropped, and each parent i keeps in the owed heap the least
 * identifier it lost, or a placeholder of weight WID_PlusUnendlich. FA_Minimum picks the least of
 * main, owed and victim; an owed element that wins makes the barrel call expandiere, which here
 * re-offers the parent's batch. Fakten installs hand-made facts into Activa, Einstellungen sets
 * the options, and the last tests run the prover binary itself.
 */
#include "INF/Fass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Kindprozess.h"
#include "KORBASE/Termhilfen.h"
#include "CLAS/Heuristiken.h"
#include "INF/RegelOperationen.h"
#include "INF/Tankstutzen.h"
#include "INF/Zapfhaehne.h"
#include "RUN/Parameter.h"
#include "RUN/Statistiken.h"

extern const char SANITIZER_OPTIONEN[];  // the runs of the prover get the same settings

namespace {

// Weights by position word, so that tests choose the order of identifiers directly.
int64_t NachPosition(TId *t) { return static_cast<int64_t>(t->posWord) * 10; }

// A size-like weight that mixes the parents in: deterministic, with ties.
int64_t Gemischt(TId *t) {
  // The values range over 0 to 10, so ties are frequent. For example, i=2, j=1, pos=3 gives
  // (14+3+15) % 11 = 10.
  return static_cast<int64_t>((t->i * 7 + t->j * 3 + t->posWord * 5) % 11);
}

// Hand-made facts in the clock's table, birthdays 1 to n; restored afterwards.
struct Fakten {
  // records owns the fact storage and zeiger points into it. Activa refers to zeiger.data(), so
  // the destructor restores Activa before both vectors are destroyed.
  std::vector<TermpaarT> records;
  std::vector<TermpaarT *> zeiger;
  AktivaT alt;
  explicit Fakten(int n) : records(static_cast<size_t>(n)), zeiger(static_cast<size_t>(n)) {
    alt = Activa;
    for (int k = 0; k < n; k++) {
      // Zeroes each record, then marks it alive, born on day k+1 and not yet dead (-1).
      std::memset(&records[static_cast<size_t>(k)], 0, sizeof(TermpaarT));
      records[static_cast<size_t>(k)].lebendig = 1;
      records[static_cast<size_t>(k)].geburtsTag = k + 1;
      records[static_cast<size_t>(k)].todesTag = -1;
      zeiger[static_cast<size_t>(k)] = &records[static_cast<size_t>(k)];
    }
    Activa = AktivaT{zeiger.data(), static_cast<uint64_t>(n), static_cast<uint64_t>(n), 0};
  }
  ~Fakten() { Activa = alt; }
  // Birthdays count from 1, so birthday b is records[b-1].
  TermpaarT &operator[](uint64_t birthday) { return records[birthday - 1]; }
};

struct Einstellungen {
  ParameterT alt = PA_Paras;
  Einstellungen(uint64_t capacity, int waisenmord) {
    // A capacity of 0 leaves the main heap unbounded, as the tests below show.
    PA_Paras.cacheSize = capacity;
    PA_Paras.Waisenmord = waisenmord;
  }
  ~Einstellungen() { PA_Paras = alt; }
};

std::vector<WId> Inhalt(KKDHeapT *h) {
  std::vector<WId> v;
  // The heap's items are stored from index 1 to size; sorting makes the comparison independent of
  // heap layout.
  for (uint64_t p = 1; p <= h->size; p++) v.push_back(h->items[p].wid);
  std::sort(v.begin(), v.end());
  return v;
}

WId W(int64_t weight, uint64_t i, uint64_t j, uint64_t pos) { return WId{weight, i, j, pos}; }

// The fake regeneration: every parent's batch, offered to every barrel of the test as
// the intake would (routing: odd position words are critical goals).
struct Erzeugung {
  // Each parent i has its list of (j, pos) pairs, and the whole list is offered on every call.
  std::map<uint64_t, std::vector<std::pair<uint64_t, uint64_t>>> batches;  // i -> (j, pos)
  std::vector<FassT *> faesser;
  std::vector<uint64_t> aufrufe;
  void Anbieten(uint64_t i) {
    for (auto [j, pos] : batches[i])
      for (FassT *f : faesser)
        if (static_cast<int>(pos % 2) == f->kind) FA_ZulaufEinfuegen(f, nullptr, nullptr, i, j, pos);
  }
};
// The callback is a plain function that receives only the birthday, so it reaches the current
// test's state through this pointer.
Erzeugung *erzeugung = nullptr;
void Nachexpandieren(uint64_t birthday) {
  // Records each re-expansion request, then sends the parent's whole batch to every barrel again;
  // the barrels must ignore what they have already stored or delivered.
  erzeugung->aufrufe.push_back(birthday);
  erzeugung->Anbieten(birthday);
}

FassT *Fass(int kind, KlassifikationsFktT f) {
  FassT *b = FA_mkFass(kind, f);
  b->expandiere = Nachexpandieren;
  return b;
}

std::vector<WId> Leeren(FassT *b) {
  std::vector<WId> v;
  WId w;
  while (FA_NaechsteWId(b, &w)) v.push_back(w);
  return v;
}

TEST(Fass, CapacityComesFromTheOptionAndUnsteadyHeuristicsRunUnbounded) {
  Einstellungen e(5, 1);
  EXPECT_EQ(FA_mkFass(0, NachPosition)->kapazitaet, 5u);
  // FIFO and the two goal-pair heuristics get capacity 0, which means unbounded.
  EXPECT_EQ(FA_mkFass(0, CH_Fifo)->kapazitaet, 0u);
  EXPECT_EQ(FA_mkFass(1, CPinGoal)->kapazitaet, 0u);
  EXPECT_EQ(FA_mkFass(1, GoalinCP)->kapazitaet, 0u);
  FassT *b = FA_mkFass(0, NachPosition);
  // Reclassifying a bounded barrel drops the bound and sets umklassifiziert.
  FA_changeClass(b, Gemischt);
  EXPECT_EQ(b->kapazitaet, 0u);
  EXPECT_EQ(b->umklassifiziert, 1);
  EXPECT_EQ(b->klassifikation, Gemischt);
  Einstellungen unbegrenzt(0, 1);
  FassT *u = FA_mkFass(0, NachPosition);
  FA_changeClass(u, Gemischt);
  // A barrel that was unbounded from the start is not marked as reclassified.
  EXPECT_EQ(u->umklassifiziert, 0);
}

TEST(Fass, NeckAndTapCarryTheBarrelsOperations) {
  Einstellungen e(0, 1);
  FassT *b = FA_mkFass(1, NachPosition);
  TankstutzenT *n = FA_mkTankstutzen(b);
  ZapfhahnT *t = FA_mkZapfhahn(b);
  EXPECT_EQ(n->Fass, b);
  EXPECT_EQ(n->insertCP, FA_insertCP);
  EXPECT_EQ(n->insertIROpfer, FA_insertIROpfer);
  EXPECT_EQ(t->privat, b);
  EXPECT_EQ(t->Selektiere, FA_Selektiere);
  EXPECT_EQ(t->bereitsSelektiertWId, FA_bereitsSelektiertWId);
  n->freigeben(n);
  t->freigeben(t);
}

TEST(Fass, ObserverEntriesNeverMove) {
  Einstellungen e(0, 1);
  FassT *b = FA_mkFass(0, NachPosition);
  FA_BeobachterT *erster = FA_Beobachter(b, 3);
  EXPECT_EQ(erster->handle, FA_KEIN_HANDLE);
  EXPECT_EQ(erster->zuletzt, WId{});
  // The observer table starts with 256 entries and grows when a larger parent is asked for.
  EXPECT_EQ(b->beobachter.anzahl, 256u);
  FA_Beobachter(b, 5000);
  EXPECT_EQ(b->beobachter.anzahl, 5120u);
  // After growth, the entry for parent 3 is the same object, so pointers to entries stay valid.
  EXPECT_EQ(FA_Beobachter(b, 3), erster);
  EXPECT_EQ(FA_Beobachter(b, 256)->handle, FA_KEIN_HANDLE);
}

// Capacity 2, parent 1 already holds positions 1 and 2 (weights 10, 20) in the heap.
TEST(Fass, EvictionOnAFullMainHeap) {
  struct Fall {
    uint64_t pos;                // of parent 2's single pair
    std::vector<WId> haupt;      // afterwards
    std::vector<WId> schulden;   // owed elements afterwards
  };
  const Fall faelle[] = {
      // below the greatest: the greatest goes and is owed to parent 1
      {0, {W(0, 2, 1, 0), W(10, 1, 0, 1)}, {W(20, 1, 0, 2), W(WID_PlusUnendlich, 2, UINT64_MAX, UINT64_MAX)}},
      // equal weight, but parent 2 sorts above parent 1: not below, owed to its own parent
      {2, {W(10, 1, 0, 1), W(20, 1, 0, 2)}, {W(20, 2, 1, 2), W(WID_PlusUnendlich, 1, UINT64_MAX, UINT64_MAX)}},
      // above: owed to its own parent
      {3, {W(10, 1, 0, 1), W(20, 1, 0, 2)}, {W(30, 2, 1, 3), W(WID_PlusUnendlich, 1, UINT64_MAX, UINT64_MAX)}},
  };
  Fakten fakten(2);
  for (const Fall &f : faelle) {
    Einstellungen e(2, 1);
    FassT *b = FA_mkFass(0, NachPosition);
    // Both pairs wait in the intake until FA_ZulaufLeeren moves them into the main heap.
    for (uint64_t pos : {1, 2}) FA_ZulaufEinfuegen(b, nullptr, nullptr, 1, 0, pos);
    FA_ZulaufLeeren(b);
    // The main heap is full at this point, so parent 2's pair forces an eviction. In the first
    // case, weight 0 evicts (20,1,0,2), which becomes owed to parent 1, and parent 2 gets only a
    // placeholder.
    FA_ZulaufEinfuegen(b, nullptr, nullptr, 2, 1, f.pos);
    FA_ZulaufLeeren(b);
    EXPECT_EQ(Inhalt(b->haupt), f.haupt) << f.pos;
    EXPECT_EQ(Inhalt(b->schulden), f.schulden) << f.pos;
    // The handles name the owed elements.
    for (uint64_t p : {1, 2}) {
      const FA_BeobachterT *o = FA_Beobachter(b, p);
      ASSERT_NE(o->handle, FA_KEIN_HANDLE);
      // The handle is a 0-based position in the owed heap, while items count from 1, hence the +1.
      EXPECT_EQ(b->schulden->items[o->handle + 1].wid.i, p);
    }
  }
}

TEST(Fass, TheOwedIdentifierIsTheLeastDropped) {
  Einstellungen e(1, 1);
  Fakten fakten(3);
  FassT *b = FA_mkFass(0, NachPosition);
  // With capacity 1, weights 40, 20, 90 and 30 keep only 20; of the dropped 40, 90 and 30, the
  // least (30) is owed.
  for (uint64_t pos : {4, 2, 9, 3}) FA_ZulaufEinfuegen(b, nullptr, nullptr, 3, 1, pos);
  FA_ZulaufLeeren(b);
  EXPECT_EQ(Inhalt(b->haupt), (std::vector<WId>{W(20, 3, 1, 2)}));
  EXPECT_EQ(Inhalt(b->schulden), (std::vector<WId>{W(30, 3, 1, 3)}));
}

TEST(Fass, WithoutABoundNothingIsOwed) {
  Einstellungen e(0, 1);
  Fakten fakten(3);
  FassT *b = FA_mkFass(0, NachPosition);
  for (uint64_t i : {1, 2, 3})
    for (uint64_t pos = 0; pos < 50; pos++) FA_ZulaufEinfuegen(b, nullptr, nullptr, i, 1, pos);
  FA_ZulaufLeeren(b);
  // Without a bound all 150 pairs stay in the main heap, and only placeholders sit in the owed
  // heap.
  EXPECT_EQ(KKDH_size(b->haupt), 150u);
  for (const WId &w : Inhalt(b->schulden)) EXPECT_EQ(w.weight, WID_PlusUnendlich);
}

TEST(Fass, PairsOfDeadParentsAreNotTakenIn) {
  Einstellungen e(0, 1);
  Fakten fakten(3);
  fakten[2].lebendig = 0;
  FassT *b = FA_mkFass(0, NachPosition);
  // Fact 2 is dead, so (2,1) and (3,2) are refused on entry. (3,1) and (3,0) are accepted, and j 0
  // counts as no parent.
  FA_ZulaufEinfuegen(b, nullptr, nullptr, 2, 1, 1);
  FA_ZulaufEinfuegen(b, nullptr, nullptr, 3, 2, 2);
  FA_ZulaufEinfuegen(b, nullptr, nullptr, 3, 1, 3);
  FA_ZulaufEinfuegen(b, nullptr, nullptr, 3, 0, 4);
  EXPECT_EQ(Leeren(b), (std::vector<WId>{W(30, 3, 1, 3), W(40, 3, 0, 4)}));
}

// Least main c, least owed a, least victim v (0: none) -> what FA_Minimum does.
TEST(Fass, MinimumTieRules) {
  struct Fall {
    const char *name;
    std::vector<WId> haupt, schulden, opfer;
    const char *ergebnis;  // "c", "v", "expand", "leer"
  };
  const WId c = W(5, 2, 1, 7), kleiner = W(4, 2, 1, 7), groesser = W(6, 2, 1, 7);
  const Fall faelle[] = {
      {"all empty", {}, {}, {}, "leer"},
      {"main only", {c}, {}, {}, "c"},
      {"victim equal to main", {c}, {}, {W(5, 2, 1, 7)}, "v"},
      {"victim below main", {c}, {}, {kleiner}, "v"},
      {"victim above main", {c}, {}, {groesser}, "c"},
      {"owed equal to main", {c}, {W(5, 2, 1, 7)}, {}, "expand"},
      {"owed below main", {c}, {kleiner}, {}, "expand"},
      {"owed above main", {c}, {groesser}, {}, "c"},
      {"owed equal to victim", {}, {c}, {W(5, 2, 1, 7)}, "v"},
      {"owed below victim", {}, {kleiner}, {c}, "expand"},
      {"placeholder only", {}, {W(WID_PlusUnendlich, 2, UINT64_MAX, UINT64_MAX)}, {}, "leer"},
  };
  Fakten fakten(2);
  for (const Fall &f : faelle) {
    Einstellungen e(0, 1);
    Erzeugung erz;
    erzeugung = &erz;
    FassT *b = Fass(0, NachPosition);
    // Items are inserted straight into the heaps, bypassing intake and eviction, to set up each
    // tie exactly.
    for (const WId &w : f.haupt) KKDH_insert(b->haupt, KKDHeapElementT{w, nullptr});
    for (const WId &w : f.opfer) KKDH_insert(b->opfer, KKDHeapElementT{w, nullptr});
    for (const WId &w : f.schulden) {
      FA_BeobachterT *o = FA_Beobachter(b, w.i);
      // An owed element carries a pointer to its parent's observer handle, so the heap can keep
      // that handle current.
      KKDH_insert(b->schulden, KKDHeapElementT{w, &o->handle});
    }
    const uint64_t haupt = KKDH_size(b->haupt), opfer = KKDH_size(b->opfer);
    WId out{};
    const int r = FA_Minimum(b, &out);
    const std::string was = std::string(f.ergebnis);
    // The rules that follow: a victim wins ties against main and owed, an owed element wins ties
    // against main, and a placeholder alone counts as empty.
    if (was == "expand") {
      // The parent regenerates nothing: its owed element goes and the next round decides.
      ASSERT_EQ(erz.aufrufe, std::vector<uint64_t>{2}) << f.name;
      EXPECT_EQ(FA_Beobachter(b, 2)->handle, FA_KEIN_HANDLE) << f.name;
    } else {
      EXPECT_TRUE(erz.aufrufe.empty()) << f.name;
    }
    if (was == "leer") {
      EXPECT_EQ(r, 0) << f.name;
    } else if (was == "c") {
      EXPECT_EQ(r, 1) << f.name;
      EXPECT_EQ(out, f.haupt[0]) << f.name;
      EXPECT_EQ(KKDH_size(b->haupt), haupt - 1) << f.name;
    } else if (was == "v") {
      EXPECT_EQ(r, 1) << f.name;
      EXPECT_EQ(out, f.opfer[0]) << f.name;
      EXPECT_EQ(KKDH_size(b->opfer), opfer - 1) << f.name;
    }
  }
  erzeugung = nullptr;
}

TEST(Fass, ReexpansionPutsBackWhatWasDroppedAndNothingElse) {
  Einstellungen e(2, 1);
  Fakten fakten(1);
  Erzeugung erz;
  erzeugung = &erz;
  // Weights 0 to 80. With capacity 2 the main heap keeps 0 and 20 and owes 40; after delivering
  // both, the owed 40 is least and triggers a re-expansion, which keeps 40 and 60 and owes 80, and
  // then once more.
  erz.batches[1] = {{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}};
  FassT *b = Fass(0, NachPosition);
  erz.faesser = {b};
  erz.Anbieten(1);
  const uint64_t vorher = Stat.FassReexpansionen;
  EXPECT_EQ(Leeren(b), (std::vector<WId>{W(0, 1, 0, 0), W(20, 1, 0, 2), W(40, 1, 0, 4),
                                         W(60, 1, 0, 6), W(80, 1, 0, 8)}));
  // Exactly two re-expansions deliver all five identifiers, each of them once.
  EXPECT_EQ(Stat.FassReexpansionen - vorher, 2u);
  EXPECT_EQ(erz.aufrufe, (std::vector<uint64_t>{1, 1}));
  erzeugung = nullptr;
}

TEST(Fass, RepeatedBatchOfTheOtherBarrelAddsNothing) {
  Einstellungen e(1, 1);
  Fakten fakten(1);
  Erzeugung erz;
  erzeugung = &erz;
  // Even positions go to the pair barrel, odd ones to the goal barrel.
  erz.batches[1] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 6}};
  FassT *kp = Fass(0, NachPosition);
  FassT *kg = Fass(1, NachPosition);
  erz.faesser = {kp, kg};
  erz.Anbieten(1);
  WId w;
  ASSERT_TRUE(FA_NaechsteWId(kg, &w));
  EXPECT_EQ(w, W(10, 1, 0, 1));
  // The goal barrel's heap is down to nothing stored; the pair barrel re-expands twice.
  EXPECT_EQ(Leeren(kp), (std::vector<WId>{W(20, 1, 0, 2), W(40, 1, 0, 4), W(60, 1, 0, 6)}));
  EXPECT_EQ(Leeren(kg), (std::vector<WId>{W(30, 1, 0, 3)}));
  erzeugung = nullptr;
}

// The barrel against itself without a bound: random batches of several parents,
// victims, selections in between and parents dying; every bound delivers the same
// sequence, each identifier once.
TEST(Fass, EveryCapacityDeliversTheUnboundedSequence) {
  struct Lauf {
    std::vector<WId> kp, kg;
  };
  const auto laufen = [](uint64_t kapazitaet, unsigned seed, bool toeten) {
    Einstellungen e(kapazitaet, 1);
    Fakten fakten(12);
    Erzeugung erz;
    erzeugung = &erz;
    std::mt19937 zufall(seed);
    FassT *kp = Fass(0, Gemischt);
    FassT *kg = Fass(1, Gemischt);
    erz.faesser = {kp, kg};
    TankstutzenT *nkp = FA_mkTankstutzen(kp), *nkg = FA_mkTankstutzen(kg);
    Lauf lauf;
    for (uint64_t i = 1; i <= 12; i++) {
      auto &batch = erz.batches[i];
      // Each of parents 1 to 12 gets up to 8 pairs, with j from 0 to i and pos from 0 to 39.
      const int n = static_cast<int>(zufall() % 9);
      for (int k = 0; k < n; k++)
        batch.push_back({zufall() % (i + 1), zufall() % 40});
      std::sort(batch.begin(), batch.end());
      // Sorting and de-duplicating ensures that no identifier is offered twice within a batch.
      batch.erase(std::unique(batch.begin(), batch.end()), batch.end());
      erz.Anbieten(i);
      // From parent 4 on, a parent older than i dies with probability 1/4, and its victim pair
      // goes to both barrels with a random kind bit.
      if (toeten && i > 3 && zufall() % 4 == 0) {
        const uint64_t opfer = 1 + zufall() % (i - 1);
        if (fakten[opfer].lebendig) {
          fakten[opfer].lebendig = 0;
          TId t{nullptr, nullptr, opfer, i, 0, static_cast<int>(zufall() % 2)};
          FA_insertIROpfer(nkp, &t);
          FA_insertIROpfer(nkg, &t);
        }
      }
      // Between 0 and 3 selections interleave with the intake.
      const int auswahl = static_cast<int>(zufall() % 4);
      WId w;
      for (int k = 0; k < auswahl; k++) {
        if (FA_NaechsteWId(kp, &w)) lauf.kp.push_back(w);
        if (FA_NaechsteWId(kg, &w)) lauf.kg.push_back(w);
      }
    }
    for (const WId &w : Leeren(kp)) lauf.kp.push_back(w);
    for (const WId &w : Leeren(kg)) lauf.kg.push_back(w);
    erzeugung = nullptr;
    return lauf;
  };
  for (bool toeten : {false, true})
    for (unsigned seed = 1; seed <= 40; seed++) {
      // Capacity 0 is the reference; the set sizes below show that it delivers each identifier
      // only once.
      const Lauf referenz = laufen(0, seed, toeten);
      const std::set<WId> kp(referenz.kp.begin(), referenz.kp.end());
      const std::set<WId> kg(referenz.kg.begin(), referenz.kg.end());
      ASSERT_EQ(kp.size(), referenz.kp.size()) << seed;
      ASSERT_EQ(kg.size(), referenz.kg.size()) << seed;
      // Every bounded run must match the reference in order, not just as a set.
      for (uint64_t kapazitaet : {1, 2, 3, 7}) {
        const Lauf l = laufen(kapazitaet, seed, toeten);
        EXPECT_EQ(l.kp, referenz.kp) << "seed " << seed << " capacity " << kapazitaet;
        EXPECT_EQ(l.kg, referenz.kg) << "seed " << seed << " capacity " << kapazitaet;
      }
    }
}

// Without "-ocrit" the unbounded barrel delivers every stored pair, pairs of dead parents
// too; nothing dies here, so bounds must agree as well.
TEST(Fass, EveryCapacityAgreesWithoutOrphanRemoval) {
  const auto laufen = [](uint64_t kapazitaet) {
    Einstellungen e(kapazitaet, 0);
    Fakten fakten(6);
    Erzeugung erz;
    erzeugung = &erz;
    FassT *kp = Fass(0, Gemischt);
    erz.faesser = {kp};
    std::vector<WId> v;
    for (uint64_t i = 1; i <= 6; i++) {
      // j = i/2, so parent 1 pairs with j 0. Six parents with six even positions each make the 36
      // expected identifiers.
      for (uint64_t pos = 0; pos < 12; pos += 2) erz.batches[i].push_back({i / 2, pos});
      erz.Anbieten(i);
      WId w;
      // One selection per parent happens while the intake keeps arriving.
      if (FA_NaechsteWId(kp, &w)) v.push_back(w);
    }
    for (const WId &w : Leeren(kp)) v.push_back(w);
    erzeugung = nullptr;
    return v;
  };
  const std::vector<WId> referenz = laufen(0);
  EXPECT_EQ(referenz.size(), 36u);
  for (uint64_t k : {1, 2, 3, 7}) EXPECT_EQ(laufen(k), referenz) << k;
}

TEST(Fass, OrphansAreSkippedOnlyWithOrphanRemovalAndVictimsNever) {
  struct Fall {
    const char *name;
    WId w;
    bool opfer;
    bool anGeliefert, ausGeliefert;  // with "-ocrit" on, off
  };
  // Facts 2 and 4 die after the pairs are in.
  const Fall faelle[] = {
      {"dead j", W(1, 3, 2, 0), false, false, true},
      {"dead i", W(1, 4, 1, 0), false, false, true},
      {"both alive", W(1, 3, 1, 0), false, true, true},
      {"one parent alive", W(1, 3, 0, 0), false, true, true},
      {"one parent dead", W(1, 4, 0, 0), false, false, true},
      {"victim of a dead fact", W(1, 2, 5, 0), true, true, true},
      {"victim whose killer died", W(1, 1, 4, 0), true, true, true},
  };
  for (const Fall &f : faelle)
    for (int waisenmord : {1, 0}) {
      Einstellungen e(0, waisenmord);
      Fakten fakten(5);
      FassT *b = FA_mkFass(0, NachPosition);
      if (f.opfer) {
        TId t{nullptr, nullptr, f.w.i, f.w.j, f.w.posWord, 1};
        FA_insertIROpfer(FA_mkTankstutzen(b), &t);
      } else {
        // Ordinary pairs go in before facts 2 and 4 die, so the skip happens at delivery, not at
        // entry.
        FA_ZulaufEinfuegen(b, nullptr, nullptr, f.w.i, f.w.j, f.w.posWord);
      }
      fakten[2].lebendig = 0;
      fakten[4].lebendig = 0;
      WId out;
      const int r = FA_NaechsteWId(b, &out);
      // With "-ocrit" on, pairs with a dead parent are skipped; victims are delivered either way,
      // and j 0 never counts as a dead parent.
      EXPECT_EQ(r, waisenmord ? f.anGeliefert : f.ausGeliefert) << f.name << " ocrit " << waisenmord;
    }
}

TEST(Fass, VictimsAreTakenByKind) {
  Einstellungen e(0, 1);
  FassT *kp = FA_mkFass(0, NachPosition), *kg = FA_mkFass(1, NachPosition);
  TankstutzenT *nkp = FA_mkTankstutzen(kp), *nkg = FA_mkTankstutzen(kg);
  TId gewoehnlich{nullptr, nullptr, 1, 3, 0, 1}, ziel{nullptr, nullptr, 2, 3, 0, 0};
  for (TId *t : {&gewoehnlich, &ziel}) {
    // Kind bit 1 goes only to the pair barrel and bit 0 only to the goal barrel; the stored weight
    // is NachPosition of pos 0, which is 0.
    FA_insertIROpfer(nkp, t);
    FA_insertIROpfer(nkg, t);
  }
  EXPECT_EQ(Inhalt(kp->opfer), (std::vector<WId>{W(0, 1, 3, 0)}));
  EXPECT_EQ(Inhalt(kg->opfer), (std::vector<WId>{W(0, 2, 3, 0)}));
}

TEST(Fass, AlreadySelectedIsStrictAndOnlyForPairsTheBarrelHolds) {
  Einstellungen e(0, 1);
  Fakten fakten(4);
  // Fact 4 is marked as a wrapped goal inequation, so pairs touching it belong to the goal barrel.
  fakten[4].IstGemantelteUngleichung = 1;
  FassT *kp = FA_mkFass(0, NachPosition);
  FassT *kg = FA_mkFass(1, NachPosition);
  ZapfhahnT *tkp = FA_mkZapfhahn(kp), *tkg = FA_mkZapfhahn(kg);
  FA_ZulaufEinfuegen(kp, nullptr, nullptr, 3, 1, 5);
  FA_ZulaufEinfuegen(kg, nullptr, nullptr, 4, 1, 5);
  WId w;
  ASSERT_TRUE(FA_NaechsteWId(kp, &w));
  ASSERT_TRUE(FA_NaechsteWId(kg, &w));
  // The barrel remembers, per parent i, the last identifier it delivered.
  EXPECT_EQ(FA_Beobachter(kp, 3)->zuletzt, W(50, 3, 1, 5));
  struct Fall {
    const char *name;
    ZapfhahnT *tap;
    WId w;
    int antwort;
  };
  const Fall faelle[] = {
      {"last delivered itself", tkp, W(50, 3, 1, 5), 0},
      {"below it", tkp, W(40, 3, 1, 9), 1},
      {"below it by position", tkp, W(50, 3, 1, 4), 1},
      {"above it", tkp, W(60, 3, 1, 0), 0},
      {"a victim", tkp, W(0, 3, 4, 0), 0},
      {"no parent", tkp, W(0, 0, 0, 1), 0},
      {"parent not covered", tkp, W(0, 900, 1, 0), 0},
      {"pair barrel, wrapped fact i", tkp, W(0, 4, 1, 0), 0},
      {"pair barrel, wrapped fact j", tkp, W(0, 4, 4, 0), 0},
      {"goal barrel, below", tkg, W(40, 4, 1, 5), 1},
      {"goal barrel, ordinary fact i", tkg, W(0, 3, 1, 0), 0},
  };
  for (const Fall &f : faelle) {
    WId x = f.w;
    // An answer of 1 requires the identifier to lie strictly below its parent's last delivered
    // one, and the pair to be of the kind this barrel holds.
    EXPECT_EQ(FA_bereitsSelektiertWId(f.tap, &x), f.antwort) << f.name;
  }
  // The pair form weighs the pair as the barrel would: an ordinary pair with isCP 1.
  static int gesehen;
  gesehen = -1;
  FA_changeClass(kp, [](TId *t) -> int64_t {
    gesehen = t->isCP;
    return static_cast<int64_t>(t->posWord) * 10;
  });
  // The pair (3,1,4) weighs 40, which is below the last delivered 50, so it counts as already
  // selected; the weight is computed with isCP 1 although the TId says 0.
  TId t{nullptr, nullptr, 3, 1, 4, 0};
  EXPECT_EQ(FA_bereitsSelektiert(tkp, &t), 1);
  EXPECT_EQ(gesehen, 1);
  gesehen = -1;
  // Parent 4 is a wrapped fact, so the pair barrel answers 0 without weighing.
  TId keiner{nullptr, nullptr, 4, 1, 0, 0};
  EXPECT_EQ(FA_bereitsSelektiert(tkp, &keiner), 0);
  EXPECT_EQ(gesehen, -1);  // not weighed at all
}

TEST(Fass, AVictimDoesNotBecomeTheLastDelivered) {
  Einstellungen e(0, 1);
  FassT *b = FA_mkFass(0, NachPosition);
  TId t{nullptr, nullptr, 2, 7, 3, 1};
  FA_insertIROpfer(FA_mkTankstutzen(b), &t);
  WId w;
  ASSERT_TRUE(FA_NaechsteWId(b, &w));
  EXPECT_EQ(w, W(30, 2, 7, 3));
  // Delivering a victim leaves the parent's last delivered identifier unset.
  EXPECT_EQ(FA_Beobachter(b, 2)->zuletzt, WId{});
}

TEST(Fass, AReclassifiedBarrelLosesNoOwedPair) {
  Einstellungen e(1, 1);
  Fakten fakten(1);
  Erzeugung erz;
  erzeugung = &erz;
  erz.batches[1] = {{0, 2}, {0, 4}, {0, 6}};
  FassT *b = Fass(0, NachPosition);
  erz.faesser = {b};
  // With capacity 1 the main heap keeps 2, while 4 and 6 are dropped with 4 owed.
  erz.Anbieten(1);
  WId w;
  ASSERT_TRUE(FA_NaechsteWId(b, &w));
  EXPECT_EQ(w, W(20, 1, 0, 2));
  // The new weights turn the order round: 6 is now lightest.
  FA_changeClass(b, [](TId *t) -> int64_t { return 100 - static_cast<int64_t>(t->posWord); });
  std::set<uint64_t> positionen;
  while (FA_NaechsteWId(b, &w)) positionen.insert(w.posWord);
  EXPECT_TRUE(positionen.count(4));
  EXPECT_TRUE(positionen.count(6));
  erzeugung = nullptr;
}

TEST(Fass, AForeignOwedElementStopsTheProgram) {
  const KindErgebnis r = ImKindprozess([] {
    Einstellungen e(1, 1);
    FassT *b = FA_mkFass(0, NachPosition);
    // Creates an owed element for parent 3.
    FA_WIdMinimieren(b, W(50, 3, 1, 0));
    // Corrupt the element: it now claims another parent.
    b->schulden->items[FA_Beobachter(b, 3)->handle + 1].wid.i = 9;
    // The next minimization finds an owed element of another parent behind parent 3's handle and
    // stops the child with status 4 and this message.
    FA_WIdMinimieren(b, W(10, 3, 1, 0));
  });
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("WID_MINIMIZE Vorbedingung verletzt\n"), std::string::npos) << r.out;
}

}  // namespace

// ---- with the whole engine: the prover binary beside the test binary ----

#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace {

std::string ProverPfad() {
  char puffer[4096];
  // readlink does not append a terminator; the length it returns delimits the path.
  const ssize_t n = readlink("/proc/self/exe", puffer, sizeof puffer - 1);
  if (n <= 0) return "";
  std::string pfad(puffer, static_cast<size_t>(n));
  // Strips two path components. For example, /x/build/tests/Fass_test becomes
  // /x/build/KorvantheimII; on failure the result is an empty string.
  pfad = pfad.substr(0, pfad.rfind('/'));  // .../build/tests
  return pfad.substr(0, pfad.rfind('/')) + "/KorvantheimII";
}

// A specification file of this process only (tests run side by side use the same
// names), removed at the end of the test.
struct SpecDatei {
  std::string pfad;
  SpecDatei(const std::string &name, const std::string &text)
      : pfad(testing::TempDir() + name + "-" + std::to_string(getpid()) + ".spec") {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // any prover run.
    std::ofstream(pfad) << text;
  }
  ~SpecDatei() { std::remove(pfad.c_str()); }
  // The type is not copyable, so only one destructor removes the file.
  SpecDatei(const SpecDatei &) = delete;
  SpecDatei &operator=(const SpecDatei &) = delete;
};

// Standard output of a run, without the lines that may differ between equal runs:
// times, memory and the counts of generated pairs (a re-expansion generates again).
KindErgebnis ProverLauf(const std::string &argumente) {
  // The structure search of automatic mode is not part of what these runs test.
  const std::string kommando = std::string("ASAN_OPTIONS=") + SANITIZER_OPTIONEN + " " +
                               ProverPfad() + " -auto off " + argumente + " 2>/dev/null";
  KindErgebnis r;
  // Reads only standard output; standard error is discarded by the command.
  FILE *p = popen(kommando.c_str(), "r");
  // If the process cannot be started, the default result comes back unchanged.
  if (p == nullptr) return r;
  char puffer[4096];
  for (size_t n; (n = std::fread(puffer, 1, sizeof puffer, p)) > 0;) r.out.append(puffer, n);
  const int status = pclose(p);
  // Reports a normal exit by its code and a signal as 128 plus the signal number, as a shell does.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

std::string OhneSchwankendes(const std::string &text) {
  // Removes each whole line with one of these keys, together with the newline in front of it, so
  // no blank lines remain.
  static const std::regex weg("\n(CPs\\.gen|CPs\\.reexp|vsize|rss|process\\.time|wallclock\\.time)[^\n]*");
  return std::regex_replace(text, weg, "");
}

// A completion problem with three group axioms and no conclusion.
const char kGruppe[] =
    "NAME gruppe\nMODE COMPLETION\nSORTS ANY\nSIGNATURE\n  f : ANY ANY -> ANY\n"
    "  i : ANY -> ANY\n  e : -> ANY\nORDERING\n  KBO\n  f = 1, i = 0, e = 1\n  i > f > e\n"
    "VARIABLES\n  X, Y, Z : ANY\nEQUATIONS\n  f(e,X) = X\n  f(i(X),X) = e\n"
    "  f(f(X,Y),Z) = f(X,f(Y,Z))\nCONCLUSION\n";

// The same axioms plus a constant a, in proof mode with a goal to prove.
const char kGruppeBeweis[] =
    "NAME gruppebeweis\nMODE PROOF\nSORTS ANY\nSIGNATURE\n  f : ANY ANY -> ANY\n"
    "  i : ANY -> ANY\n  e : -> ANY\n  a : -> ANY\nORDERING\n  KBO\n"
    "  f = 1, i = 0, e = 1, a = 1\n  i > f > e > a\nVARIABLES\n  X, Y, Z : ANY\n"
    "EQUATIONS\n  f(e,X) = X\n  f(i(X),X) = e\n  f(f(X,Y),Z) = f(X,f(Y,Z))\n"
    "CONCLUSION\n  f(a,i(a)) = e\n";

TEST(FassZusammen, EveryCapacityGivesTheRunOfTheUnboundedBarrel) {
  for (const auto &[name, text] : {std::pair{"gruppe", kGruppe}, std::pair{"gruppebeweis", kGruppeBeweis}}) {
    const SpecDatei datei(name, text);
    const std::string &spec = datei.pfad;
    // The run with capacity 0 is the reference; bounded runs must print the same output once the
    // varying lines are removed.
    const KindErgebnis referenz = ProverLauf("-fork off -pq capacity=0 " + spec);
    ASSERT_EQ(referenz.status, 0) << referenz.out;
    for (const char *k : {"1", "2", "3", "7"}) {
      const KindErgebnis r = ProverLauf(std::string("-fork off -pq capacity=") + k + " " + spec);
      EXPECT_EQ(r.status, 0) << name << " capacity " << k;
      EXPECT_EQ(OhneSchwankendes(r.out), OhneSchwankendes(referenz.out)) << name << " capacity " << k;
    }
  }
}

// The schedule ends a completion only when every tap is empty: with the goal group
// weighing more than the pair group a plain completion still completes.
TEST(FassZusammen, CompletionEndsOnlyWhenEveryTapIsEmpty) {
  const SpecDatei datei("gruppe", kGruppe);
  const std::string &spec = datei.pfad;
  const KindErgebnis referenz = ProverLauf(spec);
  ASSERT_EQ(referenz.status, 0) << referenz.out;
  ASSERT_NE(referenz.out.find("System completed"), std::string::npos) << referenz.out;
  // Each option changes the weighting or interleaving between the goal group and the pair group;
  // each run must still end with a completed system.
  for (const char *option : {"-sue cgcp=2.1", "-sue cgcp=1.20", "-pq interleave=1.3",
                             "-cg interleave=1.1", "-pq interleave=1.1 -cg interleave=1.1"}) {
    const KindErgebnis r = ProverLauf(std::string(option) + " " + spec);
    EXPECT_EQ(r.status, 0) << option;
    EXPECT_NE(r.out.find("System completed"), std::string::npos) << option << "\n" << r.out;
  }
}

// No equation at all, or only trivial ones: the first selection finds the schedule not
// yet started and every tap empty; the run ends normally.
TEST(FassZusammen, ARunWithoutAxiomsEndsNormally) {
  const SpecDatei leer(
      "leer", "NAME leer\nMODE COMPLETION\nSORTS ANY\nSIGNATURE\n  e : -> ANY\n  d : -> ANY\nORDERING\n"
              "  KBO\n  e = 1, d = 1\n  e > d\nVARIABLES\n  X : ANY\nEQUATIONS\nCONCLUSION\n");
  const SpecDatei trivial(
      "trivial", "NAME trivial\nMODE COMPLETION\nSORTS ANY\nSIGNATURE\n  e : -> ANY\n  d : -> ANY\nORDERING\n"
                 "  KBO\n  e = 1, d = 1\n  e > d\nVARIABLES\n  X : ANY\nEQUATIONS\n  e = e\nCONCLUSION\n");
  // Each spec runs with the default settings and with two schedules.
  for (const std::string &spec : {leer.pfad, trivial.pfad})
    for (const char *option : {"", "-pq interleave=1.1", "-sue cgcp=2.1"}) {
      const KindErgebnis r = ProverLauf(std::string(option) + " " + spec);
      EXPECT_EQ(r.status, 0) << spec << " " << option << "\n" << r.out;
      EXPECT_NE(r.out.find("System completed"), std::string::npos) << spec << " " << option;
    }
}

// Without existential goals no pair is a wrapped goal inequation: the goal barrel's neck
// turns every pair away.
TEST(FassZusammen, AnOrdinaryPairGoesToThePairBarrelOnly) {
  Einstellungen e(0, 1);
  StandardSignatur();
  FassT *kp = FA_mkFass(0, NachPosition), *kg = FA_mkFass(1, NachPosition);
  TankstutzenT *nkp = FA_mkTankstutzen(kp), *nkg = FA_mkTankstutzen(kg);
  UTermT l = Term("f(x1,a)"), r = Term("g(x1)");
  // Both necks are offered the same ordinary pair; only the pair barrel's intake takes it in.
  nkp->insertCP(nkp, l, r, 0, 0, 7);
  nkg->insertCP(nkg, l, r, 0, 0, 7);
  EXPECT_EQ(KKDH_size(kp->zulauf), 1u);
  EXPECT_EQ(KKDH_size(kg->zulauf), 0u);
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
}

}  // namespace
