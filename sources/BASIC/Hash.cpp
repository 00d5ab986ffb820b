// Chained hash table with two insertion-ordered lists.
//
// Growth rule, applied after inserting into a chain of length L:
//   longest > L                              -> nothing;
//   else longest := L+1, and if L+1 <= slack+5 and count <= 10n -> nothing;
//   else if 5*count < n and L+1 <= 9         -> slack += 1 (a sparse table tolerates it);
//   else rehash to 2n+1 buckets in first-list order; longest = slack = longest chain.
#include "BASIC/Hash.h"

#include <cstddef>

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"

// The pool links free entries through the first word, so naechster must sit at offset 0.
static_assert(offsetof(HashEntryT, naechster) == 0, "the pool links free entries through the first list");

static FreispeicherManagerT ha_FreispeicherManager;

void HA_InitApriori() {
  SV_BeliebigenManagerInitialisieren(&ha_FreispeicherManager, sizeof(HashEntryT), 200, 0,
                                     "HashEntries");
}

static void ha_BucketsLeeren(HashT *table) {
  for (uint32_t i = 0; i < table->n; i++) table->buckets[i] = nullptr;
}

// The bucket array size is computed in 64 bits, so a large n cannot overflow the multiplication.
void HA_New(HashT *table, HA_GleichProcT equal, HA_FreigabeProcT release, uint32_t n) {
  // n = 0 would divide by zero on every look-up
  if (n == 0) n = 1;
  table->n = n;
  table->count = 0;
  table->longest = 0;
  table->slack = 0;
  table->equal = equal;
  table->release = release;
  table->erster = table->letzter = nullptr;
  table->offenErster = table->offenLetzter = nullptr;
  table->buckets = static_cast<HashEntryT **>(our_alloc(sizeof(HashEntryT *) * uint64_t{n}));
  ha_BucketsLeeren(table);
}

// Equality is only called when key2 and hash both match. On a miss, length receives the chain
// length for the growth rule. On a hit it is left untouched, which is why callers initialise it.
static HashEntryT *ha_Suchen(HashT *table, uint64_t hash, uint64_t key2, void *item,
                             uint32_t *length) {
  uint32_t l = 0;
  for (HashEntryT *e = table->buckets[hash % table->n]; e != nullptr; e = e->bucketNachf) {
    l++;
    if (e->key2 == key2 && e->hash == hash && table->equal(e->item, item)) return e;
  }
  *length = l;
  return nullptr;
}

// For example, 7 buckets become 15. Each entry is pushed onto the front of its new chain, so a
// chain ends up in reverse insertion order. longest and slack are then set to the measured longest
// chain.
static void ha_Rehash(HashT *table) {
  const uint32_t n = 2 * table->n + 1;
  table->buckets = static_cast<HashEntryT **>(
      our_realloc(table->buckets, sizeof(HashEntryT *) * uint64_t{n}, "HashEntry"));
  table->n = n;
  ha_BucketsLeeren(table);
  for (HashEntryT *e = table->erster; e != nullptr; e = e->naechster) {
    HashEntryT **b = &table->buckets[e->hash % n];
    e->bucketNachf = *b;
    *b = e;
  }
  uint32_t longest = 0;
  for (uint32_t i = 0; i < n; i++) {
    uint32_t l = 0;
    for (HashEntryT *e = table->buckets[i]; e != nullptr; e = e->bucketNachf) l++;
    if (l > longest) longest = l;
  }
  table->longest = longest;
  table->slack = longest;
}

// A new entry goes to the front of its bucket and to the end of both lists.
void HA_FindOrInsert(HashT *table, uint64_t hash, uint64_t key2, void *item, void **found) {
  uint32_t L = 0;
  if (HashEntryT *e = ha_Suchen(table, hash, key2, item, &L)) {
    *found = e->item;
    return;
  }
  *found = nullptr;
  HashEntryT *e = SV_ElementNehmen<HashEntryT>(&ha_FreispeicherManager);
  e->naechster = nullptr;
  e->hash = hash;
  e->key2 = key2;
  e->item = item;
  e->offenNachf = nullptr;
  HashEntryT **b = &table->buckets[hash % table->n];
  e->bucketNachf = *b;
  *b = e;
  if (table->letzter != nullptr)
    table->letzter->naechster = e;
  else
    table->erster = e;
  table->letzter = e;
  if (table->offenLetzter != nullptr)
    table->offenLetzter->offenNachf = e;
  else
    table->offenErster = e;
  table->offenLetzter = e;
  table->count++;

  // Example with n = 1 and slack 0: the sixth insert meets a chain of L = 5, so L+1 = 6 > 0+5.
  // Then 5*6 < 1 fails, and the table rehashes to 3 buckets.
  if (table->longest > L) return;
  table->longest = L + 1;
  if (L + 1 <= table->slack + 5 && uint64_t{table->count} <= 10 * uint64_t{table->n}) return;
  // Example: with 101 buckets and 12 entries, 60 < 101. A chain of 6 then raises slack to 1
  // instead of rehashing.
  if (5 * uint64_t{table->count} < table->n && L + 1 <= 9) {
    table->slack++;
    return;
  }
  ha_Rehash(table);
}

