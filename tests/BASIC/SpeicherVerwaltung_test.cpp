/*
 * Tests the pools that hand out fixed-size entries. A pool cuts each block into chained entries,
 * hands them out and takes them back last in, first out. It ignores a second set-up, rejects
 * blocks of one entry, logs its allocations and can be emptied together with every other pool.
 * Each pool is static, because set-up links it into SV_ManagerListe for good. Tests that end the
 * program, or whose printed output is checked, run in a child process through ImKindprozess.
 */
#include "BASIC/SpeicherVerwaltung.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "Kindprozess.h"
#include "RUN/Parameter.h"

namespace {

// Entry layout for the pool tests: the first word is the link that SV_Link reads. On a 64-bit
// build the struct is 16 bytes, which the log test below relies on.
struct Eintrag {
  Eintrag *link;
  long payload;
};

// Address of entry i inside a block. A block begins with one pointer-sized link to the next block,
// and the entries follow it. For example, i = 1 on a 64-bit build gives block + 8 + 16 = block +
// 24.
char *Entry(const void *block, int i) {
  return static_cast<char *>(const_cast<void *>(block)) + sizeof(void *) + i * sizeof(Eintrag);
}

TEST(Pools, CarveTwoEntriesPerBlock) {
  static FreispeicherManagerT pool;
  // Two entries per block: the block size is 2 * 16 + 8 = 40 bytes on a 64-bit build.
  SV_BeliebigenManagerInitialisieren(&pool, sizeof(Eintrag), 2, 0, "Test2");
  EXPECT_EQ(pool.Blockgroesse, 2 * sizeof(Eintrag) + sizeof(void *));
  EXPECT_EQ(pool.Blockliste, nullptr);  // nothing is allocated at set-up

  // The first take allocates a block, hands out entry 0 and leaves entry 1 as the whole free list.
  Eintrag *first = SV_ElementNehmen<Eintrag>(&pool);
  void *block1 = pool.Blockliste;
  ASSERT_NE(block1, nullptr);
  EXPECT_EQ(reinterpret_cast<char *>(first), Entry(block1, 0));
  EXPECT_EQ(SV_Link(first), pool.Freiliste);  // entry 0 links to the new free-list head
  EXPECT_EQ(pool.Freiliste, Entry(block1, 1));
  EXPECT_EQ(SV_Link(pool.Freiliste), nullptr);  // the last entry ends the list

  Eintrag *second = SV_ElementNehmen<Eintrag>(&pool);
  EXPECT_EQ(reinterpret_cast<char *>(second), Entry(block1, 1));
  EXPECT_EQ(pool.Freiliste, nullptr);
  EXPECT_EQ(pool.Blockliste, block1);

  // The free list is empty, so a second block is allocated and placed at the head of Blockliste.
  Eintrag *third = SV_ElementNehmen<Eintrag>(&pool);
  void *block2 = pool.Blockliste;
  EXPECT_NE(block2, block1);
  EXPECT_EQ(SV_Link(block2), block1);  // blocks are chained newest first
  EXPECT_EQ(reinterpret_cast<char *>(third), Entry(block2, 0));
  EXPECT_EQ(SV_Link(third), pool.Freiliste);

  // Returned entries are reused last in, first out.
  SV_ElementZurueckgeben(&pool, first);
  // Returning second after first makes second the free-list head, so it is taken back first.
  SV_ElementZurueckgeben(&pool, second);
  EXPECT_EQ(SV_ElementNehmen<Eintrag>(&pool), second);
  EXPECT_EQ(SV_ElementNehmen<Eintrag>(&pool), first);
}

// With five entries per block, entry 0 still links to entries 1 to 4 of the same block, in order,
// and the chain ends in null.
TEST(Pools, CarveLongBlockChainsEveryEntry) {
  static FreispeicherManagerT pool;
  SV_BeliebigenManagerInitialisieren(&pool, sizeof(Eintrag), 5, 0, "Test5");
  Eintrag *e0 = SV_ElementNehmen<Eintrag>(&pool);
  char *walk = static_cast<char *>(SV_Link(e0));
  for (int i = 1; i < 5; i++) {
    EXPECT_EQ(walk, Entry(pool.Blockliste, i));
    walk = static_cast<char *>(SV_Link(walk));
  }
  EXPECT_EQ(walk, nullptr);
}

TEST(Pools, SecondSetUpChangesNothing) {
  // Linked into the list of all pools for good; a repeated test finds it set up.
  static FreispeicherManagerT pool;
  SV_BeliebigenManagerInitialisieren(&pool, 10, 7, 0, "Erste");
  FreispeicherManagerT *head = SV_ManagerListe;
  SV_BeliebigenManagerInitialisieren(&pool, 100, 3, 0, "Zweite");
  EXPECT_EQ(pool.EintraegeProBlock, 7u);
  // An entry size of 10 is rounded up to 12, the next multiple of 4.
  EXPECT_EQ(pool.Eintragsgroesse, 12u);  // rounded up to a multiple of 4
  EXPECT_STREQ(pool.Name, "Erste");
  EXPECT_EQ(SV_ManagerListe, head);
  int linked = 0;  // linked once
  // Counts how often this pool appears in the list of all pools.
  for (FreispeicherManagerT *p = SV_ManagerListe; p != nullptr; p = p->Naechster) linked += p == &pool;
  EXPECT_EQ(linked, 1);
}

TEST(Pools, OneEntryPerBlockIsAnError) {
  const KindErgebnis r = ImKindprozess([] {
    static FreispeicherManagerT pool;
    // A block of one entry ends the program with status 4. The message goes to stdout, and stderr
    // stays empty.
    SV_BeliebigenManagerInitialisieren(&pool, sizeof(Eintrag), 1, 0, "Klein");
  });
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("\n\n ERROR: Fehler: block_size muss mindestens zwei betragen. \n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.err, "");
}

TEST(Pools, AllocationLogAndEmptying) {
  const KindErgebnis r = ImKindprozess([] {
    // Emptying first means the log counts only this test's blocks.
    SV_AlleManagerLeeren();  // blocks of pools that earlier tests in this process left
    PA_Paras.allocLog = 1;
    static FreispeicherManagerT pool;
    SV_BeliebigenManagerInitialisieren(&pool, sizeof(Eintrag), 2, 0, "Logpool");
    // Five takes at two entries per block need three blocks.
    for (int i = 0; i < 5; i++) SV_ElementNehmen<Eintrag>(&pool);  // three blocks
    SV_AlleManagerLeeren();
    std::printf("leer %d %d\n", pool.Blockliste == nullptr, pool.Freiliste == nullptr);
    SV_ElementNehmen<Eintrag>(&pool);  // usable again: a fresh block
    void *p = our_alloc(24);
    p = our_realloc(p, 48, "Testgrund");
    our_dealloc(p);
  });
  EXPECT_EQ(r.status, 0);
  const std::string blockLine = "our_alloc:       40 (Logpool:16) -> 0x";
  size_t blocks = 0;
  for (size_t at = 0; (at = r.out.find(blockLine, at)) != std::string::npos; at++) blocks++;
  // Four blocks in all: three before emptying and one fresh block after it.
  EXPECT_EQ(blocks, 4u) << r.out;
  const std::string beforeEmpty = r.out.substr(0, r.out.find("leer"));
  const std::regex dealloc("our_dealloc: 0x[0-9a-f]+\n");
  // Emptying frees each of the three blocks, so the log shows three dealloc lines before "leer".
  EXPECT_EQ(std::distance(std::sregex_iterator(beforeEmpty.begin(), beforeEmpty.end(), dealloc),
                          std::sregex_iterator()),
            3);
  EXPECT_NE(r.out.find("leer 1 1\n"), std::string::npos);
  // A plain our_alloc logs the caller's file and line, where a pool block logs the pool name and
  // entry size.
  EXPECT_TRUE(std::regex_search(r.out, std::regex("our_alloc:       24 \\(.*SpeicherVerwaltung_test\\.cpp:[0-9]+\\) -> 0x")))
      << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("our_realloc:       48: \\(Testgrund\\) 0x[0-9a-f]+ --> 0x")))
      << r.out;
}

