// A weighted ring of untyped items: weighted round robin, in which an entry of weight w
// is handed out w times in a row before the next entry of non-zero weight takes its
// turn. It is the schedule of the taps that select critical pairs.
#pragma once

struct RingEintragT {
  int weight;
  void *item;
};

struct RingT {
  int count;
  int current;  // the entry whose turn it is
  int repeat;   // how often the current entry has been handed out in a row
  void *last;   // the item handed out last; null before the first and after an empty turn
  RingEintragT *entries;
};

RingT *RNG_make();
void RNG_addElement(RingT *ring, void *item, int weight);
// The next item of the round robin; null (and nothing handed out) for a ring without
// entries.
void *RNG_getNext(RingT *ring);
// Skips entries of weight 0 as RNG_getNext does and returns the item handed out last,
// without handing out a new one: null before the first RNG_getNext.
void *RNG_getCurrent(RingT *ring);
void RNG_removeElement(RingT *ring, int index);
// Frees the ring record.
void RNG_destroy(RingT *ring);
void RNG_Einruecken(int flag, int n);