// L is only filled in on a miss and is not used here.
int HA_Find(HashT *table, uint64_t hash, uint64_t key2, void *item, void **found) {
  uint32_t L;
  HashEntryT *e = ha_Suchen(table, hash, key2, item, &L);
  *found = e != nullptr ? e->item : nullptr;
  return e != nullptr;
}

// Releases every item in insertion order and returns the entries to the pool.
static void ha_Leeren(HashT *table) {
  for (HashEntryT *e = table->erster; e != nullptr;) {
    HashEntryT *next = e->naechster;
    // A null release callback leaves the items untouched.
    if (table->release != nullptr) table->release(e->item);
    SV_ElementZurueckgeben(&ha_FreispeicherManager, e);
    e = next;
  }
  table->erster = table->letzter = nullptr;
  table->offenErster = table->offenLetzter = nullptr;
  table->count = 0;
  table->longest = 0;
  table->slack = 0;
}

void HA_Delete(HashT *table) {
  ha_Leeren(table);
  our_dealloc(table->buckets);
  table->buckets = nullptr;
  // n = 0 marks the table as needing HA_New before it is used again.
  table->n = 0;
}

// The bucket count and array are kept, and only emptied.
void HA_Clear(HashT *table) {
  ha_Leeren(table);
  ha_BucketsLeeren(table);
}

// With both cursors null, the first HA_NextTraverseOffen starts at offenErster.
void HA_InitTraverseOffen(HashT *, HashEntryT **current, HashEntryT **previous) {
  *current = nullptr;
  *previous = nullptr;
}

// previous keeps the entry visited last, which HA_RemoveTraverseOffen needs to unlink current.
void HA_NextTraverseOffen(HashT *table, HashEntryT **current, HashEntryT **previous,
                          void **item) {
  if (*current != nullptr) {
    *previous = *current;
    *current = (*current)->offenNachf;
  } else {
    *current = table->offenErster;
  }
  *item = *current != nullptr ? (*current)->item : nullptr;
}

// Afterwards current and item already point at the successor and previous is unchanged. Another
// Next call would move past that successor. Removing the last entry moves offenLetzter back to
// previous, or clears it.
void HA_RemoveTraverseOffen(HashT *table, HashEntryT **current, HashEntryT **previous,
                            void **item) {
  HashEntryT *c = *current;
  HashEntryT *next = c->offenNachf;
  c->offenNachf = nullptr;
  if (*previous != nullptr) {
    (*previous)->offenNachf = next;
    if (next == nullptr) table->offenLetzter = *previous;
  } else {
    table->offenErster = next;
    if (next == nullptr) table->offenLetzter = nullptr;
  }
  *current = next;
  *item = next != nullptr ? next->item : nullptr;
}

// Before any removal behind an entry, previous is null, and the walk ends only when the second
// list is empty.
int HA_EndTraverseOffen(HashT *table, HashEntryT *current, HashEntryT *previous) {
  if (previous != nullptr) return current == nullptr;
  return table->offenErster == nullptr;
}

// Empty buckets are left out of both used and mean, and an empty table yields a mean of 0.
void HA_Statistik(HashT *table, double *mean, uint32_t *longest, uint32_t *used) {
  uint64_t sum = 0;
  uint32_t u = 0, l = 0;
  for (uint32_t i = 0; i < table->n; i++) {
    uint32_t len = 0;
    for (HashEntryT *e = table->buckets[i]; e != nullptr; e = e->bucketNachf) len++;
    if (len == 0) continue;
    u++;
    sum += len;
    if (len > l) l = len;
  }
  *used = u;
  *longest = l;
  *mean = u == 0 ? 0.0 : static_cast<double>(sum) / u;
}
