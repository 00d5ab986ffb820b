// The critical-pair heap: the shared k-dimensional heap core over identifiers.
//
// Dimension 0 orders identifiers lexicographically (weight signed, i, j and the
// position word unsigned); dimension 1 is the reverse, so with k = 2 the greatest
// identifier is found at the root or at one of the two positions of depth 1.
#include "BASIC/KKDHeap.h"

#include <cstdio>

#include "BASIC/Fehler.h"
#include "BASIC/KHeapKern.h"
#include "BASIC/SpeicherVerwaltung.h"

// Shared message for every dimension above 1, which the identifier order does not define.
static const char kkde_Dimension[] =
    "KissKDHeapElements: KKDE_greater: dimension > 1 not implemented";

// The two orders come from the one comparison with its arguments swapped, so what is greatest in
// dimension 0 is least in dimension 1.
int KKDE_greater(uint32_t dimension, const KKDHeapElementT *a, const KKDHeapElementT *b) {
  if (dimension == 0) return WId_Groesser(a->wid, b->wid);
  if (dimension == 1) return WId_Groesser(b->wid, a->wid);
  our_error(kkde_Dimension);
}

// The dimension is ignored because two identifiers that are equal in one order are equal in its
// reverse as well.
int KKDE_equal(uint32_t /*dimension*/, const KKDHeapElementT *a, const KKDHeapElementT *b) {
  return WId_Gleich(a->wid, b->wid);
}

// The infinity test reads only the weight field, so it gives the same answer in dimension 0 and
// dimension 1.
int KKDE_isInfty(uint32_t dimension, const KKDHeapElementT *a) {
  if (dimension > 1) our_error(kkde_Dimension);
  return a->wid.weight == WID_PlusUnendlich;
}

namespace {

// Adapter that gives the shared heap core its comparisons over elements passed by reference, each
// forwarding to the pointer-based element functions above.
struct kkdh_Ordnung {
  using Element = KKDHeapElementT;
  bool greater(uint32_t d, const Element &a, const Element &b) const {
    return KKDE_greater(d, &a, &b);
  }
  bool isInfty(uint32_t d, const Element &a) const { return KKDE_isInfty(d, &a); }
  // Equality always uses dimension 0, which is enough because KKDE_equal does not look at the
  // dimension.
  bool equal(const Element &a, const Element &b) const { return KKDE_equal(0, &a, &b); }
  static uint64_t *observer(const Element &e) { return e.observer; }
};

// One shared constant order object serves every heap, because the identifier order needs no data
// of its own.
const kkdh_Ordnung kkdh_ordnung{};

// The null entries stand where the item heap has texts for an empty heap and for deleting an
// element that is not in the heap.
const KH_TexteT kkdh_Texte = {
    "KKDH_mkHeap: k out of sensible bounds!",
    "Implementierung fuer grosse k fehlerhaft (level_i != level(i)) -- wo wird es benutzt? wo "
    "muss es gepflegt werden?",
    "Extending KKDHeap",
    nullptr,
    nullptr,
    "KKDH_getMin: Given dimension to large!",
    "KKDH_deleteMin: Given dimension to large!",
    nullptr,
    "KKDH_deleteElement: Delete element with index out of range!",
    "index of offending element: %lu  heap size: %lu\n",
    "KKDH_getElement: Element with index out of range!",
    "KKDH_heapifyElement: Heapify element with index out of range!",
};

using kkdh_Kern = KHeapKern<KKDHeapT, kkdh_Ordnung>;

// A fresh core is built around the heap on each call, so all heap state lives in KKDHeapT and none
// stays in the core between calls.
inline kkdh_Kern kkdh_K(KKDHeapT *heap) { return kkdh_Kern(*heap, kkdh_ordnung, kkdh_Texte); }

}  // namespace

