// Weighted round robin. The turn is (current, repeat): entry current has been handed
// out repeat times in a row; when repeat reaches its weight, the turn passes on.
// Entries of weight 0 are passed over, but after a full round of them the entry where
// the index stands is taken anyway, so a ring whose weights are all 0 keeps handing out
// the same entry.
#include "BASIC/Ring.h"

#include <cstdint>
#include <cstdio>

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"

RingT *RNG_make() {
  RingT *ring = static_cast<RingT *>(our_alloc(sizeof(RingT)));
  ring->count = 0;
  ring->current = 0;
  ring->repeat = 0;
  ring->last = nullptr;
  ring->entries = nullptr;
  return ring;
}

void RNG_addElement(RingT *ring, void *item, int weight) {
  // Latin-1, as every reason text of the allocation log.
  ring->entries = static_cast<RingEintragT *>(our_realloc(
      ring->entries, (static_cast<uint64_t>(ring->count) + 1) * sizeof(RingEintragT),
      "Ringvergr\xf6\xdf" "erung"));
  ring->entries[ring->count].weight = weight;
  ring->entries[ring->count].item = item;
  ring->count++;
}

static inline void rng_Weiter(RingT *ring) {
  ring->current = ring->current + 1 < ring->count ? ring->current + 1 : 0;
  ring->repeat = 0;
}

static inline void rng_NullenUeberspringen(RingT *ring) {
  for (int skips = 0; skips < ring->count && ring->entries[ring->current].weight == 0; skips++)
    rng_Weiter(ring);
}

void *RNG_getNext(RingT *ring) {
  // An empty ring (a group of taps that all got weight 0) hands out nothing instead of
  // reading an entry that does not exist.
  if (ring->count == 0) return ring->last = nullptr;
  rng_NullenUeberspringen(ring);
  const RingEintragT &entry = ring->entries[ring->current];
  ring->last = entry.item;
  if (++ring->repeat == entry.weight) rng_Weiter(ring);
  return ring->last;
}

void *RNG_getCurrent(RingT *ring) {
  rng_NullenUeberspringen(ring);
  return ring->last;
}

void RNG_removeElement(RingT *ring, int index) {
  if (index < 0 || index >= ring->count)
    our_error("RNG_removeElement: ung\xfcltige Elementnummer\n");
  for (int i = index; i + 1 < ring->count; i++) ring->entries[i] = ring->entries[i + 1];
  ring->count--;
  if (index == ring->current) {
    // The follower has moved into the removed place; past the end the turn wraps to 0.
    if (ring->current >= ring->count) ring->current = 0;
    ring->repeat = 0;
  } else if (index < ring->current) {
    ring->current--;
  }
}

void RNG_destroy(RingT *ring) { our_dealloc(ring); }

void RNG_Einruecken(int flag, int n) {
  if (flag == 0) {
    std::printf("%3d:", n);
    return;
  }
  for (int i = 0; i < n; i++) std::fputs("| ", stdout);
}
