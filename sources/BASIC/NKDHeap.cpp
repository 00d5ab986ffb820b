// The k-dimensional heap of item pointers over the owner's order: the shared heap core
// with the owner's tests applied to the items.
#include "BASIC/NKDHeap.h"

#include <cstdio>

#include "BASIC/Fehler.h"
#include "BASIC/KHeapKern.h"
#include "BASIC/SpeicherVerwaltung.h"

namespace {

// Adapter over the owner's function pointers, which hold the tests for this kind of item.
struct nkdh_Ordnung {
  using Element = NKDHeapElementT;
  // Points into the heap record, so it stays valid for the one call during which the core exists.
  const NKDHeapTestsT *tests;
  // The owner's int answer is turned into a bool, so any non-zero value means greater.
  bool greater(uint32_t d, const Element &a, const Element &b) const {
    return tests->greater(d, a.item, b.item, tests->userData) != 0;
  }
  bool isInfty(uint32_t d, const Element &a) const { return tests->isInfty(d, a.item) != 0; }
  // The observer is kept next to the item, so the core can update the index without knowing the
  // item's type.
  static uint64_t *observer(const Element &e) { return e.observer; }
};

// Unlike the identifier heap, every slot here has a text, including those for an empty heap and
// for deleting an absent element.
const KH_TexteT nkdh_Texte = {
    "NKDH_mkHeap: k out of sensible bounds!",
    "NKDH: Implementierung fuer grosse k fehlerhaft (level_i != level(i)) -- wo wird es "
    "benutzt? wo muss es gepflegt werden?",
    "Extending NKDHeap",
    "NKDH_getMin: getmin on empty heap!",
    "NKDH_deleteMin: Delete on empty heap!",
    "NKDH_getMin: Given dimension to large!",
    "NKDH_deleteMin: Given dimension to large!",
    "NKDH_deleteElement: %lu cannot be deleted, as not in heap (size = %lu)\n",
    "NKDH_deleteElement: Delete element with index out of range!",
    "index of offending element: %lu  heap size: %lu\n",
    "NKDH_getElement: Element with index out of range!",
    "NKDH_heapifyElement: Heapify element with index out of range!",
};

using nkdh_Kern = KHeapKern<NKDHeapT, nkdh_Ordnung>;

// The order object lives as long as the core that refers to it: both are temporaries
// of one call.
#define NKDH_KERN(heap) nkdh_Kern(*(heap), nkdh_Ordnung{&(heap)->tests}, nkdh_Texte)

}  // namespace

// The tests are copied into the record, so the caller's struct is not needed after creation.
NKDHeapT *NKDH_mkHeap(uint64_t capacity, uint32_t k, NKDHeapTestsT tests) {
  nkdh_Kern::CheckK(k, nkdh_Texte);
  if (capacity < nkdh_Kern::kMinCapacity) capacity = nkdh_Kern::kMinCapacity;
  NKDHeapT *heap = static_cast<NKDHeapT *>(our_alloc(sizeof(NKDHeapT)));
  heap->items = static_cast<NKDHeapElementT *>(our_alloc(KH_Bytes<NKDHeapElementT>(capacity)));
  heap->capacity = capacity;
  heap->size = 0;
  heap->k = k;
  heap->depth = 0;
  heap->tests = tests;
  return heap;
}

void NKDH_delHeap(NKDHeapT *heap) {
  our_dealloc(heap->items);
  our_dealloc(heap);
}

void NKDH_clear(NKDHeapT *heap) {
  heap->size = 0;
  heap->depth = 0;
}

int NKDH_isEmpty(NKDHeapT *heap) { return heap->size == 0; }

uint64_t NKDH_size(NKDHeapT *heap) { return heap->size; }

// The order has no equal member, and no membership test is offered for this heap.
void NKDH_insert(NKDHeapT *heap, NKDHeapElementT element) { NKDH_KERN(heap).Insert(element); }

int NKDH_getMin(NKDHeapT *heap, NKDHeapElementT *out, uint32_t dimension) {
  return NKDH_KERN(heap).GetMin(out, dimension);
}

int NKDH_deleteMin(NKDHeapT *heap, NKDHeapElementT *out, uint32_t dimension) {
  return NKDH_KERN(heap).DeleteMin(out, dimension);
}

void NKDH_deleteElement(NKDHeapT *heap, uint64_t index, NKDHeapElementT *out) {
  NKDH_KERN(heap).DeleteElement(index, out);
}

NKDHeapElementT *NKDH_getElement(NKDHeapT *heap, uint64_t index) {
  return NKDH_KERN(heap).GetElement(index);
}

void NKDH_heapifyElement(NKDHeapT *heap, uint64_t index) {
  NKDH_KERN(heap).HeapifyElement(index);
}

void NKDH_heapify(NKDHeapT *heap) { NKDH_KERN(heap).Heapify(); }

void NKDH_Walkthrough(NKDHeapT *heap, int (*callback)(NKDHeapElementT *)) {
  NKDH_KERN(heap).Walkthrough(callback);
}

void NKDH_ToScreen(NKDHeapT *heap, void (*print)(void *item, int flag)) {
  // The position argument is ignored; the owner's print function gets flag 1 for every item.
  NKDH_KERN(heap).ToScreen([print](uint64_t, const NKDHeapElementT &e) {
    if (e.observer != nullptr)
      std::printf("observer %lu :", static_cast<unsigned long>(*e.observer));
    else
      std::printf("observer <null> :");
    print(e.item, 1);
  });
}
