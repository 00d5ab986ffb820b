// A stack of untyped items in one array that grows by 50 slots at a time.
#pragma once

#include <cstdint>

// The caller's record.
struct StackT {
  uint64_t count;
  uint64_t capacity;
  void **items;
};

// Count 0, room for 50 items.
void ST_New(StackT *stack);
void ST_Push(StackT *stack, void *item);
// The stack must not be empty.
void *ST_Pop(StackT *stack);
void *ST_Top(StackT *stack);
int ST_Empty(StackT *stack);
void ST_Clear(StackT *stack);
// Frees the item array; the record stays with the caller.
void ST_Delete(StackT *stack);

// The same operations in the shape of a record of operations over any container
// (container, item), so that a work queue can hold either a deque or a stack.
inline void ST_Push(void *stack, void *item) { ST_Push(static_cast<StackT *>(stack), item); }
inline int ST_Empty(void *stack) { return ST_Empty(static_cast<StackT *>(stack)); }
inline void ST_Clear(void *stack) { ST_Clear(static_cast<StackT *>(stack)); }
