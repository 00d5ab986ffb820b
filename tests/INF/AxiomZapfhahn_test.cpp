/*
 * Tests the axiom tap. AXZ_mkZapfhahn fills a ZapfhahnT with its four function slots and private
 * state. Selektiere then hands out entries from the axiom store, in input order under CH_Fifo or
 * by least weight under a classification function. The second argument set to 1 delivers the
 * fixture's axioms, and set to 0 delivers none of them. bereitsSelektiert and bereitsSelektiertWId
 * tell whether an identifier has already been handed out. freigeben drops the private state and
 * sets privat to null.
 */
#include "INF/AxiomZapfhahn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CLAS/Heuristiken.h"
#include "INF/Axiome.h"
#include "Kindprozess.h"
#include "KORBASE/Termhilfen.h"
#include "KORTREE/Baumhilfen.h"

namespace {

TEST(AxiomZapfhahn, FillsTheTapsSlots) {
  ZapfhahnT tap{};
  AXZ_mkZapfhahn(&tap, 1, nullptr);
  EXPECT_NE(tap.Selektiere, nullptr);
  EXPECT_NE(tap.bereitsSelektiert, nullptr);
  EXPECT_NE(tap.bereitsSelektiertWId, nullptr);
  EXPECT_NE(tap.freigeben, nullptr);
  ASSERT_NE(tap.privat, nullptr);
  // Nothing scanned yet: no identifier counts as delivered, and without a heap that is
  // answered before the heap is looked at.
  WId axiom{0, 0, 0, 1}, paar{0, 3, 1, 0};
  EXPECT_EQ(tap.bereitsSelektiertWId(&tap, &axiom), 0);
  EXPECT_EQ(tap.bereitsSelektiertWId(&tap, &paar), 0);
  TId t{nullptr, nullptr, 3, 1, 0, 1};
  EXPECT_EQ(tap.bereitsSelektiert(&tap, &t), 0);
  tap.freigeben(&tap);
  EXPECT_EQ(tap.privat, nullptr);
}

// ---- with the axiom store, the goal helpers and reconstruction ----

int64_t NachGroesse(TId *t) {
  // Weight is 100 times the total cell count, plus posWord as a tie-breaker. Axiom 1 has 10 cells
  // and weighs 1001, axiom 2 weighs 302 and axiom 3 weighs 403.
  return 100 * (TO_Termlaenge(t->lhs) + TO_Termlaenge(t->rhs)) + static_cast<int64_t>(t->posWord);
}

struct AxiomZapfhahnZusammen : ::testing::Test {
  void SetUp() override {
    BaumUmgebung();
    AX_Cleanup();
    AX_AddAxiom(Term("f(f(x1,x2),x3)"), Term("f(x1,f(x2,x3))"));  // 10 cells
    AX_AddAxiom(Term("g(a)"), Term("b"));                        // 3
    AX_AddAxiom(Term("f(x1,a)"), Term("x1"));                    // 4
  }
  void TearDown() override { AX_Cleanup(); }
  // Drains the tap and collects the posWords. Each delivered entry must have zero i and j, not be
  // FIFO and have no parent. The delivered terms are deleted here, since they belong to the
  // caller.
  static std::vector<uint64_t> Folge(ZapfhahnT *tap) {
    std::vector<uint64_t> v;
    SelektierterKPT out;
    while (tap->Selektiere(tap, &out)) {
      v.push_back(out.wid.posWord);
      EXPECT_EQ(out.wid.i, 0u);
      EXPECT_EQ(out.wid.j, 0u);
      EXPECT_EQ(out.IstFIFO, 0);
      EXPECT_EQ(out.Elter1, nullptr);
      TO_TermLoeschen(out.lhs);
      TO_TermLoeschen(out.rhs);
    }
    return v;
  }
};

TEST_F(AxiomZapfhahnZusammen, DeliversInInputOrderUnderFifo) {
  ZapfhahnT kp{}, kg{};
  AXZ_mkZapfhahn(&kp, 1, CH_Fifo);
  AXZ_mkZapfhahn(&kg, 0, CH_Fifo);
  EXPECT_EQ(Folge(&kp), (std::vector<uint64_t>{1, 2, 3}));
  EXPECT_TRUE(Folge(&kg).empty());  // no wrapped goal inequation among them
  kp.freigeben(&kp);
  kg.freigeben(&kg);
}

TEST_F(AxiomZapfhahnZusammen, DeliversByWeightWhenClassified) {
  ZapfhahnT kp{};
  AXZ_mkZapfhahn(&kp, 1, NachGroesse);
  // Ascending weights 302, 403, 1001 give the order 2, 3, 1.
  EXPECT_EQ(Folge(&kp), (std::vector<uint64_t>{2, 3, 1}));
  kp.freigeben(&kp);
}

TEST_F(AxiomZapfhahnZusammen, CatchesUpWithALaterAxiom) {
  ZapfhahnT kp{};
  AXZ_mkZapfhahn(&kp, 1, NachGroesse);
  SelektierterKPT out;
  ASSERT_TRUE(kp.Selektiere(&kp, &out));
  EXPECT_EQ(out.wid.posWord, 2u);
  TO_TermLoeschen(out.lhs);
  TO_TermLoeschen(out.rhs);
  // Axiom 2 has gone, 3 and 1 wait: the heap's least is axiom 3.
  WId zwei{0, 0, 0, 2}, eins{1001, 0, 0, 1}, paar{0, 1, 0, 2};
  // Only the posWord 2 entry has been delivered. eins, which carries axiom 1's weight 1001, still
  // waits.
  EXPECT_EQ(kp.bereitsSelektiertWId(&kp, &zwei), 1);
  EXPECT_EQ(kp.bereitsSelektiertWId(&kp, &eins), 0);
  EXPECT_EQ(kp.bereitsSelektiertWId(&kp, &paar), 0);
  TId paarT{nullptr, nullptr, 1, 0, 2, 1};
  EXPECT_EQ(kp.bereitsSelektiert(&kp, &paarT), 0);  // a pair with a parent is no axiom
  AX_AddAxiom(Term("s(a)"), Term("a"));
  // An axiom added after the first selection is still picked up. s(a) = a has 3 cells and weighs
  // 304, which is below axiom 3's 403, so it comes first.
  EXPECT_EQ(Folge(&kp), (std::vector<uint64_t>{4, 3, 1}));
  kp.freigeben(&kp);
}

// Without a classification function, Selektiere ends the process with status 4. With axioms it
// prints "Hilfe"; with no axiom taken it prints the unsupported message.
TEST_F(AxiomZapfhahnZusammen, WithoutAFunctionStops) {
  const KindErgebnis r = ImKindprozess([] {
    ZapfhahnT kp{};
    AXZ_mkZapfhahn(&kp, 1, nullptr);
    SelektierterKPT out;
    kp.Selektiere(&kp, &out);
  });
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("Hilfe\n"), std::string::npos) << r.out;
  const KindErgebnis s = ImKindprozess([] {
    ZapfhahnT kg{};
    AXZ_mkZapfhahn(&kg, 0, nullptr);  // takes none of the three: no "Hilfe"
    SelektierterKPT out;
    kg.Selektiere(&kg, &out);
  });
  EXPECT_EQ(s.status, 4);
  EXPECT_NE(s.out.find("momentarilly not supported\n"), std::string::npos) << s.out;
}

}  // namespace
