// Array stack; the array grows by a fixed step, never shrinks, and goes at ST_Delete.
#include "BASIC/Stack.h"

#include "BASIC/SpeicherVerwaltung.h"

// Growth step: a push onto a full stack of 50 raises the capacity to 100.
static constexpr uint64_t st_Schritt = 50;

void ST_New(StackT *stack) {
  stack->count = 0;
  stack->capacity = st_Schritt;
  // The array holds pointers to items the caller owns; the stack never frees them.
  stack->items = static_cast<void **>(our_alloc(st_Schritt * sizeof(void *)));
}

void ST_Push(StackT *stack, void *item) {
  if (stack->count == stack->capacity) {
    stack->capacity += st_Schritt;
    stack->items = static_cast<void **>(
        our_realloc(stack->items, stack->capacity * sizeof(void *), "Stack erweitern"));
  }
  stack->items[stack->count++] = item;
}

// Requires a non-empty stack; the count is not checked.
void *ST_Pop(StackT *stack) { return stack->items[--stack->count]; }

void *ST_Top(StackT *stack) { return stack->items[stack->count - 1]; }

int ST_Empty(StackT *stack) { return stack->count == 0; }

// Keeps the array at its grown capacity.
void ST_Clear(StackT *stack) { stack->count = 0; }

// Frees only the array; the StackT record stays with the caller and needs ST_New before it is used
// again.
void ST_Delete(StackT *stack) { our_dealloc(stack->items); }
