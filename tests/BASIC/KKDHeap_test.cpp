/*
 * Tests KKDHeap, a k-dimensional heap whose elements hold a WId identifier and an optional
 * observer word that the heap keeps at the element's zero-based position. HeapOrdnung and
 * BeobachterStimmen check the two invariants directly on the one-based items array, and Tiefe
 * gives each position's depth, whose value mod k picks the dimension. The element order and
 * infinity rule come first, then fixed cases for ties, deletion and growth. Next comes a
 * parameterised random run checked against a std::multiset after every step, then heapify,
 * walkthrough and printing. Last are the calls that end the program with exit status 4 and an
 * ERROR line at the end of stdout.
 */
#include "BASIC/KKDHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Kindprozess.h"
#include "RUN/Parameter.h"

namespace {

// A weight of exactly this value makes an element infinite, whatever its other words hold.
constexpr int64_t Unendlich = INT64_MAX - 10;
// Keins is all ones; compared as unsigned it is the largest word, so a none sorts after every real
// value.
constexpr uint64_t Keins = UINT64_MAX;

// Unset identifier words are zero and the observer is null, so an element made this way is not
// tracked by position.
KKDHeapElementT E(int64_t weight, uint64_t i = 0, uint64_t j = 0, uint64_t posWord = 0,
                  uint64_t *observer = nullptr) {
  return KKDHeapElementT{WId{weight, i, j, posWord}, observer};
}

// Tiefe(p) is floor(log2 p): 1 gives 0, 2 and 3 give 1, and 8 gives 3. p must not be 0, since
// __builtin_clzll(0) is undefined.
uint32_t Tiefe(uint64_t p) { return 63u - static_cast<uint32_t>(__builtin_clzll(p)); }

// The heap order as defined: the element at depth d is not greater, in dimension d mod k,
// than any element of its subtree.
::testing::AssertionResult HeapOrdnung(const KKDHeapT *h) {
  // Each position is compared with every descendant, not just its children, because in a min-max
  // order (k = 2) only same-parity levels are ordered by parent links. The total work is the sum
  // of subtree sizes, about n log n.
  for (uint64_t p = 1; p <= h->size; p++) {
    const uint32_t dim = Tiefe(p) % h->k;
    std::vector<uint64_t> todo{2 * p, 2 * p + 1};
    while (!todo.empty()) {
      const uint64_t q = todo.back();
      todo.pop_back();
      // A child past the size is skipped and its own children are never pushed, so the walk stays
      // inside the heap.
      if (q > h->size) continue;
      // The check fails only when the ancestor is strictly greater, so equal elements at any depth
      // are allowed.
      if (KKDE_greater(dim, &h->items[p], &h->items[q]))
        return ::testing::AssertionFailure() << "position " << p << " greater than " << q
                                             << " in dimension " << dim;
      todo.push_back(2 * q);
      todo.push_back(2 * q + 1);
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult BeobachterStimmen(const KKDHeapT *h) {
  // Elements without an observer are skipped; every other observer must hold p - 1, the zero-based
  // index the KKDH_ functions take.
  for (uint64_t p = 1; p <= h->size; p++)
    if (h->items[p].observer != nullptr && *h->items[p].observer != p - 1)
      return ::testing::AssertionFailure()
             << "observer at position " << p << " holds " << *h->items[p].observer;
  return ::testing::AssertionSuccess();
}

// The weights are listed in array order, so the fixed cases can compare the exact layout after
// each operation.
std::vector<int64_t> Gewichte(const KKDHeapT *h) {
  std::vector<int64_t> w;
  for (uint64_t p = 1; p <= h->size; p++) w.push_back(h->items[p].wid.weight);
  return w;
}

// ---------------------------------------------------------------------------------
// Element order

TEST(KKDHeapOrdnung, SignedWeightThenUnsignedWords) {
  struct Fall {
    WId a, b;
    int greater0;  // KKDE_greater(0, a, b)
  };
  const Fall faelle[] = {
      {{5, 0, 0, 0}, {3, 0, 0, 0}, 1},
      {{-1, 0, 0, 0}, {1, 0, 0, 0}, 0},  // weight signed
      {{INT64_MIN, 0, 0, 0}, {INT64_MAX, 0, 0, 0}, 0},
      {{Unendlich, 0, 0, 0}, {INT64_MIN + 10, 9, 9, 9}, 1},
      {{7, Keins, 0, 0}, {7, 5, 0, 0}, 1},  // i unsigned: -1 (none) sorts last
      {{7, 5, 0, 0}, {7, Keins, 0, 0}, 0},
      {{7, 5, Keins, 0}, {7, 5, 1, 0}, 1},
      {{7, 5, 1, Keins}, {7, 5, 1, 0x1FFFFFFF}, 1},
      {{7, 5, 1, 1u << 31}, {7, 5, 1, 3}, 1},
      {{7, 4, Keins, Keins}, {7, 5, 0, 0}, 0},  // the first differing word decides
      {{7, 5, 1, 3}, {7, 5, 1, 3}, 0},          // equal is not greater
  };
  for (const Fall &f : faelle) {
    SCOPED_TRACE(::testing::Message() << f.a.weight << "," << f.a.i << "," << f.a.j << ","
                                      << f.a.posWord);
    const KKDHeapElementT a{f.a, nullptr}, b{f.b, nullptr};
    EXPECT_EQ(KKDE_greater(0, &a, &b), f.greater0);
    // Swapping the operands in dimension 1 must give the same answer, so dimension 1 is the exact
    // reverse of dimension 0.
    EXPECT_EQ(KKDE_greater(1, &b, &a), f.greater0);  // dimension 1 is the reverse
    // Equality means all identifier bytes match; KKDE_equal must agree with that in dimension 0
    // and in dimension 7 alike.
    const bool gleich = std::memcmp(&f.a, &f.b, sizeof(WId)) == 0;
    EXPECT_EQ(KKDE_equal(0, &a, &b), gleich);
    EXPECT_EQ(KKDE_equal(7, &a, &b), gleich);  // the dimension does not matter
    // With equality and one direction known, the other direction follows: b > a exactly when they
    // differ and a is not greater. This makes the order total.
    EXPECT_EQ(KKDE_greater(0, &b, &a), !gleich && !f.greater0);
    // The identifier's own order agrees.
    EXPECT_EQ(f.a > f.b, f.greater0 == 1);
    EXPECT_EQ(f.a == f.b, gleich);
  }
}

TEST(KKDHeapOrdnung, InfinityIsTheWeightAlone) {
  const KKDHeapElementT unendlich = E(Unendlich, Keins, Keins, Keins);
  const KKDHeapElementT auchUnendlich = E(Unendlich, 0, 0, 0);
  const KKDHeapElementT knapp = E(Unendlich - 1);
  const KKDHeapElementT darueber = E(Unendlich + 1);
  // Infinity is checked in both dimensions; weights just below and above Unendlich are finite.
  for (uint32_t d : {0u, 1u}) {
    EXPECT_EQ(KKDE_isInfty(d, &unendlich), 1);
    EXPECT_EQ(KKDE_isInfty(d, &auchUnendlich), 1);
    EXPECT_EQ(KKDE_isInfty(d, &knapp), 0);
    EXPECT_EQ(KKDE_isInfty(d, &darueber), 0);
  }
}

// ---------------------------------------------------------------------------------
// Fixed cases

TEST(KKDHeap, EmptyHeapAnswersZeroAndLeavesOutAlone) {
  for (uint32_t k : {1u, 2u}) {
    // A requested capacity of 0 still gives 16 slots.
    KKDHeapT *h = KKDH_mkHeap(0, k);
    EXPECT_EQ(h->capacity, 16u);
    EXPECT_EQ(KKDH_isEmpty(h), 1);
    EXPECT_EQ(KKDH_size(h), 0u);
    for (uint32_t d = 0; d < k; d++) {
      // out is pre-filled so the test can see that an empty heap leaves it untouched.
      KKDHeapElementT out = E(42, 1, 2, 3);
      EXPECT_EQ(KKDH_getMin(h, &out, d), 0);
      EXPECT_EQ(KKDH_deleteMin(h, &out, d), 0);
      EXPECT_EQ(out.wid, (WId{42, 1, 2, 3}));
    }
    EXPECT_EQ(KKDH_size(h), 0u);
    KKDH_delHeap(h);
  }
}

TEST(KKDHeap, InfiniteMinimumIsCopiedAndRemovedButAnswersZero) {
  for (uint32_t k : {1u, 2u}) {
    // The infinite element is copied out in every dimension with its observer pointer, yet the
    // call answers 0; deleteMin also removes it, taking the size from 1 to 0.
    KKDHeapT *h = KKDH_mkHeap(10, k);
    uint64_t beob = 99;
    KKDH_insert(h, E(Unendlich, 3, Keins, Keins, &beob));
    KKDHeapElementT out{};
    for (uint32_t d = 0; d < k; d++) {
      EXPECT_EQ(KKDH_getMin(h, &out, d), 0);
      EXPECT_EQ(out.wid, (WId{Unendlich, 3, Keins, Keins}));
      EXPECT_EQ(out.observer, &beob);
    }
    EXPECT_EQ(KKDH_size(h), 1u);
    out = E(0);
    EXPECT_EQ(KKDH_deleteMin(h, &out, 0), 0);
    EXPECT_EQ(out.wid.weight, Unendlich);
    EXPECT_EQ(KKDH_size(h), 0u);

    // Below a finite element the infinite one does not count.
    KKDH_insert(h, E(Unendlich));
    KKDH_insert(h, E(4));
    // With a finite element present, dimension 0 answers 1 and returns 4, since the infinite one
    // is greater.
    EXPECT_EQ(KKDH_getMin(h, &out, 0), 1);
    EXPECT_EQ(out.wid.weight, 4);
    if (k == 2) {
      // In dimension 1 the greatest element comes first; it is infinite, so it is removed and
      // returned with 0, and then 4 follows with 1.
      EXPECT_EQ(KKDH_deleteMin(h, &out, 1), 0);  // the greatest is infinite
      EXPECT_EQ(out.wid.weight, Unendlich);
      EXPECT_EQ(KKDH_deleteMin(h, &out, 1), 1);
      EXPECT_EQ(out.wid.weight, 4);
    }
    KKDH_delHeap(h);
  }
}

TEST(KKDHeap, MinMaxOfFourWithObservers) {
  // k = 2 gives a min-max heap: depth 0 holds the minimum in dimension 0, and depth 1 holds the
  // maxima of their subtrees in dimension 1.
  KKDHeapT *h = KKDH_mkHeap(0, 2);
  uint64_t beob[4];
  const int64_t werte[4] = {5, 1, 9, 3};
  for (int n = 0; n < 4; n++) {
    KKDH_insert(h, E(werte[n], 0, 0, 0, &beob[n]));
    // Both invariants are checked after each insertion, not only at the end.
    EXPECT_TRUE(BeobachterStimmen(h));
    EXPECT_TRUE(HeapOrdnung(h));
  }
  // 1 at the root, the maxima of depth 1 at 2 and 3, 3 below 5.
  EXPECT_EQ(Gewichte(h), (std::vector<int64_t>{1, 5, 9, 3}));
  // The observers record where each weight ended up: 5 at index 1, 1 at index 0, 9 at index 2 and
  // 3 at index 3.
  EXPECT_EQ(beob[0], 1u);
  EXPECT_EQ(beob[1], 0u);
  EXPECT_EQ(beob[2], 2u);
  EXPECT_EQ(beob[3], 3u);
  EXPECT_EQ(h->depth, 2u);
  KKDHeapElementT out{};
  EXPECT_EQ(KKDH_getMin(h, &out, 0), 1);
  EXPECT_EQ(out.wid.weight, 1);
  EXPECT_EQ(KKDH_getMin(h, &out, 1), 1);
  EXPECT_EQ(out.wid.weight, 9);
  EXPECT_EQ(out.observer, &beob[2]);

  // Taking the maximum 9 from index 2 leaves three elements, so the depth drops from 2 to 1.
  EXPECT_EQ(KKDH_deleteMin(h, &out, 1), 1);
  EXPECT_EQ(out.wid.weight, 9);
  EXPECT_TRUE(BeobachterStimmen(h));
  EXPECT_TRUE(HeapOrdnung(h));
  EXPECT_EQ(Gewichte(h), (std::vector<int64_t>{1, 5, 3}));
  EXPECT_EQ(h->depth, 1u);
  // Removing the root 1 moves 3 up to index 0, and 5 stays at index 1; the observers follow.
  EXPECT_EQ(KKDH_deleteMin(h, &out, 0), 1);
  EXPECT_EQ(out.wid.weight, 1);
  EXPECT_EQ(Gewichte(h), (std::vector<int64_t>{3, 5}));
  EXPECT_EQ(beob[3], 0u);
  EXPECT_EQ(beob[0], 1u);
  KKDH_delHeap(h);
}

// Equal identifiers are told apart by their observers: which one a search returns is
// fixed by the scan order.
TEST(KKDHeap, TiesKeepTheEarlierPosition) {
  // The four observer words are reused across the blocks below, and each insertion overwrites the
  // one it is given.
  uint64_t a, b, c, d;
  {
    // k = 2: positions 2 and 3 both hold the greatest identifier; position 2 wins.
    KKDHeapT *h = KKDH_mkHeap(0, 2);
    KKDH_insert(h, E(1, 0, 0, 0, &a));
    KKDH_insert(h, E(7, 0, 0, 0, &b));
    KKDH_insert(h, E(7, 0, 0, 0, &c));
    // b sits at position 2 and c at position 3, that is zero-based indices 1 and 2.
    EXPECT_EQ(b, 1u);
    EXPECT_EQ(c, 2u);
    KKDHeapElementT out{};
    EXPECT_EQ(KKDH_getMin(h, &out, 1), 1);
    EXPECT_EQ(out.observer, &b);
    KKDH_delHeap(h);
  }
  {
    // All equal: the root stays the candidate in either dimension.
    KKDHeapT *h = KKDH_mkHeap(0, 2);
    // With three equal weights the root keeps the first insertion, and both dimensions return it.
    for (uint64_t *w : {&a, &b, &c}) KKDH_insert(h, E(4, 0, 0, 0, w));
    EXPECT_EQ(a, 0u);
    KKDHeapElementT out{};
    EXPECT_EQ(KKDH_getMin(h, &out, 1), 1);
    EXPECT_EQ(out.observer, &a);
    EXPECT_EQ(KKDH_getMin(h, &out, 0), 1);
    EXPECT_EQ(out.observer, &a);
    KKDH_delHeap(h);
  }
  {
    // k = 2, trickling down: of two equal least grandchildren the left one moves up.
    // 1 9 9 5 5 7 -> remove 1: 7 goes to the root, 5 at position 4 takes its place.
    KKDHeapT *h = KKDH_mkHeap(0, 2);
    uint64_t w[6];
    const int64_t werte[6] = {1, 9, 9, 5, 5, 7};
    for (int n = 0; n < 6; n++) KKDH_insert(h, E(werte[n], 0, 0, 0, &w[n]));
    EXPECT_EQ(Gewichte(h), (std::vector<int64_t>{1, 9, 9, 5, 5, 7}));
    KKDHeapElementT out{};
    EXPECT_EQ(KKDH_deleteMin(h, &out, 0), 1);
    EXPECT_EQ(out.observer, &w[0]);
    // After removal the array reads 5 9 9 7 5: the 5 from index 3 became the root, the 7 filled
    // index 3, and the second 5 stayed at index 4.
    EXPECT_EQ(Gewichte(h), (std::vector<int64_t>{5, 9, 9, 7, 5}));
    EXPECT_EQ(w[3], 0u);
    EXPECT_EQ(w[4], 4u);
    EXPECT_EQ(w[5], 3u);
    KKDH_delHeap(h);
  }
  {
    // k = 1: an equal parent stays above a new element, and on sifting down the left
    // of two equal children moves up.
    KKDHeapT *h = KKDH_mkHeap(0, 1);
    // k = 1 is a plain binary min-heap in dimension 0.
    KKDH_insert(h, E(1, 0, 0, 0, &a));
    KKDH_insert(h, E(5, 0, 0, 0, &b));
    KKDH_insert(h, E(5, 0, 0, 0, &c));
    KKDH_insert(h, E(9, 0, 0, 0, &d));
    EXPECT_EQ(Gewichte(h), (std::vector<int64_t>{1, 5, 5, 9}));
    KKDHeapElementT out{};
    EXPECT_EQ(KKDH_deleteMin(h, &out, 0), 1);
    EXPECT_EQ(out.observer, &a);
    // The root's last element 9 replaced it and sifted down past the left 5, which moved to index
    // 0.
    EXPECT_EQ(b, 0u);  // the left child
    EXPECT_EQ(c, 2u);
    EXPECT_EQ(d, 1u);
    uint64_t e;
    KKDH_insert(h, E(5, 0, 0, 0, &e));
    EXPECT_EQ(e, 1u);  // 9 moves down, the equal root stays
    EXPECT_EQ(d, 3u);
    EXPECT_EQ(b, 0u);
    KKDH_delHeap(h);
  }
}

TEST(KKDHeap, DeleteAndRekeyThroughObservers) {
  for (uint32_t k : {1u, 2u}) {
    SCOPED_TRACE(k);
    KKDHeapT *h = KKDH_mkHeap(0, k);
    uint64_t beob[10];
    // Weights 0 to 90 with i equal to n, so each identifier is unique and its observer can be
    // looked up by n.
    for (int n = 0; n < 10; n++) KKDH_insert(h, E(n * 10, n, 0, 0, &beob[n]));
    KKDHeapElementT out{};
    // The observer gives the current index of the element with weight 40, however far it has
    // moved.
    KKDH_deleteElement(h, beob[4], &out);
    EXPECT_EQ(out.wid, (WId{40, 4, 0, 0}));
    // isInHeap compares the whole identifier: (50, 5, 0, 1) differs from the stored (50, 5, 0, 0)
    // in posWord, so it is not found.
    EXPECT_EQ(KKDH_isInHeap(h, E(40, 4)), 0);
    EXPECT_EQ(KKDH_isInHeap(h, E(50, 5)), 1);
    EXPECT_EQ(KKDH_isInHeap(h, E(50, 5, 0, 1)), 0);
    EXPECT_TRUE(HeapOrdnung(h));
    EXPECT_TRUE(BeobachterStimmen(h));

    // Re-key the greatest below everything, and the least above everything.
    KKDH_getElement(h, beob[9])->wid.weight = -5;
    // After a weight is changed through getElement, heapifyElement must move the element up (-5
    // becomes the minimum) or down (500 becomes the maximum).
    KKDH_heapifyElement(h, beob[9]);
    KKDH_getElement(h, beob[0])->wid.weight = 500;
    KKDH_heapifyElement(h, beob[0]);
    EXPECT_TRUE(HeapOrdnung(h));
    EXPECT_TRUE(BeobachterStimmen(h));
    EXPECT_EQ(KKDH_getMin(h, &out, 0), 1);
    EXPECT_EQ(out.observer, &beob[9]);
    if (k == 2) {
      EXPECT_EQ(KKDH_getMin(h, &out, 1), 1);
      EXPECT_EQ(out.observer, &beob[0]);
    }
    // clear empties the heap and resets depth to 0; getMin then answers 0.
    KKDH_clear(h);
    EXPECT_EQ(KKDH_isEmpty(h), 1);
    EXPECT_EQ(h->depth, 0u);
    EXPECT_EQ(KKDH_getMin(h, &out, 0), 0);
    KKDH_delHeap(h);
  }
}

// ---------------------------------------------------------------------------------
// Growth

TEST(KKDHeap, GrowthDoublesThenAddsAQuarter) {
  struct Fall {
    uint64_t anfang;
    uint64_t einfuegungen;
    uint64_t kapazitaet;
  };
  // Capacity must stay above the size, so growth comes on the insertion that would fill it: 15 fit
  // in 16, the 16th doubles to 32. Up to 131071 the capacity doubles; from 131072 it adds a
  // quarter: 131072 → 163840 → 204800.
  const Fall faelle[] = {
      {0, 15, 16},  {0, 16, 32},  {5, 16, 32},  {16, 31, 32}, {16, 32, 64},
      {100, 99, 100}, {100, 100, 200},
      {131071, 131070, 131071}, {131071, 131071, 262142},  // 131071 still doubles
      {131072, 131071, 131072}, {131072, 131072, 163840},  // from 131072 a quarter more
      {131072, 163840, 204800},
  };
  for (const Fall &f : faelle) {
    SCOPED_TRACE(::testing::Message() << f.anfang << " + " << f.einfuegungen);
    // The requested start capacity is used as given when non-zero: 5 stays 5 until it fills, then
    // reaches 32 after 16 insertions.
    KKDHeapT *h = KKDH_mkHeap(f.anfang, 1);
    // Descending, so that every insertion sifts to the root.
    for (uint64_t n = 0; n < f.einfuegungen; n++)
      KKDH_insert(h, E(static_cast<int64_t>(f.einfuegungen - n)));
    EXPECT_EQ(h->capacity, f.kapazitaet);
    EXPECT_EQ(h->size, f.einfuegungen);
    // The last insertion has weight 1 and must reach the root, which proves every insertion was
    // sifted correctly across the reallocations.
    EXPECT_EQ(h->items[1].wid.weight, 1);
    // The observer of the last inserted element must be null, showing that the final slot was
    // written after the last growth.
    EXPECT_EQ(h->items[f.einfuegungen].observer, nullptr);  // the last slot was written
    KKDH_delHeap(h);
  }
}

TEST(KKDHeap, GrowthFromTheSixteenthInsertionIsLogged) {
  const KindErgebnis r = ImKindprozess([] {
    // With allocation logging on, the heap's reallocations are printed, and the markers fix when
    // each happens.
    PA_Paras.allocLog = 1;
    KKDHeapT *h = KKDH_mkHeap(0, 2);
    for (int n = 0; n < 15; n++) KKDH_insert(h, E(n));
    std::printf("-- 15\n");
    KKDH_insert(h, E(15));
    std::printf("-- 16\n");
    for (int n = 16; n < 32; n++) KKDH_insert(h, E(n));
  });
  EXPECT_EQ(r.status, 0);
  const size_t vor = r.out.find("-- 15\n"), nach = r.out.find("-- 16\n");
  ASSERT_NE(nach, std::string::npos) << r.out;
  // The first realloc line must be the 1280 one, so no other reallocation is logged earlier.
  EXPECT_EQ(r.out.find("our_realloc:"), r.out.find("our_realloc:     1280: (Extending KKDHeap)"));
  // That line falls between the two markers: the 16th insertion, not the 15th, triggers growth.
  EXPECT_GT(r.out.find("our_realloc:     1280: (Extending KKDHeap)"), vor) << r.out;
  EXPECT_LT(r.out.find("our_realloc:     1280: (Extending KKDHeap)"), nach) << r.out;
  EXPECT_NE(r.out.find("our_realloc:     2560: (Extending KKDHeap)"), std::string::npos) << r.out;
  // record and 16 slots
  EXPECT_NE(r.out.find("our_alloc:      640 ("), std::string::npos) << r.out;
}

// ---------------------------------------------------------------------------------
// Randomised comparison with a multiset

struct Verlauf {
  uint32_t k;
  unsigned seed;
  int schritte;
  // Above this size removals become more likely than insertions, so the heap drifts around it.
  uint64_t hoechstens;  // the heap size stays around this
};

// gtest calls this to print a parameter in test output and failure messages.
void PrintTo(const Verlauf &v, std::ostream *os) {
  *os << "k " << v.k << ", seed " << v.seed << ", " << v.schritte << " steps, size about "
      << v.hoechstens;
}

class KKDHeapZufall : public ::testing::TestWithParam<Verlauf> {};

TEST_P(KKDHeapZufall, AgreesWithAMultisetAfterEveryOperation) {
  const Verlauf v = GetParam();
  std::mt19937_64 rng(v.seed);
  KKDHeapT *h = KKDH_mkHeap(0, v.k);
  // The multiset orders WId the same way as dimension 0, so begin() is the expected minimum and
  // rbegin() the expected dimension-1 maximum; duplicates are kept.
  std::multiset<WId> referenz;

  // Observer words live at fixed addresses; an element without an observer is tracked
  // by the reference alone.
  constexpr int Plaetze = 4096;
  // The observer words need stable addresses, because the heap holds pointers to them; a fixed
  // array of 4096 never moves.
  std::unique_ptr<uint64_t[]> beob(new uint64_t[Plaetze]);
  std::vector<int> frei, belegt;
  // Filled in descending order, so back() hands out slot 0 first.
  for (int n = Plaetze - 1; n >= 0; n--) frei.push_back(n);
  // schluessel holds the identifier currently stored under each slot's observer, so austragen can
  // check that a removed element is the one its observer tracked.
  std::vector<WId> schluessel(Plaetze);

  // Small ranges, so that equal identifiers and equal weights occur often.
  auto zufallsId = [&]() {
    // Weights range from -20 to 20, i from 0 to 3, j and posWord from 0 to 2; three draws in
    // twenty replace a word with infinity, none or the smallest weight to reach those edge cases.
    WId w{static_cast<int64_t>(rng() % 41) - 20, rng() % 4, rng() % 3, rng() % 3};
    switch (rng() % 20) {
      case 0: w.weight = Unendlich; break;
      case 1: w.i = Keins; break;
      case 2: w.weight = INT64_MIN; break;
      default: break;
    }
    return w;
  };
  auto austragen = [&](const KKDHeapElementT &out) {
    if (out.observer == nullptr) return;
    // The slot is recovered from the observer's offset in beob; it must be occupied and its
    // recorded identifier must match the removed element.
    const int platz = static_cast<int>(out.observer - beob.get());
    auto it = std::find(belegt.begin(), belegt.end(), platz);
    ASSERT_NE(it, belegt.end());
    EXPECT_EQ(schluessel[platz], out.wid);
    *it = belegt.back();
    belegt.pop_back();
    frei.push_back(platz);
  };
  auto pruefen = [&]() {
    ASSERT_EQ(h->size, referenz.size());
    // The depth must be Tiefe(size), the depth of the last position, and 0 for an empty heap.
    ASSERT_EQ(h->depth, h->size == 0 ? 0u : Tiefe(h->size));
    // The capacity must stay strictly above the size after every step, which matches the growth
    // rule checked earlier.
    ASSERT_GT(h->capacity, h->size);
    std::vector<WId> inhalt;
    for (uint64_t p = 1; p <= h->size; p++) inhalt.push_back(h->items[p].wid);
    std::sort(inhalt.begin(), inhalt.end());
    // Sorting the array and comparing it with the multiset shows the heap holds exactly the
    // reference's elements, duplicates included.
    ASSERT_TRUE(std::equal(inhalt.begin(), inhalt.end(), referenz.begin(), referenz.end()));
    ASSERT_TRUE(HeapOrdnung(h));
    ASSERT_TRUE(BeobachterStimmen(h));
    for (int platz : belegt) {
      ASSERT_LT(beob[platz], h->size);
      // From the other side, every occupied slot's observer must point at an in-range position
      // whose element refers back to that same slot.
      ASSERT_EQ(h->items[beob[platz] + 1].observer, &beob[platz]);
    }
    if (h->size == 0) return;
    KKDHeapElementT out{};
    // getMin answers 1 only when the minimum is finite; the copied identifier must equal the
    // reference's smallest either way.
    EXPECT_EQ(KKDH_getMin(h, &out, 0), referenz.begin()->weight != Unendlich);
    EXPECT_EQ(out.wid, *referenz.begin());
    if (v.k == 2) {
      EXPECT_EQ(KKDH_getMin(h, &out, 1), referenz.rbegin()->weight != Unendlich);
      EXPECT_EQ(out.wid, *referenz.rbegin());
    }
  };

  for (int schritt = 0; schritt < v.schritte; schritt++) {
    SCOPED_TRACE(schritt);
    // Insertions outweigh removals below the target size and the other way above it.
    const unsigned wurf = rng() % 100;
    const bool wachsen = h->size < v.hoechstens ? wurf < 55 : wurf < 35;
    // An empty heap always inserts, since every removal below needs an element.
    if (wachsen || h->size == 0) {
      KKDHeapElementT e{zufallsId(), nullptr};
      // About three in four new elements get an observer while free slots remain; the rest are
      // tracked by the reference alone.
      if (rng() % 4 != 0 && !frei.empty()) {
        const int platz = frei.back();
        frei.pop_back();
        belegt.push_back(platz);
        schluessel[platz] = e.wid;
        e.observer = &beob[platz];
      }
      KKDH_insert(h, e);
      referenz.insert(e.wid);
    } else {
      const unsigned art = rng() % 4;
      KKDHeapElementT out{};
      // deleteMin also stands in for removal by observer when no element has one; the dimension is
      // drawn below k.
      if (art == 0 || (art == 2 && belegt.empty())) {
        const uint32_t d = static_cast<uint32_t>(rng() % v.k);
        const WId erwartet = d == 0 ? *referenz.begin() : *referenz.rbegin();
        EXPECT_EQ(KKDH_deleteMin(h, &out, d), erwartet.weight != Unendlich);
        EXPECT_EQ(out.wid, erwartet);
        // erase(find(...)) removes one copy; erase by value would drop every equal identifier.
        referenz.erase(referenz.find(erwartet));
        austragen(out);
      } else if (art == 1) {
        // By a position that may hold an element without an observer.
        const uint64_t index = rng() % h->size;
        const WId erwartet = h->items[index + 1].wid;
        KKDH_deleteElement(h, index, &out);
        EXPECT_EQ(out.wid, erwartet);
        referenz.erase(referenz.find(erwartet));
        austragen(out);
      } else if (art == 2) {
        const int platz = belegt[rng() % belegt.size()];
        // Removing by the observer's current value must return the element that owns that very
        // observer.
        KKDH_deleteElement(h, beob[platz], &out);
        EXPECT_EQ(out.observer, &beob[platz]);
        referenz.erase(referenz.find(out.wid));
        austragen(out);
      } else {
        // Re-key, through the observer when there is one.
        const uint64_t index =
            belegt.empty() || rng() % 3 == 0 ? rng() % h->size : beob[belegt[rng() % belegt.size()]];
        KKDHeapElementT *el = KKDH_getElement(h, index);
        // The old identifier leaves the reference before the new one enters, so duplicates stay
        // counted correctly.
        referenz.erase(referenz.find(el->wid));
        el->wid = zufallsId();
        referenz.insert(el->wid);
        // The slot's recorded identifier is updated so that a later austragen matches the new key.
        if (el->observer != nullptr) schluessel[el->observer - beob.get()] = el->wid;
        KKDH_heapifyElement(h, index);
      }
    }
    // Every invariant and both extremes are checked after each single operation.
    pruefen();
    // After the first failure the run stops, because later steps would only repeat errors caused
    // by the corrupted state.
    if (HasFatalFailure() || HasFailure()) break;
  }
  // Draining in either dimension gives the reference in order.
  while (h->size > 0) {
    // The final drain draws a random dimension each time, so in k = 2 minimum and maximum removals
    // interleave.
    const uint32_t d = static_cast<uint32_t>(rng() % v.k);
    KKDHeapElementT out{};
    KKDH_deleteMin(h, &out, d);
    const WId erwartet = d == 0 ? *referenz.begin() : *referenz.rbegin();
    ASSERT_EQ(out.wid, erwartet);
    referenz.erase(referenz.find(erwartet));
    ASSERT_TRUE(HeapOrdnung(h));
    ASSERT_TRUE(BeobachterStimmen(h));
  }
  KKDH_delHeap(h);
}

// Six runs cover k = 1 and 2 at target sizes 5, 40 and 300; the name generator gives names such as
// k2_seed3.
INSTANTIATE_TEST_SUITE_P(, KKDHeapZufall,
                         ::testing::Values(Verlauf{1, 1, 6000, 40}, Verlauf{1, 2, 6000, 300},
                                           Verlauf{2, 3, 6000, 40}, Verlauf{2, 4, 6000, 300},
                                           Verlauf{2, 5, 3000, 5}, Verlauf{1, 6, 3000, 5}),
                         [](const ::testing::TestParamInfo<Verlauf> &info) {
                           return "k" + std::to_string(info.param.k) + "_seed" +
                                  std::to_string(info.param.seed);
                         });

// Many elements without the per-step check: order of delivery in both dimensions.
TEST(KKDHeap, LargeHeapsDeliverInOrder) {
  for (uint32_t k : {1u, 2u}) {
    SCOPED_TRACE(k);
    std::mt19937_64 rng(k);
    KKDHeapT *h = KKDH_mkHeap(0, k);
    std::multiset<WId> referenz;
    for (int n = 0; n < 50000; n++) {
      // posWord takes a full 64-bit random value, and i and j range wider than in the random run,
      // so most identifiers differ.
      const WId w{static_cast<int64_t>(rng() % 1000) - 500, rng() % 100, rng() % 100, rng()};
      KKDH_insert(h, KKDHeapElementT{w, nullptr});
      referenz.insert(w);
    }
    ASSERT_TRUE(HeapOrdnung(h));
    KKDHeapElementT out{};
    for (int n = 0; n < 50000; n++) {
      // With k = 2 the removals alternate between minimum (even n) and maximum (odd n); with k = 1
      // they take the minimum only.
      const uint32_t d = k == 2 ? n % 2 : 0;
      ASSERT_EQ(KKDH_deleteMin(h, &out, d), 1);
      // std::prev(end()) is the greatest element and matches a dimension-1 removal.
      const auto it = d == 0 ? referenz.begin() : std::prev(referenz.end());
      ASSERT_EQ(out.wid, *it);
      referenz.erase(it);
    }
    EXPECT_EQ(h->size, 0u);
    KKDH_delHeap(h);
  }
}

// ---------------------------------------------------------------------------------
// Rebuilding and walking

TEST(KKDHeap, HeapifyRestoresAScrambledArray) {
  for (uint32_t k : {1u, 2u}) {
    SCOPED_TRACE(k);
    std::mt19937_64 rng(10 + k);
    KKDHeapT *h = KKDH_mkHeap(0, k);
    std::vector<uint64_t> beob(200);
    for (int n = 0; n < 200; n++) KKDH_insert(h, E(static_cast<int64_t>(rng() % 50), 0, 0, 0, &beob[n]));
    // Weights are rewritten directly in the array, breaking the order but not the observers, since
    // no element moves.
    for (uint64_t p = 1; p <= h->size; p++) h->items[p].wid.weight = static_cast<int64_t>(rng() % 50);
    // heapify must restore the order over the whole array and move each observer along with its
    // element.
    KKDH_heapify(h);
    EXPECT_TRUE(HeapOrdnung(h));
    EXPECT_TRUE(BeobachterStimmen(h));
    KKDH_delHeap(h);
  }
}

// Weights 1..n, visited in array order: multiples of 3 are removed, multiples of 5 made
// negative, and the walk stops at 40.
int Besuch(KKDHeapElementT *e) {
  // The return codes follow the model below: 2 stops the walk, 3 removes the element, 1 reports a
  // change (here 5 becomes -5), and 0 leaves it alone.
  const int64_t w = e->wid.weight;
  if (w == 40) return 2;
  if (w > 0 && w % 3 == 0) return 3;
  if (w > 0 && w % 5 == 0) {
    e->wid.weight = -w;
    return 1;
  }
  return 0;
}

TEST(KKDHeap, WalkthroughChangesRemovesAndStops) {
  for (uint32_t k : {1u, 2u}) {
    SCOPED_TRACE(k);
    KKDHeapT *h = KKDH_mkHeap(0, k);
    std::vector<uint64_t> beob(60);
    std::mt19937_64 rng(20 + k);
    std::vector<int64_t> gewichte(60);
    for (int n = 0; n < 60; n++) gewichte[n] = n + 1;
    std::shuffle(gewichte.begin(), gewichte.end(), rng);
    for (int n = 0; n < 60; n++) KKDH_insert(h, E(gewichte[n], 0, 0, 0, &beob[n]));

    // The same walk over a copy of the array.
    std::vector<int64_t> modell;
    for (uint64_t p = 1; p <= h->size; p++) modell.push_back(h->items[p].wid.weight);
    // In the model a removal moves the last element into position p without advancing, so that
    // element is visited next, and a stop leaves the rest unvisited.
    for (size_t p = 0; p < modell.size();) {
      KKDHeapElementT e = E(modell[p]);
      const int antwort = Besuch(&e);
      modell[p] = e.wid.weight;
      if (antwort == 2) break;
      if (antwort == 3) {
        modell[p] = modell.back();
        modell.pop_back();
        continue;
      }
      p++;
    }

    // Only the multiset of weights is compared, because the heap may reorder elements to restore
    // its order after changes and removals.
    KKDH_Walkthrough(h, Besuch);
    std::multiset<int64_t> erwartet(modell.begin(), modell.end());
    std::vector<int64_t> ist = Gewichte(h);
    EXPECT_EQ(std::multiset<int64_t>(ist.begin(), ist.end()), erwartet);
    EXPECT_EQ(h->depth, Tiefe(h->size));
    EXPECT_TRUE(HeapOrdnung(h));
    EXPECT_TRUE(BeobachterStimmen(h));

    // Nothing changed: the array stays as it is.
    KKDH_Walkthrough(h, [](KKDHeapElementT *) { return 0; });
    EXPECT_EQ(Gewichte(h), ist);
    KKDH_delHeap(h);
  }
}

TEST(KKDHeap, ToScreenPrintsLevelByLevel) {
  const KindErgebnis r = ImKindprozess([] {
    KKDHeapT *h = KKDH_mkHeap(0, 1);
    // An empty heap prints nothing; the expected output starts at the first element.
    KKDH_ToScreen(h);  // an empty heap has no levels
    static uint64_t beob[2];
    KKDH_insert(h, E(-3, 0, 0, 2, &beob[0]));           // axiom
    KKDH_insert(h, E(1, 5, 3, 0x80000004, &beob[1]));   // member
    KKDH_insert(h, E(2, 3, 5, 0));                      // IRO
    KKDH_insert(h, E(4, 7, Keins, Keins));              // set
    KKDH_insert(h, E(5, 7, 0, 1));                      // sonderbar
    KKDH_insert(h, E(6, 0, 1, 0));                      // sonderbar: lemma shape
    KKDH_insert(h, E(7, 0, 0, 0));                      // sonderbar
    // The output shows that j is printed as a 32-bit value (Keins as 4294967295) while posWord is
    // printed in full.
    KKDH_insert(h, E(Unendlich, 7, Keins, 5));          // word 3 not all ones: IRO
    KKDH_ToScreen(h);
  });
  // The output is compared whole, so it covers each level header, index, observer value, label and
  // identifier.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "level 1:\n"
            "index : 1, observer 0 : axiom   <-3, 0, 0, 2>\n"
            "level 2:\n"
            "index : 2, observer 1 : member  <1, 5, 3, 2147483652>\n"
            "index : 3, observer <null> : IRO     <2, 3, 5, 0>\n"
            "level 3:\n"
            "index : 4, observer <null> : set     <4, 7, 4294967295, 18446744073709551615>\n"
            "index : 5, observer <null> : sonderbar  <5, 7, 0, 1>\n"
            "index : 6, observer <null> : sonderbar  <6, 0, 1, 0>\n"
            "index : 7, observer <null> : sonderbar  <7, 0, 0, 0>\n"
            "level 4:\n"
            "index : 8, observer <null> : IRO     <9223372036854775797, 7, 4294967295, 5>\n");
}

// ---------------------------------------------------------------------------------
// Exits

KKDHeapT *h;

// A heap of three elements.
void fuellen(uint32_t k) {
  // Three elements with weights 0, 1 and 2: valid indices are 0 to 2, and the dimension is checked
  // against k.
  h = KKDH_mkHeap(0, k);
  for (int n = 0; n < 3; n++) KKDH_insert(h, E(n));
}

TEST(KKDHeap, ErrorsEndTheProgramWithTheirTexts) {
  struct Fall {
    const char *name;
    void (*aufruf)();
    const char *text;
    // When set, zeile is the exact stdout text before "\nProblem"; when null, nothing may be
    // printed before it.
    const char *zeile;  // printed before the summary, or null
  };
  // Any k from 9 to 50 gets the message for large k, while 0 and 51 are out of bounds.
  const Fall faelle[] = {
      {"k 0", [] { KKDH_mkHeap(16, 0); }, "KKDH_mkHeap: k out of sensible bounds!", nullptr},
      {"k 51", [] { KKDH_mkHeap(16, 51); }, "KKDH_mkHeap: k out of sensible bounds!", nullptr},
      {"k 9", [] { KKDH_mkHeap(16, 9); },
       "Implementierung fuer grosse k fehlerhaft (level_i != level(i)) -- wo wird es benutzt? "
       "wo muss es gepflegt werden?",
       nullptr},
      {"k 50", [] { KKDH_mkHeap(16, 50); },
       "Implementierung fuer grosse k fehlerhaft (level_i != level(i)) -- wo wird es benutzt? "
       "wo muss es gepflegt werden?",
       nullptr},
      {"getMin dimension 1 of k 1",
       [] {
         fuellen(1);
         KKDHeapElementT out;
         KKDH_getMin(h, &out, 1);
       },
       "KKDH_getMin: Given dimension to large!", nullptr},
      {"getMin on an empty heap, dimension 2 of k 2",
       [] {
         h = KKDH_mkHeap(0, 2);
         KKDHeapElementT out;
         // The dimension is checked before the heap is found empty, so this ends the program
         // rather than answering 0.
         KKDH_getMin(h, &out, 2);
       },
       "KKDH_getMin: Given dimension to large!", nullptr},
      {"deleteMin dimension 2 of k 2",
       [] {
         fuellen(2);
         KKDHeapElementT out;
         KKDH_deleteMin(h, &out, 2);
       },
       "KKDH_deleteMin: Given dimension to large!", nullptr},
      {"getElement at the size",
       [] {
         fuellen(2);
         // Index 3 equals the size of 3, so it is the first out of range; the offending index and
         // the size are printed before the summary.
         KKDH_getElement(h, 3);
       },
       "KKDH_getElement: Element with index out of range!",
       "index of offending element: 3  heap size: 3\n"},
      {"deleteElement at the size",
       [] {
         fuellen(1);
         KKDHeapElementT out;
         KKDH_deleteElement(h, 3, &out);
       },
       "KKDH_deleteElement: Delete element with index out of range!", nullptr},
      {"deleteElement of an empty heap",
       [] {
         h = KKDH_mkHeap(0, 1);
         KKDHeapElementT out;
         // On an empty heap even index 0 is out of range.
         KKDH_deleteElement(h, 0, &out);
       },
       "KKDH_deleteElement: Delete element with index out of range!", nullptr},
      {"heapifyElement beyond the size",
       [] {
         fuellen(2);
         KKDH_heapifyElement(h, UINT64_MAX);
       },
       "KKDH_heapifyElement: Heapify element with index out of range!", nullptr},
      {"greater in dimension 2",
       [] {
         const KKDHeapElementT a = E(1), b = E(2);
         // Dimensions above 1 end the program in both KKDE_greater and KKDE_isInfty, which print
         // the same text.
         KKDE_greater(2, &a, &b);
       },
       "KissKDHeapElements: KKDE_greater: dimension > 1 not implemented", nullptr},
      {"isInfty in dimension 2",
       [] {
         const KKDHeapElementT a = E(1);
         KKDE_isInfty(2, &a);
       },
       "KissKDHeapElements: KKDE_greater: dimension > 1 not implemented", nullptr},
      // k = 3 is accepted, but the first comparison in dimension 2 (depth 2, reached by
      // the eighth insertion) ends the program.
      {"k 3 at depth 2",
       [] {
         h = KKDH_mkHeap(0, 3);
         for (int n = 0; n < 7; n++) KKDH_insert(h, E(n));
         // The marker shows that the first seven insertions with k = 3 pass and that only the
         // eighth ends the program.
         std::printf("seven\n");
         KKDH_insert(h, E(7));
       },
       "KissKDHeapElements: KKDE_greater: dimension > 1 not implemented", "seven\n"},
  };
  for (const Fall &f : faelle) {
    SCOPED_TRACE(f.name);
    const KindErgebnis r = ImKindprozess(f.aufruf);
    EXPECT_EQ(r.status, 4);
    // The error line must be the very end of stdout, with two newlines before ERROR and a blank
    // before the closing newline.
    const std::string ende = std::string("\n\n ERROR: ") + f.text + " \n";
    ASSERT_GE(r.out.size(), ende.size()) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - ende.size()), ende) << r.out;
    // If "\nProblem" is missing, find gives npos and substr keeps the whole output, ERROR line
    // included, so the comparison fails; each case therefore also requires that line.
    const std::string vorher = r.out.substr(0, r.out.find("\nProblem"));
    EXPECT_EQ(vorher, f.zeile != nullptr ? f.zeile : "") << r.out;
  }
}

}  // namespace
