/*
 * Tests the linked deque in several ways: against its push and pop rules, against std::deque over
 * a random run, for the order in which its free list reuses cells, for its pool allocation in
 * blocks, and as one of two containers behind a shared record of function pointers. Inhalt is the
 * common check: it validates the links before any content is compared.
 */
#include "BASIC/Deque.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "BASIC/SpeicherVerwaltung.h"
#include "BASIC/Stack.h"
#include "Kindprozess.h"
#include "RUN/Parameter.h"

namespace {

// The items are only distinct addresses into this array; the deque stores them and never reads
// through them here.
int werte[1000];
void *Item(int n) { return &werte[n]; }

// The items left to right, after checking the links in both directions.
std::vector<void *> Inhalt(const DequeT &d) {
  std::vector<void *> rechts, links;
  // An empty deque must have both ends null; a half-null pair fails the EXPECT and is treated as
  // empty.
  if (d.first == nullptr || d.last == nullptr) {
    EXPECT_EQ(d.first, d.last);
    return rechts;
  }
  EXPECT_EQ(d.first->left, nullptr);
  EXPECT_EQ(d.last->right, nullptr);
  for (DequeZelleT *c = d.first; c != nullptr; c = c->right) rechts.push_back(c->item);
  // Walking back from last and inserting at the front rebuilds the left-to-right order, so any
  // broken left link shows up as a mismatch with the forward walk.
  for (DequeZelleT *c = d.last; c != nullptr; c = c->left) links.insert(links.begin(), c->item);
  EXPECT_EQ(rechts, links);
  return rechts;
}

class Deque : public ::testing::Test {
 protected:
  void SetUp() override { DQ_InitApriori(); }
};

TEST_F(Deque, QueueAndStackDisciplines) {
  DequeT d;
  DQ_New(&d);
  EXPECT_EQ(DQ_Empty(&d), 1);
  for (int n : {1, 2, 3}) DQ_PushL(&d, Item(n));
  EXPECT_EQ(DQ_Empty(&d), 0);
  EXPECT_EQ(Inhalt(d), (std::vector<void *>{Item(3), Item(2), Item(1)}));
  // PushL with PopR: first in, first out.
  for (int n : {1, 2, 3}) EXPECT_EQ(DQ_PopR(&d), Item(n));
  EXPECT_EQ(d.first, nullptr);
  EXPECT_EQ(d.last, nullptr);
  EXPECT_EQ(DQ_Empty(&d), 1);

  // PushL with PopL: last in, first out.
  for (int n : {1, 2, 3}) DQ_PushL(&d, Item(n));
  for (int n : {3, 2, 1}) EXPECT_EQ(DQ_PopL(&d), Item(n));
  EXPECT_EQ(d.first, nullptr);
  EXPECT_EQ(d.last, nullptr);

  DQ_PushR(&d, Item(4));
  DQ_PushR(&d, Item(5));
  DQ_PushL(&d, Item(6));
  EXPECT_EQ(Inhalt(d), (std::vector<void *>{Item(6), Item(4), Item(5)}));
  DQ_Delete(&d);
  EXPECT_EQ(DQ_Empty(&d), 1);
}

TEST_F(Deque, AgreesWithStdDeque) {
  std::mt19937 rng(7);
  DequeT d;
  DQ_New(&d);
  std::deque<void *> referenz;
  for (int schritt = 0; schritt < 20000; schritt++) {
    // The roll splits as 0..29 PushL (30%), 30..54 PushR (25%), 55..76 PopL and 77..98 PopR (22%
    // each), and 99 clears (1%).
    const unsigned wurf = rng() % 100;
    void *x = Item(static_cast<int>(rng() % 1000));
    if (wurf < 30) {
      DQ_PushL(&d, x);
      referenz.push_front(x);
    } else if (wurf < 55) {
      DQ_PushR(&d, x);
      referenz.push_back(x);
    } else if (wurf < 99) {
      // Popping an empty deque is never tried; the step is skipped, and its checks with it.
      if (referenz.empty()) continue;
      if (wurf < 77) {
        ASSERT_EQ(DQ_PopL(&d), referenz.front());
        referenz.pop_front();
      } else {
        ASSERT_EQ(DQ_PopR(&d), referenz.back());
        referenz.pop_back();
      }
    } else {
      DQ_Clear(&d);
      referenz.clear();
    }
    ASSERT_EQ(DQ_Empty(&d), referenz.empty() ? 1 : 0);
    // The full link walk is costly, so it runs every 50 steps, and at every step while the deque
    // holds at most two items, where end cases are most likely.
    if (schritt % 50 == 0 || referenz.size() < 3) {
      ASSERT_EQ(Inhalt(d), std::vector<void *>(referenz.begin(), referenz.end()));
    }
  }
  DQ_Clear(&d);
}

// Clearing returns the cells left to right, so the rightmost one is taken again first.
TEST_F(Deque, ClearedCellsAreReused) {
  DequeT d;
  DQ_New(&d);
  for (int n : {1, 2, 3}) DQ_PushR(&d, Item(n));
  DequeZelleT *zellen[3] = {d.first, d.first->right, d.last};
  DQ_Clear(&d);
  EXPECT_EQ(d.first, nullptr);
  EXPECT_EQ(d.last, nullptr);
  // After the clear, the free list head is the cell that held 3, the rightmost one.
  EXPECT_EQ(DQ_FreispeicherManager.Freiliste, zellen[2]);
  DQ_PushL(&d, Item(7));
  EXPECT_EQ(d.first, zellen[2]);
  DQ_PushL(&d, Item(8));
  // PushL takes cells from the free list head: 7 gets the cell of 3, then 8 gets the cell of 2.
  EXPECT_EQ(d.first, zellen[1]);
  DQ_PopR(&d);  // the cell of 7 goes back on top
  EXPECT_EQ(DQ_FreispeicherManager.Freiliste, zellen[2]);
  DQ_Delete(&d);
}

TEST_F(Deque, CellsComeFromTheirPoolInBlocksOfFifty) {
  // The pool is emptied and allocLog turned on inside a child process, so neither change reaches
  // other tests; r.out is the child's stdout.
  const KindErgebnis r = ImKindprozess([] {
    SV_AlleManagerLeeren();
    DQ_InitApriori();  // a second call changes nothing
    PA_Paras.allocLog = 1;
    DequeT d;
    DQ_New(&d);
    for (int n = 0; n < 50; n++) DQ_PushL(&d, Item(n));
    std::printf("-- 50\n");
    DQ_PushL(&d, Item(50));
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(std::string(DQ_FreispeicherManager.Name), "DequeEntries");
  EXPECT_EQ(DQ_FreispeicherManager.EintraegeProBlock, 50u);
  // 50 entries of 24 bytes each go into one block. One such allocation must come before the
  // marker, one after it (made by the 51st push), and no third.
  const std::string block = "our_alloc:     1208 (DequeEntries:24) -> 0x";
  const size_t erster = r.out.find(block), trenner = r.out.find("-- 50\n");
  ASSERT_NE(erster, std::string::npos) << r.out;
  EXPECT_LT(erster, trenner);
  EXPECT_GT(r.out.find(block, erster + 1), trenner) << r.out;
  EXPECT_EQ(r.out.find(block, r.out.find(block, erster + 1) + 1), std::string::npos) << r.out;
}

// A work queue holds a deque or a stack behind one record of operations.
struct Arbeitsschlange {
  void *behaelter;
  void (*clear)(void *);
  void (*push)(void *, void *);
  int (*empty)(void *);
};

TEST_F(Deque, DequeAndStackFitOneRecordOfOperations) {
  DequeT d;
  DQ_New(&d);
  StackT s;
  ST_New(&s);
  // The initializer compiles only if both containers' operations have exactly the void pointer
  // signatures of Arbeitsschlange.
  const Arbeitsschlange schlangen[] = {{&d, DQ_Clear, DQ_PushL, DQ_Empty},
                                       {&s, ST_Clear, ST_Push, ST_Empty}};
  for (const Arbeitsschlange &q : schlangen) {
    EXPECT_EQ(q.empty(q.behaelter), 1);
    q.push(q.behaelter, Item(1));
    q.push(q.behaelter, Item(2));
    EXPECT_EQ(q.empty(q.behaelter), 0);
    q.clear(q.behaelter);
    EXPECT_EQ(q.empty(q.behaelter), 1);
  }
  DQ_PushL(&d, Item(3));
  ST_Push(&s, Item(3));
  EXPECT_EQ(DQ_PopL(&d), Item(3));
  EXPECT_EQ(ST_Pop(&s), Item(3));
  ST_Delete(&s);
}

}  // namespace
