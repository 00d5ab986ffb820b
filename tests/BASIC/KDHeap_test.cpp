/*
 * Tests the k-dimensional heap KDHeap, whose elements carry a word array and an optional observer.
 * Two adapter structs connect it to the shared randomised run AllgHeapLauf. KDHEigen orders the
 * heap through caller-supplied compare and infinity functions plus a user-data pointer.
 * KDHStandard uses the library's default order KDE_greater and KDE_isInfty. A word-by-word table
 * pins down that default order for each dimension. Fixed cases check the min/max results with
 * observers, ToScreen printing with growth logging, and the error texts and exit status 4 of calls
 * that end the program, each run through ImKindprozess.
 */
#include "BASIC/KDHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "BASIC/AllgHeaphilfen.h"
#include "Kindprozess.h"
#include "RUN/Parameter.h"

namespace {

// Word 1 equal to this value counts as infinite in dimension 0 for KDE_isInfty; one less does not.
constexpr int64_t Unendlich = INT64_MAX - 10;
// All ones in a word; in dimension 1 (and 3, 7) word 6 with this value makes KDE_isInfty answer 1.
constexpr uint64_t Alle = UINT64_MAX;

// ---- adapters for the random run ----

// Keys a, b, c in words 1, 6, 15 (the id in word 0), ordered by the test's own order.
struct KDHEigen {
  using Element = KDHeapElementT;
  using Heap = KDHeapT;
  // A key whose a equals 99 is infinite in every dimension under this adapter's Infinite.
  static constexpr int64_t kInfinite = 99;

  // The id goes into word 0 and the keys into words 1, 6 and 15 through SetKey, so KeyOf can
  // recover all four.
  static KDHeapElementT Aus(const HeapSchluessel &s, uint64_t *observer = nullptr) {
    KDHeapElementT e{};
    e.w[0] = static_cast<uint64_t>(s.id);
    SetKey(e, s);
    e.observer = observer;
    return e;
  }
  static void SetKey(KDHeapElementT &e, const HeapSchluessel &s) {
    e.w[1] = static_cast<uint64_t>(s.a);
    e.w[6] = static_cast<uint64_t>(s.b);
    e.w[15] = static_cast<uint64_t>(s.c);
  }
  static HeapSchluessel KeyOf(const KDHeapElementT &e) {
    return {static_cast<int64_t>(e.w[0]), static_cast<int64_t>(e.w[1]),
            static_cast<int64_t>(e.w[6]), static_cast<int64_t>(e.w[15])};
  }
  // Greater means the test's reference comparison HeapTestVergleich returns a positive value for
  // dimension d.
  static bool Greater(uint32_t d, const HeapSchluessel &x, const HeapSchluessel &y) {
    return HeapTestVergleich(d, x, y) > 0;
  }
  static bool Infinite(uint32_t, const HeapSchluessel &x) { return x.a == kInfinite; }
  // The heap hands its user-data pointer through to every comparison; the EXPECT checks that it is
  // the &Userdaten given in Tests().
  static int Gr(uint32_t d, const KDHeapElementT *a, const KDHeapElementT *b, void *data) {
    EXPECT_EQ(data, &Userdaten);
    return Greater(d, KeyOf(*a), KeyOf(*b));
  }
  static int Inf(uint32_t d, const KDHeapElementT *a) { return Infinite(d, KeyOf(*a)); }
  static inline int Userdaten = 0;
  // The three members are, in order, the greater-test, its user data and the infinity test, the
  // layout KDH_mkHeap receives.
  static KDHeapTestsT Tests() { return {Gr, &Userdaten, Inf}; }

