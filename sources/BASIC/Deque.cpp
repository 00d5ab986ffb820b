// Deque of pooled cells, doubly linked. A cell's first word is its left link, which the
// pool uses as its free-list link while the cell is free.
#include "BASIC/Deque.h"

#include <cstddef>

#include "BASIC/SpeicherVerwaltung.h"

// Allocation and release of cells only work if the pool's free-list word overlaps left.
static_assert(offsetof(DequeZelleT, left) == 0, "the pool links free cells through left");

// A single pool serves the cells of every deque in the program.
FreispeicherManagerT DQ_FreispeicherManager;

void DQ_InitApriori() {
  SV_BeliebigenManagerInitialisieren(&DQ_FreispeicherManager, sizeof(DequeZelleT), 50, 0,
                                     "DequeEntries");
}

void DQ_New(DequeT *deque) {
  deque->first = nullptr;
  deque->last = nullptr;
}

// On an empty deque the new cell becomes both first and last.
void DQ_PushL(DequeT *deque, void *item) {
  DequeZelleT *cell = SV_ElementNehmen<DequeZelleT>(&DQ_FreispeicherManager);
  cell->left = nullptr;
  cell->right = deque->first;
  cell->item = item;
  if (deque->first != nullptr)
    deque->first->left = cell;
  else
    deque->last = cell;
  deque->first = cell;
}

void DQ_PushR(DequeT *deque, void *item) {
  DequeZelleT *cell = SV_ElementNehmen<DequeZelleT>(&DQ_FreispeicherManager);
  cell->left = deque->last;
  cell->right = nullptr;
  cell->item = item;
  if (deque->last != nullptr)
    deque->last->right = cell;
  else
    deque->first = cell;
  deque->last = cell;
}

// The deque must not be empty. The item is read before the cell goes back to the pool, and popping
// the only cell nulls both ends.
void *DQ_PopL(DequeT *deque) {
  DequeZelleT *cell = deque->first;
  void *item = cell->item;
  deque->first = cell->right;
  if (deque->first != nullptr)
    deque->first->left = nullptr;
  else
    deque->last = nullptr;
  SV_ElementZurueckgeben(&DQ_FreispeicherManager, cell);
  return item;
}

void *DQ_PopR(DequeT *deque) {
  DequeZelleT *cell = deque->last;
  void *item = cell->item;
  deque->last = cell->left;
  if (deque->last != nullptr)
    deque->last->right = nullptr;
  else
    deque->first = nullptr;
  SV_ElementZurueckgeben(&DQ_FreispeicherManager, cell);
  return item;
}

int DQ_Empty(DequeT *deque) { return deque->first == nullptr; }

// next is read before the cell is returned, because a returned cell belongs to the pool.
void DQ_Clear(DequeT *deque) {
  DequeZelleT *cell = deque->first;
  while (cell != nullptr) {
    DequeZelleT *next = cell->right;
    SV_ElementZurueckgeben(&DQ_FreispeicherManager, cell);
    cell = next;
  }
  deque->first = nullptr;
  deque->last = nullptr;
}

// The DequeT record itself stays with the caller, empty and reusable.
void DQ_Delete(DequeT *deque) { DQ_Clear(deque); }
