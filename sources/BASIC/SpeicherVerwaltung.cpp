// All dynamic memory of the prover comes through here.
//
// Level 1: our_alloc / our_realloc / our_dealloc wrap malloc / realloc / free,
// log each call under "-allocLog" and end the program in an orderly way when the
// system has no memory left.
//
// Level 2: pools of fixed-size records. A block of n entries of size s is laid out
//   [link to the previous block][entry 0][entry 1] ... [entry n-1]
// and carved so that entry 0 is handed out with its link word already holding the
// new free-list head (entry 1). The term copier relies on that: it writes a term
// straight into the free list, following the entries' own links, and calls
// SV_AllocMitNeuemBlock whenever it meets a null link.
#include "BASIC/SpeicherVerwaltung.h"

#include <cstdio>
#include <cstdlib>

#include "BASIC/Aufwaertsrufe.h"
#include "BASIC/Fehler.h"

static const char sv_KeinSpeicher[] = "\nSorry, no more memory!\n\nBye...\n\n";

FreispeicherManagerT *SV_ManagerListe = nullptr;

void *Xour_alloc(uint64_t size, const char *file, int line) {
  void *result = std::malloc(size);
  if (PA_allocLog())
    std::printf("our_alloc: %8d (%s:%d) -> %p\n", static_cast<int>(size), file, line, result);
  if (result == nullptr && size != 0) our_out_of_mem_error(sv_KeinSpeicher);
  return result;
}

void *our_realloc(void *pointer, uint64_t size, const char *reason) {
  // The old address is formatted before the move: after realloc the pointer is dead.
  const bool log = PA_allocLog();
  char before[32] = "";
  if (log) std::snprintf(before, sizeof before, "%p", pointer);
  // realloc(p, 0) may legitimately answer null; ask for one byte so that null means exhaustion.
  void *result = std::realloc(pointer, size != 0 ? size : 1);
  if (log)
    std::printf("our_realloc: %8d: (%s) %s --> %p\n", static_cast<int>(size), reason, before,
                result);
  if (result == nullptr) {
    std::printf("Out of memory during call to realloc.");
    our_out_of_mem_error(reason);
  }
  return result;
}

void our_dealloc(void *pointer) {
  if (PA_allocLog()) std::printf("our_dealloc: %p\n", pointer);
  std::free(pointer);
}

void SV_InitApriori() {}

void SV_BeliebigenManagerInitialisieren(FreispeicherManagerT *pool, uint64_t entrySize,
                                        uint64_t entriesPerBlock, int /*flag*/,
                                        const char *name) {
  if (pool->EintraegeProBlock != 0) return;  // set up once; later calls change nothing
  pool->EintraegeProBlock = entriesPerBlock;
  entrySize = (entrySize + 3) & ~uint64_t{3};
  if (entriesPerBlock < 2) our_error("Fehler: block_size muss mindestens zwei betragen.");
  pool->Eintragsgroesse = entrySize;
  pool->Freiliste = nullptr;
  pool->Blockliste = nullptr;
  pool->Name = name;
  pool->Blockgroesse = entriesPerBlock * entrySize + sizeof(void *);
  pool->Naechster = SV_ManagerListe;
  SV_ManagerListe = pool;
}

// Carves a block as the header describes; the last entry links to tail.
static void *sv_BlockZerlegen(FreispeicherManagerT *pool, void *block, void *tail) {
  SV_LinkSetzen(block, pool->Blockliste);
  pool->Blockliste = block;
  char *first = static_cast<char *>(block) + sizeof(void *);
  const uint64_t n = pool->EintraegeProBlock, s = pool->Eintragsgroesse;
  for (uint64_t i = 0; i + 1 < n; i++) SV_LinkSetzen(first + i * s, first + (i + 1) * s);
  SV_LinkSetzen(first + (n - 1) * s, tail);
  pool->Freiliste = first + s;
  return first;
}

void *SV_AllocMitNeuemBlock(FreispeicherManagerT *pool) {
  void *block = std::malloc(pool->Blockgroesse);
  if (PA_allocLog())
    std::printf("our_alloc: %8d (%s:%d) -> %p\n", static_cast<int>(pool->Blockgroesse),
                pool->Name, static_cast<int>(pool->Eintragsgroesse), block);
  if (block == nullptr) our_out_of_mem_error(sv_KeinSpeicher);
  return sv_BlockZerlegen(pool, block, nullptr);
}

void *SV_BlockEinhaengen(FreispeicherManagerT *pool, void *block, void *tail) {
  return sv_BlockZerlegen(pool, block, tail);
}

void SV_AlleManagerLeeren() {
  for (FreispeicherManagerT *pool = SV_ManagerListe; pool != nullptr; pool = pool->Naechster) {
    void *block = pool->Blockliste;
    while (block != nullptr) {
      void *previous = SV_Link(block);
      if (PA_allocLog()) std::printf("our_dealloc: %p\n", block);
      std::free(block);
      block = previous;
    }
    pool->Blockliste = nullptr;
    pool->Freiliste = nullptr;
  }
}
