// The general k-dimensional heap of twenty-word records: the tree, the algorithms,
// the growth and the observers of the critical-pair heap, with an element order the
// owner supplies at creation. KDE_greater / KDE_isInfty are a default order.
#pragma once

#include <cstdint>

// Nineteen key words and, as the twentieth, the observer: if set, the heap writes
// the element's current 0-based index into it whenever the element is placed or moved.
struct KDHeapElementT {
  uint64_t w[19];
  uint64_t *observer;
};
static_assert(sizeof(KDHeapElementT) == 20 * 8, "an element is twenty words");

// The owner's order, passed by value at creation: greater(dimension, a, b, userData)
// says whether a is greater than b; isInfty(dimension, a) whether a stands for "none".
struct KDHeapTestsT {
  int (*greater)(uint32_t dimension, const KDHeapElementT *a, const KDHeapElementT *b,
                 void *userData);
  void *userData;
  int (*isInfty)(uint32_t dimension, const KDHeapElementT *a);
};

struct KDHeapT {
  KDHeapElementT *items;  // positions 1 to size; position 0 is never used
  uint64_t capacity;      // slots in items, at least 16
  uint64_t size;
  uint32_t k;
  uint32_t depth;  // floor(log2(size)), 0 when empty
  KDHeapTestsT tests;
};

// The default order over words 1, 6, 15 to 18 (word 1 and words 16, 18 signed, the
// others unsigned): dimension 0 lexicographic on 1, 6, 15, 16; dimension 1 "none" in
// word 1 first, then lexicographic on 6, 17, 18; higher dimensions the reverse of
// dimension 0, equal elements counting as greater. userData is not read.
int KDE_greater(uint32_t dimension, const KDHeapElementT *a, const KDHeapElementT *b,
                void *userData = nullptr);
int KDE_isInfty(uint32_t dimension, const KDHeapElementT *a);

// k must lie in 1 to 8; at least 16 slots are allocated.
KDHeapT *KDH_mkHeap(uint64_t capacity, uint32_t k, KDHeapTestsT tests);
void KDH_delHeap(KDHeapT *heap);
void KDH_clear(KDHeapT *heap);
int KDH_isEmpty(KDHeapT *heap);
uint64_t KDH_size(KDHeapT *heap);

void KDH_insert(KDHeapT *heap, KDHeapElementT element);
// The least element of that dimension into *out: 1, or 0 if it is infinite. An empty
// heap ends the program.
int KDH_getMin(KDHeapT *heap, KDHeapElementT *out, uint32_t dimension);
// As KDH_getMin, and the element leaves the heap, an infinite one too.
int KDH_deleteMin(KDHeapT *heap, KDHeapElementT *out, uint32_t dimension);
void KDH_deleteElement(KDHeapT *heap, uint64_t index, KDHeapElementT *out);
// The element in place; after changing its keys the owner calls KDH_heapifyElement.
// The pointer dies with the next insertion.
KDHeapElementT *KDH_getElement(KDHeapT *heap, uint64_t index);
void KDH_heapifyElement(KDHeapT *heap, uint64_t index);
void KDH_heapify(KDHeapT *heap);
// callback answers 0 (nothing), 1 (changed), 2 (changed, stop), 3 (remove it).
void KDH_Walkthrough(KDHeapT *heap, int (*callback)(KDHeapElementT *));
void KDH_ToScreen(KDHeapT *heap);
