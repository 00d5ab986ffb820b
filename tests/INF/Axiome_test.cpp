/*
 * Tests the axiom store. AX_AddAxiom appends pairs, AX_AnzahlAxiome and ax_arraySize report count
 * and capacity, AX_AxiomKopieren returns copies by number, and AX_SoftCleanup or AX_Cleanup empty
 * the store. The fixture sets up the term environment and empties the store before and after each
 * test, so numbering starts at 1 every time.
 */
#include "INF/Axiome.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "INF/Matchhilfen.h"
#include "Kindprozess.h"

namespace {

struct Axiomspeicher : ::testing::Test {
  void SetUp() override {
    BaumUmgebung();
    AX_SoftCleanup();
  }
  void TearDown() override { AX_SoftCleanup(); }
};

// s(s(...s(a)...)) with n applications: every axiom tells its own number.
std::string Turm(int n) {
  std::string t = "a";
  for (int k = 0; k < n; k++) t = "s(" + t + ")";
  return t;
}

std::string Ende(const std::string &text) { return "\n\n ERROR: " + text + " \n"; }

TEST_F(Axiomspeicher, GrowsByTenAndKeepsEveryAxiomInOrder) {
  struct Stand {
    uint64_t count, capacity;
  } table[] = {{0, 0}, {1, 10}, {10, 10}, {11, 20}, {20, 20}, {21, 30}};
  uint64_t added = 0;
  for (const Stand &s : table) {
    while (added < s.count) {
      added++;
      AX_AddAxiom(Term(Turm(static_cast<int>(added))), Term("g(x1)"));
    }
    EXPECT_EQ(AX_AnzahlAxiome(), s.count);
    EXPECT_EQ(ax_arraySize, s.capacity) << "after " << s.count;
  }
  for (uint64_t n = 1; n <= added; n++) {
    UTermT l, r;
    AX_AxiomKopieren(n, &l, &r);
    // s^n(a) has n cells of s plus one of a, so for n = 3 the length is 4.
    EXPECT_EQ(TO_Termlaenge(l), static_cast<int>(n) + 1);  // s^n(a)
    EXPECT_EQ(TO_TermEntspricht(l, 1, baum::S), 1);
    EXPECT_EQ(T(r), "g(x1)");
    TO_TermLoeschen(l);
    TO_TermLoeschen(r);
  }
}

// The store keeps its own cells: copies share none with it or with each other, and a
// changed copy leaves the axiom as it was.
TEST_F(Axiomspeicher, CopiesAreFreshAndIndependent) {
  UTermT l0 = Term("f(g(x1),h(x2,a))"), r0 = Term("k(x2,x1,b)");
  AX_AddAxiom(l0, r0);
  UTermT l1, r1, l2, r2;
  AX_AxiomKopieren(1, &l1, &r1);
  AX_AxiomKopieren(1, &l2, &r2);
  std::set<const TermzelleT *> cells;
  size_t total = 0;
  for (UTermT t : {l0, r0, l1, r1, l2, r2})
    for (const TermzelleT *c : Zellen(t)) {
      cells.insert(c);
      total++;
    }
  // The set is only as large as the count if no cell appears in two of the six terms.
  EXPECT_EQ(cells.size(), total);
  l1->Symbol = baum::S;
  l1->Nachf->Symbol = baum::C;
  UTermT l3, r3;
  AX_AxiomKopieren(1, &l3, &r3);
  EXPECT_EQ(T(l3), "f(g(x1),h(x2,a))");
  EXPECT_EQ(T(r3), "k(x2,x1,b)");
  for (UTermT t : {l2, r2, l3, r3}) TO_TermLoeschen(t);
}

TEST_F(Axiomspeicher, OnlyStoredNumbersCanBeCopied) {
  AX_AddAxiom(Term("a"), Term("b"));
  AX_AddAxiom(Term("g(a)"), Term("b"));
  UTermT l, r;
  AX_AxiomKopieren(2, &l, &r);
  EXPECT_EQ(T(l), "g(a)");
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
  // 3 is one past the count, and 0 and the largest value fall outside the 1-based range. Each call
  // runs in a child because the error ends the process with status 4.
  for (uint64_t n : {uint64_t{3}, uint64_t{0}, ~uint64_t{0}}) {
    const KindErgebnis k = ImKindprozess([&] { AX_AxiomKopieren(n, &l, &r); });
    EXPECT_EQ(k.status, 4) << n;
    EXPECT_TRUE(k.out.ends_with(Ende("AX_AxiomKopieren: unknown axiom id\n"))) << k.out;
  }
}

// Both clean-ups hand every cell back and leave an empty store that takes new axioms
// from number 1.
TEST_F(Axiomspeicher, CleanupsReturnEveryCellAndStartAfresh) {
  for (void (*cleanup)() : {AX_SoftCleanup, AX_Cleanup}) {
    const long inUse = Belegt(TO_FreispeicherManager);
    for (int n = 1; n <= 12; n++) AX_AddAxiom(Term(Turm(n)), Term("f(x1,x2)"));
    cleanup();
    EXPECT_EQ(Belegt(TO_FreispeicherManager), inUse);
    EXPECT_EQ(AX_AnzahlAxiome(), 0u);
    EXPECT_EQ(ax_arraySize, 0u);
    EXPECT_EQ(ax_linkeSeite, nullptr);
    AX_AddAxiom(Term("c"), Term("b"));
    UTermT l, r;
    AX_AxiomKopieren(1, &l, &r);
    EXPECT_EQ(T(l), "c");
    TO_TermLoeschen(l);
    TO_TermLoeschen(r);
    // Empties the store again so the next cleanup starts from zero axioms.
    AX_SoftCleanup();
  }
}

}  // namespace
