// Lisp-like lists of cons cells. A list is a pointer to its first cell, the empty
// list is null. Cells come from the pool "Conszellen fuer Lisp-artige Listen" and
// die when the pools are emptied between strategy runs; the variants ending in M
// take their cells from our_alloc, for lists that must outlive a run or are freed
// one cell at a time.
#pragma once

struct ConszelleT {
  void *car;  // the element; the free-list link while the cell is free
  ConszelleT *cdr;
};

struct FreispeicherManagerT;
extern FreispeicherManagerT LL_FreispeicherManager;

void LL_InitApriori();

ConszelleT *cons(void *car, ConszelleT *cdr);
ConszelleT *consM(void *car, ConszelleT *cdr);
// Put a new cell holding element in front of *list; returns it.
ConszelleT *Cons(void *element, ConszelleT **list);
ConszelleT *ConsM(void *element, ConszelleT **list);
// Drop the first cell of *list (which must not be empty); returns the rest.
ConszelleT *Cdr(ConszelleT **list);

void free_cell(ConszelleT *cell);
void free_cellM(ConszelleT *cell);
void free_list(ConszelleT *list);
void free_listM(ConszelleT *list);

// A new pooled pair {cdr, car} of the given pair.
ConszelleT *swap(ConszelleT *pair);
int Listenlaenge(ConszelleT *list);
// The element of the n-th cell, counting from 1; the list must have n cells.
void *ListenelementNr(int n, ConszelleT *list);
// Membership and insertion compare elements as pointers.
int member(void *element, ConszelleT *list);
ConszelleT *insert(void *element, ConszelleT *list);
// Links list2 behind list1 (destructively).
ConszelleT *append(ConszelleT *list1, ConszelleT *list2);
void mapc(void (*function)(void *), ConszelleT *list);
// Turns every link round; *list then holds the former last cell.
ConszelleT *reverse(ConszelleT **list);

// The distributing operations leave the input alone and build each result list
// in the reverse of the input order. The elements of maparrange3/4 are pairs.
void filter(int (*predicate)(void *), ConszelleT *list, ConszelleT **yes, ConszelleT **no);
void maparrange3(int (*classifier)(void *), ConszelleT *list, ConszelleT **first,
                 ConszelleT **other);
void maparrange4(int (*classifier)(void *), ConszelleT *list, ConszelleT **first,
                 ConszelleT **second, ConszelleT **third);

// A new pooled list of n pointers, in argument order.
ConszelleT *list(int n, ...);