// k is checked before anything is allocated, and a small capacity is raised to the core's minimum.
KKDHeapT *KKDH_mkHeap(uint64_t capacity, uint32_t k) {
  kkdh_Kern::CheckK(k, kkdh_Texte);
  if (capacity < kkdh_Kern::kMinCapacity) capacity = kkdh_Kern::kMinCapacity;
  KKDHeapT *heap = static_cast<KKDHeapT *>(our_alloc(sizeof(KKDHeapT)));
  // The array is sized by KH_Bytes for the requested number of slots.
  heap->items = static_cast<KKDHeapElementT *>(our_alloc(KH_Bytes<KKDHeapElementT>(capacity)));
  heap->capacity = capacity;
  heap->size = 0;
  heap->k = k;
  heap->depth = 0;
  return heap;
}

// Frees only the array and the record; the memory the observer pointers point to belongs to the
// elements' owners.
void KKDH_delHeap(KKDHeapT *heap) {
  our_dealloc(heap->items);
  our_dealloc(heap);
}

// Keeps the array and its capacity and only forgets the elements, so observers still hold the last
// indices they were given.
void KKDH_clear(KKDHeapT *heap) {
  heap->size = 0;
  heap->depth = 0;
}

int KKDH_isEmpty(KKDHeapT *heap) { return heap->size == 0; }

uint64_t KKDH_size(KKDHeapT *heap) { return heap->size; }

void KKDH_insert(KKDHeapT *heap, KKDHeapElementT element) { kkdh_K(heap).Insert(element); }

int KKDH_getMin(KKDHeapT *heap, KKDHeapElementT *out, uint32_t dimension) {
  return kkdh_K(heap).GetMin(out, dimension);
}

int KKDH_deleteMin(KKDHeapT *heap, KKDHeapElementT *out, uint32_t dimension) {
  return kkdh_K(heap).DeleteMin(out, dimension);
}

void KKDH_deleteElement(KKDHeapT *heap, uint64_t index, KKDHeapElementT *out) {
  kkdh_K(heap).DeleteElement(index, out);
}

KKDHeapElementT *KKDH_getElement(KKDHeapT *heap, uint64_t index) {
  return kkdh_K(heap).GetElement(index);
}

void KKDH_heapifyElement(KKDHeapT *heap, uint64_t index) { kkdh_K(heap).HeapifyElement(index); }

int KKDH_isInHeap(KKDHeapT *heap, KKDHeapElementT element) {
  return kkdh_K(heap).IsInHeap(element);
}

void KKDH_heapify(KKDHeapT *heap) { kkdh_K(heap).Heapify(); }

void KKDH_Walkthrough(KKDHeapT *heap, int (*callback)(KKDHeapElementT *)) {
  kkdh_K(heap).Walkthrough(callback);
}

// The kind of identifier, read from its birthdays and position word.
static const char *kkdh_Art(const WId &w) {
  // The kind is chosen by a traced cascade of tests; for example i = 3, j = 2 gives member, i = 2,
  // j = 5 gives IRO, and i = j = posWord = 0 gives sonderbar.
  if (w.i != 0) {
    if (w.j == UINT64_MAX && w.posWord == UINT64_MAX) return " set    ";
    if (w.j == 0) return " sonderbar ";
    return w.i >= w.j ? " member " : " IRO    ";
  }
  if (w.j != 0) return " sonderbar ";
  return w.posWord != 0 ? " axiom  " : " sonderbar ";
}

void KKDH_ToScreen(KKDHeapT *heap) {
  // The position p is printed for each element, together with its observer word and then its kind
  // and identifier fields.
  kkdh_K(heap).ToScreen([](uint64_t p, const KKDHeapElementT &e) {
    if (e.observer != nullptr)
      std::printf("index : %lu, observer %lu :", static_cast<unsigned long>(p),
                  static_cast<unsigned long>(*e.observer));
    else
      std::printf("index : %lu, observer <null> :", static_cast<unsigned long>(p));
    std::fputs(kkdh_Art(e.wid), stdout);
    std::printf(" <%ld, %u, %u, %lu>\n", static_cast<long>(e.wid.weight),
                static_cast<unsigned>(e.wid.i), static_cast<unsigned>(e.wid.j),
                static_cast<unsigned long>(e.wid.posWord));
  });
}
