// The core shared by the k-dimensional heaps: one array, positions 1 to size, the
// children of p at 2p and 2p+1, the depth of p floor(log2 p).
//
// Heap order: the element at depth d is not greater, in dimension d mod k, than any
// element of its subtree. With k = 1 this is a min-heap; with k = 2 and dimension 1 the
// reverse of dimension 0 it is a min-max heap (subtree minima at even depths, maxima at
// odd ones), so the least element sits at the root and the greatest at depth 0 or 1.
//
// Every element may name an observer word; whenever an element is written to position
// p, its observer receives p - 1. Owners keep the word at a stable address and use it to
// find, re-key or remove their element later.
//
// The core is written once for all heaps. A heap record H has the members
//   items (E *), capacity (uint64_t), size (uint64_t), k (uint32_t), depth (uint32_t);
// an order O provides
//   using Element = E;
//   bool greater(uint32_t dimension, const E &a, const E &b) const;
//   bool isInfty(uint32_t dimension, const E &a) const;
//   bool equal(const E &a, const E &b) const;
//   static uint64_t *observer(const E &e);     // null: no observer
// and the heap module names itself in its exits through a KH_TexteT.
#pragma once

#include <cstdint>
#include <cstdio>

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"

struct KH_TexteT {
  const char *kOutOfBounds;      // k outside 1 to 50
  const char *kTooLarge;         // k above 8
  const char *growth;            // reason of the enlargement
  const char *getMinEmpty;       // null: an empty heap answers 0
  const char *deleteMinEmpty;    // null: an empty heap answers 0
  const char *getMinDimension;
  const char *deleteMinDimension;
  const char *deleteElementLine;  // printed with index and size before the exit, or null
  const char *deleteElementIndex;
  const char *getElementLine;     // the same for getElement
  const char *getElementIndex;
  const char *heapifyElementIndex;
};

// Bytes for n elements; a count too large to express asks for everything, so that the
// memory layer's out-of-memory exit answers instead of a wrapped-around small block.
template <class E>
inline uint64_t KH_Bytes(uint64_t n) {
  return n > UINT64_MAX / sizeof(E) ? UINT64_MAX : n * sizeof(E);
}

template <class H, class O>
class KHeapKern {
 public:
  using E = typename O::Element;

  KHeapKern(H &heap, const O &order, const KH_TexteT &texts) : h(heap), o(order), t(texts) {}

  static constexpr uint64_t kMinCapacity = 16;

  // The bounds of k, checked before anything is allocated.
  static void CheckK(uint32_t k, const KH_TexteT &texts) {
    if (k < 1 || k > 50) our_error(texts.kOutOfBounds);
    // Beyond 8 the level bookkeeping of the original design was never right.
    if (k > 8) our_error(texts.kTooLarge);
  }

  // Growth: double up to 131071 slots, then a quarter more; the slot at the size must
  // always exist.
  static uint64_t NextCapacity(uint64_t capacity) {
    return capacity <= 0x1FFFF ? 2 * capacity : capacity + capacity / 4;
  }

  static uint32_t Depth(uint64_t p) { return 63u - static_cast<uint32_t>(__builtin_clzll(p)); }

  void Insert(const E &e) {
    if (h.size == 0) {
      h.size = 1;
      h.depth = 0;
      Put(1, e);
      return;
    }
    const uint64_t n = ++h.size;
    if ((n & (n - 1)) == 0) h.depth++;
    if (n == h.capacity) Grow();
    if (h.k == 1) {
      SiftUp(n, e);
    } else {
      Put(n, e);
      AncestorWalk(n);
    }
  }

  // 1 with the minimum of that dimension in out, 0 if it is infinite (copied all the
  // same) or the heap is empty (out untouched).
  int GetMin(E *out, uint32_t x) {
    if (x >= h.k) our_error(t.getMinDimension);
    if (h.size == 0) {
      if (t.getMinEmpty != nullptr) our_error(t.getMinEmpty);
      return 0;
    }
    *out = h.items[MinPosition(x)];
    return o.isInfty(x, *out) ? 0 : 1;
  }

