// The k-dimensional heap of twenty-word records over the owner's order: the shared
// heap core with the record's own texts.
//
// The default order reads words 1, 6, 15, 16 in dimension 0, so that with k = 1 it is
// a min-heap by those keys; dimension 1 is a second, independent order (by words 6,
// 17, 18 with "none" in word 1 on top), and the core keeps at each depth d the
// minimum of dimension d mod k of the subtree, which is sound for any strict orders.
#include "BASIC/KDHeap.h"

#include <cstdio>

#include "BASIC/Fehler.h"
#include "BASIC/KHeapKern.h"
#include "BASIC/SpeicherVerwaltung.h"

static constexpr int64_t kde_Unendlich = INT64_MAX - 10;

static inline int kde_Signed(uint64_t a, uint64_t b) {
  const int64_t x = static_cast<int64_t>(a), y = static_cast<int64_t>(b);
  return x > y ? 1 : x < y ? -1 : 0;
}
static inline int kde_Unsigned(uint64_t a, uint64_t b) { return a > b ? 1 : a < b ? -1 : 0; }

// -1, 0 or 1: a against b on words 1, 6, 15, 16.
static int kde_Vergleich0(const KDHeapElementT *a, const KDHeapElementT *b) {
  if (int c = kde_Signed(a->w[1], b->w[1])) return c;
  if (int c = kde_Unsigned(a->w[6], b->w[6])) return c;
  if (int c = kde_Unsigned(a->w[15], b->w[15])) return c;
  return kde_Signed(a->w[16], b->w[16]);
}

int KDE_greater(uint32_t dimension, const KDHeapElementT *a, const KDHeapElementT *b,
                void * /*userData*/) {
  switch (dimension) {
    case 0: return kde_Vergleich0(a, b) > 0;
    case 1: {
      if (static_cast<int64_t>(a->w[1]) == kde_Unendlich) return 1;
      if (static_cast<int64_t>(b->w[1]) == kde_Unendlich) return 0;
      int c = kde_Unsigned(a->w[6], b->w[6]);
      if (c == 0) c = kde_Unsigned(a->w[17], b->w[17]);
      if (c == 0) c = kde_Signed(a->w[18], b->w[18]);
      return c > 0;
    }
    default: return kde_Vergleich0(a, b) <= 0;
  }
}

int KDE_isInfty(uint32_t dimension, const KDHeapElementT *a) {
  switch (dimension) {
    case 0: return static_cast<int64_t>(a->w[1]) == kde_Unendlich;
    case 2: return static_cast<int64_t>(a->w[2]) == kde_Unendlich;
    default: return a->w[6] == UINT64_MAX;
  }
}

namespace {

struct kdh_Ordnung {
  using Element = KDHeapElementT;
  const KDHeapTestsT *tests;
  bool greater(uint32_t d, const Element &a, const Element &b) const {
    return tests->greater(d, &a, &b, tests->userData) != 0;
  }
  bool isInfty(uint32_t d, const Element &a) const { return tests->isInfty(d, &a) != 0; }
  static uint64_t *observer(const Element &e) { return e.observer; }
};

const KH_TexteT kdh_Texte = {
    "KDH_mkHeap: k out of sensible bounds!",
    "Implementierung fuer grosse k fehlerhaft (level_i != level(i)) -- wo wird es benutzt? wo "
    "muss es gepflegt werden?",
    "Extending KDHeap",
    "KDH_getMin: Delete on empty heap!",
    "KDH_deleteMin: Delete on empty heap!",
    "KDH_getMin: Given dimension to large!",
    "KDH_deleteMin: Given dimension to large!",
    nullptr,
    "KDH_deleteElement: Delete element with index out of range!",
    "index of offending element: %lu  heap size: %lu\n",
    "KDH_getElement: Element with index out of range!",
    "KDH_heapifyElement: Heapify element with index out of range!",
};

using kdh_Kern = KHeapKern<KDHeapT, kdh_Ordnung>;

// The order object lives as long as the core that refers to it: both are temporaries
// of one call.
#define KDH_KERN(heap) kdh_Kern(*(heap), kdh_Ordnung{&(heap)->tests}, kdh_Texte)

}  // namespace

KDHeapT *KDH_mkHeap(uint64_t capacity, uint32_t k, KDHeapTestsT tests) {
  kdh_Kern::CheckK(k, kdh_Texte);
  if (capacity < kdh_Kern::kMinCapacity) capacity = kdh_Kern::kMinCapacity;
  KDHeapT *heap = static_cast<KDHeapT *>(our_alloc(sizeof(KDHeapT)));
  heap->items = static_cast<KDHeapElementT *>(our_alloc(KH_Bytes<KDHeapElementT>(capacity)));
  heap->capacity = capacity;
  heap->size = 0;
  heap->k = k;
  heap->depth = 0;
  heap->tests = tests;
  return heap;
}

void KDH_delHeap(KDHeapT *heap) {
  our_dealloc(heap->items);
  our_dealloc(heap);
}

void KDH_clear(KDHeapT *heap) {
  heap->size = 0;
  heap->depth = 0;
}

int KDH_isEmpty(KDHeapT *heap) { return heap->size == 0; }

uint64_t KDH_size(KDHeapT *heap) { return heap->size; }

void KDH_insert(KDHeapT *heap, KDHeapElementT element) { KDH_KERN(heap).Insert(element); }

int KDH_getMin(KDHeapT *heap, KDHeapElementT *out, uint32_t dimension) {
  return KDH_KERN(heap).GetMin(out, dimension);
}

int KDH_deleteMin(KDHeapT *heap, KDHeapElementT *out, uint32_t dimension) {
  return KDH_KERN(heap).DeleteMin(out, dimension);
}

void KDH_deleteElement(KDHeapT *heap, uint64_t index, KDHeapElementT *out) {
  KDH_KERN(heap).DeleteElement(index, out);
}

KDHeapElementT *KDH_getElement(KDHeapT *heap, uint64_t index) {
  return KDH_KERN(heap).GetElement(index);
}

void KDH_heapifyElement(KDHeapT *heap, uint64_t index) { KDH_KERN(heap).HeapifyElement(index); }

void KDH_heapify(KDHeapT *heap) { KDH_KERN(heap).Heapify(); }

void KDH_Walkthrough(KDHeapT *heap, int (*callback)(KDHeapElementT *)) {
  KDH_KERN(heap).Walkthrough(callback);
}

void KDH_ToScreen(KDHeapT *heap) {
  KDH_KERN(heap).ToScreen([](uint64_t p, const KDHeapElementT &e) {
    if (e.observer != nullptr)
      std::printf("index : %lu, observer %lu :", static_cast<unsigned long>(p),
                  static_cast<unsigned long>(*e.observer));
    else
      std::printf("index : %lu, observer <null> :", static_cast<unsigned long>(p));
    std::printf("        " " <%ld, %lu, %lu, %lu>\n", static_cast<long>(e.w[1]),
                static_cast<unsigned long>(e.w[6]), static_cast<unsigned long>(e.w[15]),
                static_cast<unsigned long>(e.w[16]));
  });
}
