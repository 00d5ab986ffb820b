// The general k-dimensional heap of item pointers: the tree, the algorithms, the
// growth and the observers of the critical-pair heap, over items of any kind ordered
// by tests the owner supplies at creation.
#pragma once

#include <cstdint>

struct NKDHeapElementT {
  void *item;
  uint64_t *observer;  // receives the element's index on every move, or null
};

// The owner's order on items, passed by value at creation.
struct NKDHeapTestsT {
  int (*greater)(uint32_t dimension, const void *a, const void *b, void *userData);
  void *userData;
  int (*isInfty)(uint32_t dimension, const void *a);
};

struct NKDHeapT {
  NKDHeapElementT *items;  // positions 1 to size; position 0 is never used
  uint64_t capacity;       // slots in items, at least 16
  uint64_t size;
  uint32_t k;
  uint32_t depth;  // floor(log2(size)), 0 when empty
  NKDHeapTestsT tests;
};

// k must lie in 1 to 8; at least 16 slots are allocated.
NKDHeapT *NKDH_mkHeap(uint64_t capacity, uint32_t k, NKDHeapTestsT tests);
void NKDH_delHeap(NKDHeapT *heap);
void NKDH_clear(NKDHeapT *heap);
int NKDH_isEmpty(NKDHeapT *heap);
uint64_t NKDH_size(NKDHeapT *heap);

void NKDH_insert(NKDHeapT *heap, NKDHeapElementT element);
// The least element of that dimension into *out: 1, or 0 if its item is infinite. An
// empty heap ends the program.
int NKDH_getMin(NKDHeapT *heap, NKDHeapElementT *out, uint32_t dimension);
// As NKDH_getMin, and the element leaves the heap, an infinite one too.
int NKDH_deleteMin(NKDHeapT *heap, NKDHeapElementT *out, uint32_t dimension);
void NKDH_deleteElement(NKDHeapT *heap, uint64_t index, NKDHeapElementT *out);
// The element in place; after changing its item the owner calls NKDH_heapifyElement.
// The pointer dies with the next insertion.
NKDHeapElementT *NKDH_getElement(NKDHeapT *heap, uint64_t index);
void NKDH_heapifyElement(NKDHeapT *heap, uint64_t index);
void NKDH_heapify(NKDHeapT *heap);
// callback answers 0 (nothing), 1 (changed), 2 (changed, stop), 3 (remove it).
void NKDH_Walkthrough(NKDHeapT *heap, int (*callback)(NKDHeapElementT *));
// Level by level; each item through print(item, 1).
void NKDH_ToScreen(NKDHeapT *heap, void (*print)(void *item, int flag));
