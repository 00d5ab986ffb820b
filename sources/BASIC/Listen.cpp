// Lisp-like lists. Pooled cells are taken and returned inline; a free cell's car is
// its pool link, which is why car is the first field.
#include "BASIC/Listen.h"

#include <cstdarg>
#include <cstddef>

#include "BASIC/SpeicherVerwaltung.h"

// The free-list link is read through SV_Link from the first machine word, so that word must be
// car.
static_assert(offsetof(ConszelleT, car) == 0, "the pool links free cells through car");

// Zero-initialised as a global, so its entry count starts at 0, which lets the pool initialiser
// tell that it has not yet been set up.
FreispeicherManagerT LL_FreispeicherManager;

void LL_InitApriori() {
  // A repeated call changes nothing. With 16-byte cells already a multiple of 4, a block is 1000 ×
  // 16 + 8 = 16008 bytes.
  SV_BeliebigenManagerInitialisieren(&LL_FreispeicherManager, sizeof(ConszelleT), 1000, 0,
                                     "Conszellen fuer Lisp-artige Listen");
}

// Every pooled constructor goes through here: a free-list pop, and a new block only when the free
// list is empty.
static inline ConszelleT *ll_Zelle(void *car, ConszelleT *cdr) {
  ConszelleT *cell = SV_ElementNehmen<ConszelleT>(&LL_FreispeicherManager);
  cell->car = car;
  cell->cdr = cdr;
  return cell;
}

ConszelleT *cons(void *car, ConszelleT *cdr) { return ll_Zelle(car, cdr); }

// These cells do not come from the pool and are freed only through free_cellM or free_listM.
ConszelleT *consM(void *car, ConszelleT *cdr) {
  ConszelleT *cell = static_cast<ConszelleT *>(our_alloc(sizeof(ConszelleT)));
  cell->car = car;
  cell->cdr = cdr;
  return cell;
}

ConszelleT *Cons(void *element, ConszelleT **list) { return *list = ll_Zelle(element, *list); }

ConszelleT *ConsM(void *element, ConszelleT **list) { return *list = consM(element, *list); }

// The dropped cell is not freed; the caller still owns it.
ConszelleT *Cdr(ConszelleT **list) { return *list = (*list)->cdr; }

void free_cell(ConszelleT *cell) { SV_ElementZurueckgeben(&LL_FreispeicherManager, cell); }

void free_cellM(ConszelleT *cell) { our_dealloc(cell); }

// Pushed in list order: the list's last cell ends up at the head of the free list.
void free_list(ConszelleT *list) {
  while (list != nullptr) {
    ConszelleT *rest = list->cdr;
    SV_ElementZurueckgeben(&LL_FreispeicherManager, list);
    list = rest;
  }
}

void free_listM(ConszelleT *list) {
  while (list != nullptr) {
    ConszelleT *rest = list->cdr;
    our_dealloc(list);
    list = rest;
  }
}

// Builds a new cell with car taken from the pair's cdr and cdr from its car; the original pair is
// left unchanged.
ConszelleT *swap(ConszelleT *pair) {
  return ll_Zelle(pair->cdr, static_cast<ConszelleT *>(pair->car));
}

int Listenlaenge(ConszelleT *list) {
  int n = 0;
  for (; list != nullptr; list = list->cdr) n++;
  return n;
}

// For n = 1 the loop body never runs and the first element is returned; for n = 3 the loop steps
// twice.
void *ListenelementNr(int n, ConszelleT *list) {
  while (--n > 0) list = list->cdr;
  return list->car;
}

int member(void *element, ConszelleT *list) {
  for (; list != nullptr; list = list->cdr)
    if (list->car == element) return 1;
  return 0;
}

// If the element is already present, the same list comes back with no cell taken.
ConszelleT *insert(void *element, ConszelleT *list) {
  return member(element, list) ? list : ll_Zelle(element, list);
}

// Walks list1 to its last cell, so the cost grows with the length of list1, and list1 and list2
// then share structure.
ConszelleT *append(ConszelleT *list1, ConszelleT *list2) {
  if (list1 == nullptr) return list2;
  ConszelleT *last = list1;
  while (last->cdr != nullptr) last = last->cdr;
  last->cdr = list2;
  return list1;
}

void mapc(void (*function)(void *), ConszelleT *list) {
  for (; list != nullptr; list = list->cdr) function(list->car);
}

// Relinks the existing cells in place and takes no new cells.
ConszelleT *reverse(ConszelleT **list) {
  ConszelleT *done = nullptr;
  ConszelleT *rest = *list;
  while (rest != nullptr) {
    ConszelleT *next = rest->cdr;
    rest->cdr = done;
    done = rest;
    rest = next;
  }
  return *list = done;
}

void filter(int (*predicate)(void *), ConszelleT *list, ConszelleT **yes, ConszelleT **no) {
  *yes = *no = nullptr;
  // Cons pushes at the front, so the input (a b c) with every element passing gives yes = (c b a).
  for (; list != nullptr; list = list->cdr) Cons(list->car, predicate(list->car) ? yes : no);
}

void maparrange3(int (*classifier)(void *), ConszelleT *list, ConszelleT **first,
                 ConszelleT **other) {
  *first = *other = nullptr;
  for (; list != nullptr; list = list->cdr) {
    void *pair = list->car;
    switch (classifier(pair)) {
      case 0:
        Cons(pair, first);
        break;
      case 1:
        // A pair of class 1 goes in as a new swapped copy; the original pair stays out of first.
        Cons(swap(static_cast<ConszelleT *>(pair)), first);
        break;
      default:
        Cons(pair, other);
    }
  }
}

void maparrange4(int (*classifier)(void *), ConszelleT *list, ConszelleT **first,
                 ConszelleT **second, ConszelleT **third) {
  *first = *second = *third = nullptr;
  for (; list != nullptr; list = list->cdr) {
    void *pair = list->car;
    switch (classifier(pair)) {
      case 0:
        Cons(pair, first);
        break;
      case 1:
        Cons(swap(static_cast<ConszelleT *>(pair)), first);
        break;
      case 2:
        Cons(pair, second);
        break;
      default:
        Cons(pair, third);
    }
  }
}

ConszelleT *list(int n, ...) {
  ConszelleT *head = nullptr;
  ConszelleT **tail = &head;
  va_list elements;
  va_start(elements, n);
  for (int i = 0; i < n; i++) {
    *tail = ll_Zelle(va_arg(elements, void *), nullptr);
    tail = &(*tail)->cdr;
  }
  va_end(elements);
  return head;
}
