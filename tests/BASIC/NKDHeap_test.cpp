/*
 * Tests a k-dimensional heap of `HeapSchluessel` items through an adapter. The adapter lets the
 * generic `AllgHeapLauf` check it against a reference for k from 1 to 8. Fixed keys then check min
 * queries per dimension and the observer indices. Further tests check level-wise printing through
 * a caller-supplied printer and that every misuse ends the child process with status 4 and its
 * message.
 */
#include "BASIC/NKDHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>

#include "BASIC/AllgHeaphilfen.h"
#include "Kindprozess.h"
#include "RUN/Parameter.h"

namespace {

// Items are the test's own key records, kept at stable addresses.
struct NKDHAdapter {
  using Element = NKDHeapElementT;
  using Heap = NKDHeapT;
  // A key whose `a` equals this value counts as infinite for the heap's infinity callback.
  static constexpr int64_t kInfinite = 99;
  // A deque keeps earlier elements at their addresses on `push_back`; the heap stores pointers to
  // them.
  static inline std::deque<HeapSchluessel> items;

  static HeapSchluessel KeyOf(const Element &e) { return *static_cast<HeapSchluessel *>(e.item); }
  static void SetKey(Element &e, const HeapSchluessel &s) {
    *static_cast<HeapSchluessel *>(e.item) = s;
  }
  static bool Greater(uint32_t d, const HeapSchluessel &x, const HeapSchluessel &y) {
    return HeapTestVergleich(d, x, y) > 0;
  }
  static bool Infinite(uint32_t, const HeapSchluessel &x) { return x.a == kInfinite; }
  static inline int Userdaten = 0;
  // Also checks that the heap passes back the user-data pointer given in `Tests`.
  static int Gr(uint32_t d, const void *a, const void *b, void *data) {
    EXPECT_EQ(data, &Userdaten);
    return Greater(d, *static_cast<const HeapSchluessel *>(a),
                   *static_cast<const HeapSchluessel *>(b));
  }
  static int Inf(uint32_t d, const void *a) {
    return Infinite(d, *static_cast<const HeapSchluessel *>(a));
  }
  // Supplies the comparison, its user data and the infinity test, in that order.
  static NKDHeapTestsT Tests() { return {Gr, &Userdaten, Inf}; }