  static Heap *Make(uint32_t k) { return KDH_mkHeap(0, k, Tests()); }
  static void Del(Heap *h) { KDH_delHeap(h); }
  static uint64_t Size(Heap *h) { return KDH_size(h); }
  static int IsEmpty(Heap *h) { return KDH_isEmpty(h); }
  static uint32_t Depth(Heap *h) { return h->depth; }
  static Element *Items(Heap *h) { return h->items; }
  static const uint64_t *Observer(const Element &e) { return e.observer; }
  static void Insert(Heap *h, const HeapSchluessel &s, uint64_t *observer) {
    KDH_insert(h, Aus(s, observer));
  }
  // KeyOf reads e even when KDH_getMin returns 0; e starts zeroed, so a result that copies nothing
  // gives an all-zero key.
  static int GetMin(Heap *h, HeapSchluessel *out, uint32_t x) {
    Element e{};
    const int r = KDH_getMin(h, &e, x);
    *out = KeyOf(e);
    return r;
  }
  static int DeleteMin(Heap *h, HeapSchluessel *out, uint32_t x) {
    Element e{};
    const int r = KDH_deleteMin(h, &e, x);
    *out = KeyOf(e);
    return r;
  }
  static HeapSchluessel DeleteElement(Heap *h, uint64_t index) {
    Element e{};
    KDH_deleteElement(h, index, &e);
    return KeyOf(e);
  }
  static HeapSchluessel KeyAt(Heap *h, uint64_t index) { return KeyOf(*KDH_getElement(h, index)); }
  static void Rekey(Heap *h, uint64_t index, const HeapSchluessel &s) {
    SetKey(*KDH_getElement(h, index), s);
  }
  static void HeapifyElement(Heap *h, uint64_t index) { KDH_heapifyElement(h, index); }
  static void Heapify(Heap *h) { KDH_heapify(h); }
  static void Clear(Heap *h) { KDH_clear(h); }
  template <class F>
  static void Walkthrough(Heap *h, F f) {
    KDH_Walkthrough(h, f);
  }
};

// The default order, on keys spread over all the words it reads (word 1 never
// "none", whose dimension-1 rule would make two such elements greater than each
// other).
struct KDHStandard : KDHEigen {
  static constexpr int64_t kInfinite = 100;
  // Words 16 to 18 derive from a and c so that dimension 1 reads b, c and -a; for a=5, b=1, c=2
  // the words 1, 6, 15, 16, 17, 18 hold 5, 1, 2, 3, 2, -5.
  static void SetKey(KDHeapElementT &e, const HeapSchluessel &s) {
    e.w[1] = static_cast<uint64_t>(s.a);
    e.w[6] = static_cast<uint64_t>(s.b);
    e.w[15] = static_cast<uint64_t>(s.c);
    e.w[16] = static_cast<uint64_t>(s.a - s.c);
    e.w[17] = static_cast<uint64_t>(s.c);
    e.w[18] = static_cast<uint64_t>(-s.a);
  }
  // Redeclared because a static call inside KDHEigen::Aus binds to KDHEigen::SetKey; for the same
  // reason Insert and Rekey are repeated so that they reach this SetKey.
  static KDHeapElementT Aus(const HeapSchluessel &s, uint64_t *observer = nullptr) {
    KDHeapElementT e{};
    e.w[0] = static_cast<uint64_t>(s.id);
    SetKey(e, s);
    e.observer = observer;
    return e;
  }
  static bool Greater(uint32_t d, const HeapSchluessel &x, const HeapSchluessel &y) {
    // The reference order builds both elements through this struct's Aus and asks KDE_greater
    // itself, so the heap and the reference cannot disagree on the rule.
    const KDHeapElementT a = Aus(x), b = Aus(y);
    return KDE_greater(d, &a, &b);
  }
  static bool Infinite(uint32_t d, const HeapSchluessel &x) {
    const KDHeapElementT a = Aus(x);
    return KDE_isInfty(d, &a);
  }
  // The default functions take no user data, so null is passed.
  static Heap *Make(uint32_t k) { return KDH_mkHeap(0, k, {KDE_greater, nullptr, KDE_isInfty}); }
  static void Insert(Heap *h, const HeapSchluessel &s, uint64_t *observer) {
    KDH_insert(h, Aus(s, observer));
  }
  static void Rekey(Heap *h, uint64_t index, const HeapSchluessel &s) {
    SetKey(*KDH_getElement(h, index), s);
  }
  template <class F>
  static void Walkthrough(Heap *h, F f) {
    KDH_Walkthrough(h, f);
  }
};

// Every k from 1 to 8 is run with two seeds; the return after the first failure keeps one broken
// case from flooding the report.
TEST(KDHeap, OwnerOrderAgreesWithTheReferenceForEveryK) {
  for (uint32_t k = 1; k <= 8; k++)
    for (unsigned seed : {1u, 2u}) {
      AllgHeapLauf<KDHEigen> lauf(k, seed * 100 + k, seed == 1 ? 12 : 90);
      lauf.Run(2500);
      if (HasFailure()) return;
    }
}

// Only k = 1 and 2 run with the default order, matching the KDHStandard rule above that keeps word
// 1 away from the dimension-1 none value.
TEST(KDHeap, DefaultOrderAgreesWithTheReference) {
  for (uint32_t k = 1; k <= 2; k++) {
    AllgHeapLauf<KDHStandard> lauf(k, 77 + k, 60);
    lauf.Run(3000);
    if (HasFailure()) return;
  }
}

// ---- the default order, word by word ----

KDHeapElementT W(std::initializer_list<std::pair<int, uint64_t>> words) {
  // Every word not listed stays zero, so each table row shows only the words that decide it.
  KDHeapElementT e{};
  for (const auto &[i, v] : words) e.w[i] = v;
  return e;
}

TEST(KDHeap, DefaultOrderTable) {
  // m1 is -1 in the signed words and the largest value in the unsigned ones; the rows below use it
  // to tell the two kinds apart.
  const uint64_t m1 = static_cast<uint64_t>(-1), inf = static_cast<uint64_t>(Unendlich);
  struct Fall {
    const char *was;
    uint32_t d;
    KDHeapElementT a, b;
    int greater;
  } cases[] = {
      {"word 1 first", 0, W({{1, 2}, {6, 0}}), W({{1, 1}, {6, 9}}), 1},
      {"word 1 signed", 0, W({{1, m1}}), W({{1, 1}}), 0},
      {"then word 6", 0, W({{1, 3}, {6, 5}}), W({{1, 3}, {6, 4}}), 1},
      {"word 6 unsigned", 0, W({{6, m1}}), W({{6, 1}}), 1},
      {"then word 15 unsigned", 0, W({{15, m1}}), W({{15, 7}}), 1},
      {"then word 16 signed", 0, W({{16, m1}}), W({{16, 7}}), 0},
      {"word 16 decides last", 0, W({{16, 8}}), W({{16, 7}}), 1},
      {"other words are not read", 0, W({{0, 9}, {2, 9}, {17, 9}}), W({}), 0},
      {"equal is not greater", 0, W({{1, 4}, {6, 4}}), W({{1, 4}, {6, 4}}), 0},
      {"dim 1: none in word 1 on top", 1, W({{1, inf}}), W({{6, 9}}), 1},
      {"dim 1: none below none is still greater", 1, W({{1, inf}}), W({{1, inf}}), 1},
      {"dim 1: against none never greater", 1, W({{6, 9}}), W({{1, inf}}), 0},
      {"dim 1: word 6 unsigned", 1, W({{6, m1}}), W({{6, 3}}), 1},
      {"dim 1: then word 17 unsigned", 1, W({{17, m1}}), W({{17, 3}}), 1},
      {"dim 1: then word 18 signed", 1, W({{18, m1}}), W({{18, 3}}), 0},
      {"dim 1: word 1 otherwise ignored", 1, W({{1, 9}}), W({{1, 1}}), 0},
      {"dim 1: equal", 1, W({{6, 2}}), W({{6, 2}}), 0},
      {"dim 2: reverse", 2, W({{1, 1}}), W({{1, 2}}), 1},
      {"dim 2: reverse (2)", 2, W({{1, 2}}), W({{1, 1}}), 0},
      {"dim 2: equal counts as greater", 2, W({{1, 2}, {6, 3}}), W({{1, 2}, {6, 3}}), 1},
      {"dim 5: as dim 2", 5, W({{16, m1}}), W({{16, 0}}), 1},
  };
  // The expected values fix the default order: dimension 0 reads words 1 (signed), 6, 15
  // (unsigned), 16 (signed); dimension 1 puts none in word 1 on top, then reads 6, 17 (unsigned),
  // 18 (signed); dimension 2 and up reverse dimension 0 and count equal as greater.
  for (const Fall &c : cases) {
    EXPECT_EQ(KDE_greater(c.d, &c.a, &c.b), c.greater) << c.was;
  }
  struct Unend {
    uint32_t d;
    KDHeapElementT a;
    int inf;
  } infs[] = {
      {0, W({{1, inf}}), 1}, {0, W({{6, Alle}}), 0}, {0, W({{1, inf - 1}}), 0},
      {1, W({{6, Alle}}), 1}, {1, W({{1, inf}}), 0}, {2, W({{2, inf}}), 1},
      {2, W({{6, Alle}}), 0}, {3, W({{6, Alle}}), 1}, {3, W({{2, inf}}), 0},
      {7, W({{6, Alle}}), 1},
  };
  // Infinity is judged per dimension: word 1 in dimension 0, word 6 all ones in dimensions 1, 3
  // and 7, and word 2 in dimension 2.
  for (const Unend &c : infs) EXPECT_EQ(KDE_isInfty(c.d, &c.a), c.inf) << c.d;
}

// ---- small fixed cases, printing and exits ----

TEST(KDHeap, MinMaxOfFourWithObservers) {
  // With k = 2 the minimum comes from dimension 0 and the maximum from dimension 1.
  KDHeapT *h = KDH_mkHeap(0, 2, KDHEigen::Tests());
  static uint64_t obs[4];
  const int64_t keys[] = {5, 1, 9, 3};
  for (int i = 0; i < 4; i++) KDH_insert(h, KDHEigen::Aus({i, keys[i], 0, 0}, &obs[i]));
  KDHeapElementT out{};
  EXPECT_EQ(KDH_getMin(h, &out, 0), 1);
  EXPECT_EQ(out.w[1], 1u);
  EXPECT_EQ(KDH_getMin(h, &out, 1), 1);
  EXPECT_EQ(out.w[1], 9u);
  // Each observer word holds its element's zero-based position, while items is indexed from 1,
  // hence the +1.
  for (int i = 0; i < 4; i++) EXPECT_EQ(h->items[obs[i] + 1].w[0], static_cast<uint64_t>(i));
  KDH_delHeap(h);
}

TEST(KDHeap, ToScreenAndGrowth) {
  const KindErgebnis r = ImKindprozess([] {
    KDHeapT *h = KDH_mkHeap(0, 1, {KDE_greater, nullptr, KDE_isInfty});
    static uint64_t obs;
    // The printout shows word 1 as signed (-4) and word 15 as unsigned (18446744073709551615), and
    // prints the observer's current value rather than the pointer.
    KDH_insert(h, W({{1, static_cast<uint64_t>(-4)}, {6, 7}, {15, 8}, {16, 9}}));
    KDHeapElementT e = W({{1, 2}, {6, 3}, {15, Alle}, {16, 1}});
    e.observer = &obs;
    KDH_insert(h, e);
    KDH_ToScreen(h);
    // Logging is switched on only after the printout, so the realloc lines follow it and the
    // comparison below can cut the output at the first "our_realloc".
    PA_Paras.allocLog = 1;
    for (int n = 2; n < 16; n++) KDH_insert(h, W({{1, static_cast<uint64_t>(n)}}));
  });
  // The run must end normally with status 0, and the extension must appear in the log once logging
  // is on.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0, r.out.find("our_realloc")),
            "level 1:\n"
            "index : 1, observer <null> :         <-4, 7, 8, 9>\n"
            "level 2:\n"
            "index : 2, observer 1 :         <2, 3, 18446744073709551615, 1>\n");
  EXPECT_NE(r.out.find("our_realloc:     5120: (Extending KDHeap)"), std::string::npos) << r.out;
}