  int DeleteMin(E *out, uint32_t x) {
    if (x >= h.k) our_error(t.deleteMinDimension);
    if (h.size == 0) {
      if (t.deleteMinEmpty != nullptr) our_error(t.deleteMinEmpty);
      return 0;
    }
    const uint64_t p = MinPosition(x);
    *out = h.items[p];
    Remove(p);
    return o.isInfty(x, *out) ? 0 : 1;
  }

  void DeleteElement(uint64_t index, E *out) {
    if (index >= h.size) {
      if (t.deleteElementLine != nullptr)
        std::printf(t.deleteElementLine, static_cast<unsigned long>(index),
                    static_cast<unsigned long>(h.size));
      our_error(t.deleteElementIndex);
    }
    *out = h.items[index + 1];
    Remove(index + 1);
  }

  E *GetElement(uint64_t index) {
    if (index >= h.size) {
      if (t.getElementLine != nullptr)
        std::printf(t.getElementLine, static_cast<unsigned long>(index),
                    static_cast<unsigned long>(h.size));
      our_error(t.getElementIndex);
    }
    return &h.items[index + 1];
  }

  void HeapifyElement(uint64_t index) {
    if (index >= h.size) our_error(t.heapifyElementIndex);
    const uint64_t p = index + 1;
    if (h.k == 1) {
      const E e = h.items[p];
      Reinsert1(p, e);
    } else {
      AncestorWalk(p);
      TrickleDown(p, Depth(p));
    }
  }

  void Heapify() {
    for (uint64_t p = h.size / 2; p >= 1; p--) {
      if (h.k == 1) {
        const E e = h.items[p];
        SiftDown(p, e);
      } else {
        TrickleDown(p, Depth(p));
      }
    }
  }

  int IsInHeap(const E &e) const {
    for (uint64_t p = 1; p <= h.size; p++)
      if (o.equal(h.items[p], e)) return 1;
    return 0;
  }

  // Visits positions 1 to size. The callback answers 0 (nothing), 1 (changed),
  // 2 (changed, stop) or 3 (remove: the last element takes the place and is visited
  // next); any change rebuilds the order at the end.
  template <class F>
  void Walkthrough(F callback) {
    bool changed = false;
    uint64_t p = 1;
    while (p <= h.size) {
      const int answer = callback(&h.items[p]);
      if (answer == 2) {
        changed = true;
        break;
      }
      if (answer == 3) {
        changed = true;
        const uint64_t old = h.size--;
        if (h.size == 0)
          h.depth = 0;
        else if ((old & (old - 1)) == 0)
          h.depth--;
        if (p != old) Put(p, h.items[old]);
        continue;
      }
      if (answer == 1) changed = true;
      p++;
    }
    if (changed) Heapify();
  }

  // "level %lu:" per level, numbered from 1, then print(position, element) per element.
  template <class F>
  void ToScreen(F print) const {
    if (h.size == 0) return;
    for (uint32_t level = 0; level <= h.depth; level++) {
      std::printf("level %lu:\n", static_cast<unsigned long>(level) + 1);
      const uint64_t first = uint64_t{1} << level;
      const uint64_t last = first * 2 - 1 < h.size ? first * 2 - 1 : h.size;
      for (uint64_t p = first; p <= last; p++) print(p, h.items[p]);
    }
  }

 private:
  H &h;
  const O &o;
  const KH_TexteT &t;

  void Put(uint64_t p, const E &e) {
    h.items[p] = e;
    if (uint64_t *w = O::observer(e)) *w = p - 1;
  }

  void Swap(uint64_t p, uint64_t q) {
    const E e = h.items[p];
    Put(p, h.items[q]);
    Put(q, e);
  }

