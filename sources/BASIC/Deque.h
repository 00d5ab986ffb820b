// A double-ended queue of untyped items in pooled cells ("DequeEntries"). Pushed on the
// left and popped on the right it is a first-in-first-out queue; pushed and popped on
// the left it is a stack.
#pragma once

struct DequeZelleT {
  DequeZelleT *left;  // the pool's free-list link while the cell is free
  DequeZelleT *right;
  void *item;
};

// The caller's record; both ends null when empty.
struct DequeT {
  DequeZelleT *first;
  DequeZelleT *last;
};

struct FreispeicherManagerT;
extern FreispeicherManagerT DQ_FreispeicherManager;

// Sets up the cell pool; later calls change nothing.
void DQ_InitApriori();

void DQ_New(DequeT *deque);
void DQ_PushL(DequeT *deque, void *item);
void DQ_PushR(DequeT *deque, void *item);
// The deque must not be empty.
void *DQ_PopL(DequeT *deque);
void *DQ_PopR(DequeT *deque);
int DQ_Empty(DequeT *deque);
// Both return every cell to the pool and leave the deque empty.
void DQ_Clear(DequeT *deque);
void DQ_Delete(DequeT *deque);

// The same operations in the shape of a record of operations over any container
// (container, item), so that a work queue can hold either a deque or a stack.
inline void DQ_PushL(void *deque, void *item) { DQ_PushL(static_cast<DequeT *>(deque), item); }
inline int DQ_Empty(void *deque) { return DQ_Empty(static_cast<DequeT *>(deque)); }
inline void DQ_Clear(void *deque) { DQ_Clear(static_cast<DequeT *>(deque)); }