// A global heap lets the capture-free lambdas below, which must convert to plain function
// pointers, reach the heap that Drei builds.
KDHeapT *h;
// Three elements with word 1 equal to 0, 1 and 2, so valid indices are 0 to 2 and index 3 is the
// first out of range.
void Drei(uint32_t k) {
  h = KDH_mkHeap(0, k, {KDE_greater, nullptr, KDE_isInfty});
  for (uint64_t n = 0; n < 3; n++) KDH_insert(h, W({{1, n}}));
}

// k must lie within bounds (0 and 51 fail), and k = 9 fails with a separate message.
TEST(KDHeap, ErrorsEndTheProgramWithTheirTexts) {
  struct Fall {
    void (*aufruf)();
    const char *text;
  } cases[] = {
      {[] { KDH_mkHeap(0, 0, {KDE_greater, nullptr, KDE_isInfty}); },
       "KDH_mkHeap: k out of sensible bounds!"},
      {[] { KDH_mkHeap(0, 51, {KDE_greater, nullptr, KDE_isInfty}); },
       "KDH_mkHeap: k out of sensible bounds!"},
      {[] { KDH_mkHeap(0, 9, {KDE_greater, nullptr, KDE_isInfty}); },
       "Implementierung fuer grosse k fehlerhaft (level_i != level(i)) -- wo wird es benutzt? "
       "wo muss es gepflegt werden?"},
      {[] {
         h = KDH_mkHeap(0, 2, {KDE_greater, nullptr, KDE_isInfty});
         KDHeapElementT out;
         KDH_getMin(h, &out, 0);
       },
       "KDH_getMin: Delete on empty heap!"},
      {[] {
         h = KDH_mkHeap(0, 1, {KDE_greater, nullptr, KDE_isInfty});
         KDHeapElementT out;
         KDH_deleteMin(h, &out, 0);
       },
       "KDH_deleteMin: Delete on empty heap!"},
      {[] {
         Drei(2);
         KDHeapElementT out;
         // With k = 2 the dimensions are 0 and 1, so 2 is one past the last.
         KDH_getMin(h, &out, 2);
       },
       "KDH_getMin: Given dimension to large!"},
      {[] {
         Drei(1);
         KDHeapElementT out;
         KDH_deleteMin(h, &out, 1);
       },
       "KDH_deleteMin: Given dimension to large!"},
      {[] {
         Drei(1);
         KDHeapElementT out;
         KDH_deleteElement(h, 3, &out);
       },
       "KDH_deleteElement: Delete element with index out of range!"},
      {[] {
         Drei(2);
         KDH_getElement(h, 3);
       },
       "KDH_getElement: Element with index out of range!"},
      {[] {
         Drei(2);
         KDH_heapifyElement(h, 7);
       },
       "KDH_heapifyElement: Heapify element with index out of range!"},
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(c.text);
    const KindErgebnis r = ImKindprozess(c.aufruf);
    EXPECT_EQ(r.status, 4);
    // The text may go to stdout or stderr, so both streams are searched together.
    EXPECT_NE((r.out + r.err).find(c.text), std::string::npos) << r.out << r.err;
  }
}

}  // namespace
