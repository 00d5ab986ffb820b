// The identifier of a passive critical pair. The passive store never keeps a pair's
// terms; it keeps these four words and rebuilds the pair on demand.
//
//   weight   the classification value, compared as a signed number
//   i, j     the parents' birthdays (their shapes tell axiom, lemma, victim, pair)
//   posWord  bits 0-28 the overlap position (all ones: none), bits 29-31 flags
//
// Identifiers are ordered lexicographically in this field order, the weight signed and
// the other three words unsigned, so that -1 (none) sorts after every real value. A
// smaller identifier is selected earlier.
#pragma once

#include <compare>
#include <cstdint>

struct WId {
  int64_t weight;
  uint64_t i;
  uint64_t j;
  uint64_t posWord;

  // Member-wise in declaration order with each member's own signedness: exactly the
  // order above.
  friend constexpr auto operator<=>(const WId &, const WId &) = default;
};

static_assert(sizeof(WId) == 32, "an identifier is four 64-bit words");

// The weight of "no element": a heap whose least element carries it counts as empty.
constexpr int64_t WID_PlusUnendlich = INT64_MAX - 10;

// a > b in the identifier order, spelled out for the heaps' inner loops.
inline bool WId_Groesser(const WId &a, const WId &b) {
  if (a.weight != b.weight) return a.weight > b.weight;
  if (a.i != b.i) return a.i > b.i;
  if (a.j != b.j) return a.j > b.j;
  return a.posWord > b.posWord;
}

inline bool WId_Gleich(const WId &a, const WId &b) {
  return a.weight == b.weight && a.i == b.i && a.j == b.j && a.posWord == b.posWord;
}