TEST(Pools, ExhaustedAllocationEndsWithStatus11) {
  // Asking for 2^50 bytes fails. The program ends with status 11 after the out-of-memory message
  // and a status line of M.
  const KindErgebnis alloc = ImKindprozess([] { our_alloc(uint64_t{1} << 50); });
  EXPECT_EQ(alloc.status, 11);
  EXPECT_NE(alloc.out.find("\n\n ERROR: \nSorry, no more memory!\n\nBye...\n\n \n"), std::string::npos)
      << alloc.out;
  EXPECT_NE(alloc.out.find("status                     M\n"), std::string::npos) << alloc.out;

  const KindErgebnis realloc = ImKindprozess([] {
    void *p = our_alloc(8);
    our_realloc(p, uint64_t{1} << 50, "Stack erweitern");
  });
  EXPECT_EQ(realloc.status, 11);
  // A failed realloc prints its own line before the summary, and the reason passed to our_realloc
  // becomes the error text.
  const size_t line = realloc.out.find("Out of memory during call to realloc.");
  const size_t summary = realloc.out.find("Problem");
  ASSERT_NE(line, std::string::npos) << realloc.out;
  EXPECT_LT(line, summary);
  EXPECT_NE(realloc.out.find("\n\n ERROR: Stack erweitern \n"), std::string::npos) << realloc.out;
}

}  // namespace
