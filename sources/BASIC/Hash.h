// A chained hash table of untyped items. The caller supplies a 64-bit hash, a second
// key word and an equality callback. Every entry also sits on two lists in insertion
// order: the first for walking everything stored, the second as a work list ("open"
// list) from which a walk can take entries off while they stay in the table.
#pragma once

#include <cstdint>

struct HashEntryT {
  HashEntryT *naechster;  // first-list link; also the pool's free-list link
  uint64_t hash;
  uint64_t key2;
  void *item;
  HashEntryT *bucketNachf;
  HashEntryT *offenNachf;  // second-list link
};

using HA_GleichProcT = int (*)(void *stored, void *item);
using HA_FreigabeProcT = void (*)(void *item);

// The caller's record.
struct HashT {
  uint32_t n;        // buckets
  uint32_t count;    // entries
  uint32_t longest;  // longest chain the growth rule knows of
  uint32_t slack;    // allowance of the growth rule
  HA_GleichProcT equal;
  HA_FreigabeProcT release;
  HashEntryT *erster, *letzter;            // first list
  HashEntryT *offenErster, *offenLetzter;  // second list
  HashEntryT **buckets;
};

// Sets up the entry pool "HashEntries"; later calls change nothing.
void HA_InitApriori();

void HA_New(HashT *table, HA_GleichProcT equal, HA_FreigabeProcT release, uint32_t n);
// An equal entry (same key2, same hash, equal(stored, item) non-zero) sets found to
// its item and changes nothing; otherwise item is stored and found is null.
void HA_FindOrInsert(HashT *table, uint64_t hash, uint64_t key2, void *item, void **found);
int HA_Find(HashT *table, uint64_t hash, uint64_t key2, void *item, void **found);
// Both call release once per item in insertion order and return the entries; Delete
// also frees the buckets (HA_New is needed again), Clear keeps them for reuse.
void HA_Delete(HashT *table);
void HA_Clear(HashT *table);

// Walk of the first list.
inline void HA_InitTraverseN(HashT *table, HashEntryT **cursor) { *cursor = table->erster; }
inline void HA_NextTraverseN(HashEntryT **cursor, void **item) {
  *item = (*cursor)->item;
  *cursor = (*cursor)->naechster;
}
inline int HA_EndTraverseN(HashEntryT *cursor) { return cursor == nullptr; }

// Walk of the second list; both cursors belong to the caller.
void HA_InitTraverseOffen(HashT *table, HashEntryT **current, HashEntryT **previous);
void HA_NextTraverseOffen(HashT *table, HashEntryT **current, HashEntryT **previous,
                          void **item);
// Takes current off the second list (it stays in its bucket and on the first list)
// and moves to its successor.
void HA_RemoveTraverseOffen(HashT *table, HashEntryT **current, HashEntryT **previous,
                            void **item);
int HA_EndTraverseOffen(HashT *table, HashEntryT *current, HashEntryT *previous);

// Non-empty buckets, the longest chain and the mean length of the non-empty chains.
void HA_Statistik(HashT *table, double *mean, uint32_t *longest, uint32_t *used);