  void Grow() {
    const uint64_t capacity = NextCapacity(h.capacity);
    h.items = static_cast<E *>(our_realloc(h.items, KH_Bytes<E>(capacity), t.growth));
    h.capacity = capacity;
  }

  // k = 1: the hole moves up from n while the parent is greater than e.
  void SiftUp(uint64_t n, const E &e) {
    while (n > 1 && o.greater(0, h.items[n / 2], e)) {
      Put(n, h.items[n / 2]);
      n /= 2;
    }
    Put(n, e);
  }

  // k = 1: the smaller child (the left one on ties) moves up while e is greater.
  void SiftDown(uint64_t p, const E &e) {
    for (;;) {
      uint64_t c = 2 * p;
      if (c > h.size) break;
      if (c + 1 <= h.size && o.greater(0, h.items[c], h.items[c + 1])) c++;
      if (!o.greater(0, e, h.items[c])) break;
      Put(p, h.items[c]);
      p = c;
    }
    Put(p, e);
  }

  void Reinsert1(uint64_t p, const E &e) {
    if (p > 1 && o.greater(0, h.items[p / 2], e))
      SiftUp(p, e);
    else
      SiftDown(p, e);
  }

  // k >= 2: every ancestor a of n, root first, exchanges with the element now at n when
  // it is greater in the dimension of its own depth.
  void AncestorWalk(uint64_t n) {
    const uint32_t dn = Depth(n);
    for (uint32_t s = dn; s >= 1; s--) {
      const uint64_t a = n >> s;
      if (o.greater((dn - s) % h.k, h.items[a], h.items[n])) Swap(a, n);
    }
  }

  // k >= 2: p with depth e. The least element, in p's dimension, of p and its
  // descendants down to relative depth k moves to p; the path between is repaired in
  // each level's dimension; then the same from the position it came from.
  void TrickleDown(uint64_t p, uint32_t e) {
    const uint32_t k = h.k;
    uint32_t x = e % k;
    for (;;) {
      uint64_t m = p;
      uint32_t r = 0;
      for (uint32_t j = 1; j <= k; j++) {
        const uint64_t first = p << j;
        if (first > h.size) break;
        const uint64_t end = first + ((uint64_t{1} << j) - 1);
        const uint64_t last = end < h.size ? end : h.size;
        for (uint64_t q = first; q <= last; q++)
          if (o.greater(x, h.items[m], h.items[q])) {
            m = q;
            r = j;
          }
      }
      if (m == p) return;
      Swap(p, m);
      for (uint32_t j = 1; j < r; j++) {
        const uint64_t z = m >> (r - j);
        if (o.greater((x + j) % k, h.items[z], h.items[m])) Swap(z, m);
      }
      p = m;
      x = (x + r) % k;
    }
  }

  // The candidate starts at the root; depths 1 to x are scanned left to right, and only
  // a strictly smaller element replaces it, so ties keep the earlier position.
  uint64_t MinPosition(uint32_t x) const {
    uint64_t candidate = 1;
    for (uint32_t level = 1; level <= x; level++) {
      const uint64_t first = uint64_t{1} << level;
      if (first > h.size) break;
      const uint64_t last = first * 2 - 1 < h.size ? first * 2 - 1 : h.size;
      for (uint64_t q = first; q <= last; q++)
        if (o.greater(x, h.items[candidate], h.items[q])) candidate = q;
    }
    return candidate;
  }

  // The element at p has been copied out by the caller.
  void Remove(uint64_t p) {
    const uint64_t old = h.size--;
    if (h.size == 0) {
      h.depth = 0;
      return;
    }
    if ((old & (old - 1)) == 0) h.depth--;
    if (p == old) return;
    const E last = h.items[old];
    if (h.k == 1) {
      Reinsert1(p, last);
    } else {
      Put(p, last);
      AncestorWalk(p);
      TrickleDown(p, Depth(p));
    }
  }
};
