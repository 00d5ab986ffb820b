// The heap of critical-pair identifiers of the passive store: a min-heap (k = 1) or a
// min-max heap (k = 2) of identifiers, each with an optional observer word in which
// the heap keeps the element's current 0-based index. Elements are stored by value in
// one array; only the occasional growth allocates.
#pragma once

#include <cstdint>

#include "BASIC/WId.h"

struct KKDHeapElementT {
  WId wid;
  uint64_t *observer;  // receives the element's index on every move, or null
};
static_assert(sizeof(KKDHeapElementT) == 40, "an element is an identifier and one pointer");

struct KKDHeapT {
  KKDHeapElementT *items;  // positions 1 to size; position 0 is never used
  uint64_t capacity;       // slots in items, at least 16
  uint64_t size;
  uint32_t k;
  uint32_t depth;          // floor(log2(size)), 0 when empty
};

// Element order. Dimension 0 is the identifier order, dimension 1 its reverse; any
// other dimension ends the program.
int KKDE_greater(uint32_t dimension, const KKDHeapElementT *a, const KKDHeapElementT *b);
int KKDE_equal(uint32_t dimension, const KKDHeapElementT *a, const KKDHeapElementT *b);
// The weight +oo marks "no element" in both dimensions.
int KKDE_isInfty(uint32_t dimension, const KKDHeapElementT *a);

// k must lie in 1 to 8; at least 16 slots are allocated.
KKDHeapT *KKDH_mkHeap(uint64_t capacity, uint32_t k);
void KKDH_delHeap(KKDHeapT *heap);
void KKDH_clear(KKDHeapT *heap);
int KKDH_isEmpty(KKDHeapT *heap);
uint64_t KKDH_size(KKDHeapT *heap);

void KKDH_insert(KKDHeapT *heap, KKDHeapElementT element);
// 1 with the least element of that dimension in *out; 0 if the heap is empty (*out
// untouched) or the least element is infinite (copied into *out all the same).
int KKDH_getMin(KKDHeapT *heap, KKDHeapElementT *out, uint32_t dimension);
// As KKDH_getMin, and the element found leaves the heap, an infinite one too.
int KKDH_deleteMin(KKDHeapT *heap, KKDHeapElementT *out, uint32_t dimension);
void KKDH_deleteElement(KKDHeapT *heap, uint64_t index, KKDHeapElementT *out);
// The element in place; after changing its key the owner calls KKDH_heapifyElement.
// The pointer dies with the next insertion.
KKDHeapElementT *KKDH_getElement(KKDHeapT *heap, uint64_t index);
void KKDH_heapifyElement(KKDHeapT *heap, uint64_t index);

int KKDH_isInHeap(KKDHeapT *heap, KKDHeapElementT element);
void KKDH_heapify(KKDHeapT *heap);
// callback answers 0 (nothing), 1 (changed), 2 (changed, stop), 3 (remove it).
void KKDH_Walkthrough(KKDHeapT *heap, int (*callback)(KKDHeapElementT *));
void KKDH_ToScreen(KKDHeapT *heap);
