// Memory layer: logging wrappers around the system allocator, and named pools
// of fixed-size records that hand out entries from a free list and give nothing
// back to the system until all pools are emptied between two strategy runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

void *Xour_alloc(uint64_t size, const char *file, int line);
#define our_alloc(size) Xour_alloc((size), __FILE__, __LINE__)
void *our_realloc(void *pointer, uint64_t size, const char *reason);
void our_dealloc(void *pointer);

// One pool. Free entries and blocks are chained through their first machine word.
struct FreispeicherManagerT {
  uint64_t EintraegeProBlock;  // 0: not yet set up
  uint64_t Eintragsgroesse;    // record size rounded up to a multiple of 4
  uint64_t Blockgroesse;       // entries * entry size + one link word
  void *Freiliste;
  void *Blockliste;
  FreispeicherManagerT *Naechster;  // link in SV_ManagerListe
  const char *Name;
};

extern FreispeicherManagerT *SV_ManagerListe;

void SV_InitApriori();
void SV_BeliebigenManagerInitialisieren(FreispeicherManagerT *pool, uint64_t entrySize,
                                        uint64_t entriesPerBlock, int flag, const char *name);
void *SV_AllocMitNeuemBlock(FreispeicherManagerT *pool);
void *SV_BlockEinhaengen(FreispeicherManagerT *pool, void *block, void *tail);
void SV_AlleManagerLeeren();

// The link word of a pooled entry. Read and written through memcpy, so that the
// entry's own type (whose first member is a pointer by convention) is not aliased.
inline void *SV_Link(const void *entry) {
  void *next;
  std::memcpy(&next, entry, sizeof next);
  return next;
}
inline void SV_LinkSetzen(void *entry, void *next) { std::memcpy(entry, &next, sizeof next); }

// Take an entry: a pop from the free list; only an empty list costs a call.
template <class T>
inline T *SV_ElementNehmen(FreispeicherManagerT *pool) {
  static_assert(sizeof(T) >= sizeof(void *) && sizeof(T) % alignof(void *) == 0,
                "a pooled record must hold its free-list link in its first machine word");
  void *entry = pool->Freiliste;
  if (__builtin_expect(entry != nullptr, 1)) {
    pool->Freiliste = SV_Link(entry);
    return static_cast<T *>(entry);
  }
  return static_cast<T *>(SV_AllocMitNeuemBlock(pool));
}

// Return an entry: a push onto the free list.
inline void SV_ElementZurueckgeben(FreispeicherManagerT *pool, void *entry) {
  SV_LinkSetzen(entry, pool->Freiliste);
  pool->Freiliste = entry;
}