  static Heap *Make(uint32_t k) { return NKDH_mkHeap(0, k, Tests()); }
  static void Del(Heap *h) { NKDH_delHeap(h); }
  static uint64_t Size(Heap *h) { return NKDH_size(h); }
  static int IsEmpty(Heap *h) { return NKDH_isEmpty(h); }
  static uint32_t Depth(Heap *h) { return h->depth; }
  static Element *Items(Heap *h) { return h->items; }
  static const uint64_t *Observer(const Element &e) { return e.observer; }
  // Stores a copy of the key and inserts its address together with the caller's observer.
  static void Insert(Heap *h, const HeapSchluessel &s, uint64_t *observer) {
    items.push_back(s);
    NKDH_insert(h, {&items.back(), observer});
  }
  static int GetMin(Heap *h, HeapSchluessel *out, uint32_t x) {
    Element e{};
    const int r = NKDH_getMin(h, &e, x);
    *out = KeyOf(e);
    return r;
  }
  static int DeleteMin(Heap *h, HeapSchluessel *out, uint32_t x) {
    Element e{};
    const int r = NKDH_deleteMin(h, &e, x);
    *out = KeyOf(e);
    return r;
  }
  static HeapSchluessel DeleteElement(Heap *h, uint64_t index) {
    Element e{};
    NKDH_deleteElement(h, index, &e);
    return KeyOf(e);
  }
  static HeapSchluessel KeyAt(Heap *h, uint64_t index) { return KeyOf(*NKDH_getElement(h, index)); }
  static void Rekey(Heap *h, uint64_t index, const HeapSchluessel &s) {
    SetKey(*NKDH_getElement(h, index), s);
  }
  static void HeapifyElement(Heap *h, uint64_t index) { NKDH_heapifyElement(h, index); }
  static void Heapify(Heap *h) { NKDH_heapify(h); }
  static void Clear(Heap *h) { NKDH_clear(h); }
  template <class F>
  static void Walkthrough(Heap *h, F f) {
    NKDH_Walkthrough(h, f);
  }
};

// Each k runs with two seeds and a differing third argument for 2500 steps; the test stops at the
// first failure so that later runs do not bury it.
TEST(NKDHeap, AgreesWithTheReferenceForEveryK) {
  for (uint32_t k = 1; k <= 8; k++)
    for (unsigned seed : {1u, 2u}) {
      AllgHeapLauf<NKDHAdapter> lauf(k, seed * 1000 + k, seed == 1 ? 12 : 90);
      lauf.Run(2500);
      if (HasFailure()) return;
    }
}

// The printed output below shows these keys' `a` values are 5, 1, 9 and 3.
HeapSchluessel Feste[4] = {{0, 5, 0, 0}, {1, 1, 0, 0}, {2, 9, 0, 0}, {3, 3, 0, 0}};

TEST(NKDHeap, MinMaxOfFourAndTheItemsStayTheOwners) {
  NKDHeapT *h = NKDH_mkHeap(0, 2, NKDHAdapter::Tests());
  static uint64_t obs[4];
  for (int i = 0; i < 4; i++) NKDH_insert(h, {&Feste[i], &obs[i]});
  NKDHeapElementT out{};
  // With k = 2, dimension 0 yields the key with `a` 1, the smallest.
  EXPECT_EQ(NKDH_getMin(h, &out, 0), 1);
  EXPECT_EQ(out.item, &Feste[1]);
  EXPECT_EQ(out.observer, &obs[1]);
  // Dimension 1 yields the key with `a` 9, the largest.
  EXPECT_EQ(NKDH_deleteMin(h, &out, 1), 1);
  EXPECT_EQ(out.item, &Feste[2]);
  // After the deletion, each remaining observer holds a value that, plus one, indexes that item in
  // `h->items`.
  for (int i : {0, 1, 3}) EXPECT_EQ(h->items[obs[i] + 1].item, &Feste[i]);
  NKDH_delHeap(h);
}

TEST(NKDHeap, ToScreenCallsTheOwnersPrinter) {
  const KindErgebnis r = ImKindprozess([] {
    NKDHeapT *h = NKDH_mkHeap(0, 1, NKDHAdapter::Tests());
    static uint64_t obs;
    NKDH_insert(h, {&Feste[0], nullptr});
    NKDH_insert(h, {&Feste[1], &obs});
    NKDH_insert(h, {&Feste[2], nullptr});
    // For k = 1 the root holds `a` 1, with observer 0, and level 2 holds the two items without
    // observers; the printer shows `a` and the flag.
    NKDH_ToScreen(h, [](void *item, int flag) {
      std::printf(" <%ld> %d\n", static_cast<long>(static_cast<HeapSchluessel *>(item)->a), flag);
    });
    // Logging is enabled only after printing, and growing to 16 items must log a 512-byte realloc
    // tagged "Extending NKDHeap".
    PA_Paras.allocLog = 1;
    for (int n = 3; n < 16; n++) NKDH_insert(h, {&Feste[3], nullptr});
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0, r.out.find("our_realloc")),
            "level 1:\nobserver 0 : <1> 1\nlevel 2:\nobserver <null> : <5> 1\n"
            "observer <null> : <9> 1\n");
  EXPECT_NE(r.out.find("our_realloc:      512: (Extending NKDHeap)"), std::string::npos) << r.out;
}

// Global, so that the capture-free lambdas in the case table can reach it.
NKDHeapT *h;
// Builds a heap of the first three fixed keys, with no observers.
void Drei(uint32_t k) {
  h = NKDH_mkHeap(0, k, NKDHAdapter::Tests());
  for (int n = 0; n < 3; n++) NKDH_insert(h, {&Feste[n], nullptr});
}

// Each case runs in a child process, which must exit with status 4 and print its text on stdout or
// stderr.
TEST(NKDHeap, ErrorsEndTheProgramWithTheirTexts) {
  struct Fall {
    void (*aufruf)();
    const char *text;
  } cases[] = {
      {[] { NKDH_mkHeap(0, 0, NKDHAdapter::Tests()); }, "NKDH_mkHeap: k out of sensible bounds!"},
      {[] { NKDH_mkHeap(0, 9, NKDHAdapter::Tests()); },
       "NKDH: Implementierung fuer grosse k fehlerhaft (level_i != level(i)) -- wo wird es "
       "benutzt? wo muss es gepflegt werden?"},
      {[] {
         h = NKDH_mkHeap(0, 2, NKDHAdapter::Tests());
         NKDHeapElementT out;
         NKDH_getMin(h, &out, 1);
       },
       "NKDH_getMin: getmin on empty heap!"},
      {[] {
         h = NKDH_mkHeap(0, 1, NKDHAdapter::Tests());
         NKDHeapElementT out;
         NKDH_deleteMin(h, &out, 0);
       },
       "NKDH_deleteMin: Delete on empty heap!"},
      {[] {
         // With k = 2, dimension 2 is rejected.
         Drei(2);
         NKDHeapElementT out;
         NKDH_getMin(h, &out, 2);
       },
       "NKDH_getMin: Given dimension to large!"},
      {[] {
         Drei(2);
         NKDHeapElementT out;
         NKDH_deleteMin(h, &out, 3);
       },
       "NKDH_deleteMin: Given dimension to large!"},
      {[] {
         Drei(1);
         NKDHeapElementT out;
         // With three items, index 5 and index 3 fail different checks with different messages.
         NKDH_deleteElement(h, 5, &out);
       },
       "NKDH_deleteElement: 5 cannot be deleted, as not in heap (size = 3)\n"},
      {[] {
         Drei(1);
         NKDHeapElementT out;
         NKDH_deleteElement(h, 3, &out);
       },
       "NKDH_deleteElement: Delete element with index out of range!"},
      {[] {
         Drei(2);
         NKDH_getElement(h, 3);
       },
       "NKDH_getElement: Element with index out of range!"},
      {[] {
         Drei(2);
         NKDH_heapifyElement(h, 3);
       },
       "NKDH_heapifyElement: Heapify element with index out of range!"},
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(c.text);
    const KindErgebnis r = ImKindprozess(c.aufruf);
    EXPECT_EQ(r.status, 4);
    EXPECT_NE((r.out + r.err).find(c.text), std::string::npos) << r.out << r.err;
  }
}

}  // namespace
