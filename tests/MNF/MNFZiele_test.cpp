/*
 * Tests the goal functions over MNF sets. Each test inserts a goal on top of the specification
 * built in SetUp, calls an MNFZ function, and checks its return value, the goal's status, its set
 * and the size statistic. Where output matters, the call runs through ImKindprozess, and the test
 * compares its captured out and status.
 */
#include "MNF/MNFZiele.h"

#include <gtest/gtest.h>

#include <string>

#include "GOALS/Zielhilfen.h"
#include "INF/Kernkonsultation.h"
#include "KORBASE/VariablenMengen.h"
#include "MNF/MNFMenge.h"

namespace {

struct MNFZiele : ZielUmgebung {
  void SetUp() override {
    VM_InitApriori();
    PA_Paras.useE = 1;
    PA_Paras.useR = 1;
    PA_Paras.PQ_Art = 0;
    PA_Paras.MNFmaxSize = 0;
    PA_Paras.maxGlSchritte = 0;
    PA_Paras.TryAllElements = 1;
    PA_Paras.maxAntiRSchritte = 0;
    PA_Paras.antiKind = 0;
    PA_Paras.useAnalyse = 0;
    PA_Paras.KernAn = 0;
    Aufbauen("  a = b\n", 2);
    // Zeroed after Aufbauen, so the size checks see only the sets of the test's own goals.
    Stat.MNFMaxGroesse = 0;
    KO_KonsultationErforderlich = 0;
  }
  // Walks to the last open goal and takes it to be the one just inserted.
  ZielT *Ziel(const std::string &l, const std::string &r, unsigned number) {
    Z_EinZielEinfuegen(Term(l), Term(r), number, Z_MNF);
    ZielT *g = Z_ErstesOffenesZiel();
    while (g->next != nullptr) g = g->next;
    return g;
  }
  // privateData holds a pointer to the goal's set, not the set itself.
  NMengeT *Menge(ZielT *g) { return *static_cast<NMengeT **>(g->privateData); }
};

TEST_F(MNFZiele, IdenticalSidesAreJoinedAtIntake) {
  ZielT *g = Ziel("h(a,b)", "h(a,b)", 4);
  // Level 1 prints only the goal number; level 2 adds the sides and the joined term. Both end with
  // the returned 1.
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    IO_AusgabeLevelSetzen(level);
    const KindErgebnis r = ImKindprozess([&] { std::printf("%d|", MNFZ_TesteZielErledigt(g)); });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, level == 1 ? "joined goal:             4\ngoal joined\n1|"
                                : "joined goal:             4  h(a,b) ?= h(a,b) to h(a,b)\ngoal joined\n1|");
  }
  // Identical sides leave the set with a single element.
  EXPECT_EQ(MNF_GetSize(Menge(g)), 1u);
}

TEST_F(MNFZiele, NewFactsJoinAndRequestTheKernelOnlyForRules) {
  // Each row gives whether the new fact is a rule, whether the kernel is switched on, and whether
  // the fact joins the goal.
  const struct {
    bool rule, kern, joins;
  } rows[] = {{true, false, true},  {true, true, true},   {true, true, false},
              {false, true, true},  {false, false, true}, {false, true, false}};
  for (const auto &row : rows) {
    SCOPED_TRACE(std::to_string(row.rule) + std::to_string(row.kern) + std::to_string(row.joins));
    // Resets and rebuilds the state so that rows cannot see each other's goals or flags.
    TearDown();
    SetUp();
    PA_Paras.KernAn = row.kern;
    ZielT *g = Ziel("g(c)", "s(b)", 1);
    HK_AbsTime = 11;
    // g(c) -> s(b) joins; g(a) -> s(b) meets nothing.
    const std::string lhs = row.joins ? "g(c)" : "g(a)";
    TermpaarT *fact = row.rule ? Fakt(lhs, "s(b)", 11) : Gleichung(lhs, "s(b)", 11);
    const KindErgebnis r = ImKindprozess([&] {
      const int done = MNFZ_ZielErledigtMitNeuemFaktum(g, fact);
      std::printf("@%d %d %d\n", done, g->status, KO_KonsultationErforderlich);
    });
    EXPECT_EQ(r.status, 0) << r.err;
    // A join gives done 1 and status 1, and it requests the kernel only for a rule with KernAn
    // set. A miss leaves all three at 0.
    const std::string want = row.joins ? std::string("@1 1 ") + (row.rule && row.kern ? "1" : "0") : "@0 0 0";
    EXPECT_NE(r.out.find(want + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("goal joined") != std::string::npos, row.joins) << r.out;
  }
}

TEST_F(MNFZiele, SizeStatisticKeepsTheLargestSetOfAllGoals) {
  // With g(x1) -> s(x1), the set of g(g(a)) grows to five terms, while that of a and b stays at
  // two.
  Regel("g(x1)", "s(x1)");
  ZielT *small = Ziel("a", "b", 1);
  ZielT *large = Ziel("g(g(a))", "c", 2);
  EXPECT_EQ(MNFZ_TesteZielErledigt(small), 0);
  EXPECT_EQ(Stat.MNFMaxGroesse, 2u);
  EXPECT_EQ(MNFZ_ZielFinalerDurchlauf(large), 0);
  EXPECT_EQ(MNF_JoinedNMenge(Menge(large)), 0);
  // g(g(a)), s(g(a)), g(s(a)), s(s(a)) and c.
  EXPECT_EQ(Stat.MNFMaxGroesse, 5u);
  // A later, smaller set leaves the maximum at 5.
  EXPECT_EQ(MNFZ_ZielFinalerDurchlauf(small), 0);
  EXPECT_EQ(Stat.MNFMaxGroesse, 5u);
}

// Rules unused by an equations-only set: the normal forms of the sides still decide the
// goal, so a goal that follows is never left open at the end of a run.
TEST_F(MNFZiele, EquationsOnlySetsFallBackOnNormalForms) {
  PA_Paras.useR = 0;
  ZielT *g = Ziel("g(a)", "c", 1);
  HK_AbsTime = 12;
  TermpaarT *rule = Fakt("g(a)", "c", 12);
  const KindErgebnis r = ImKindprozess([&] {
    std::printf("@%d\n", MNFZ_ZielErledigtMitNeuemFaktum(g, rule));
    TermzelleT *l, *rr;
    MNF_GetJoinedTermpair(Menge(g), &l, &rr);
    std::printf("@%s = %s\n", T(l).c_str(), T(rr).c_str());
  });
  EXPECT_EQ(r.status, 0) << r.err;
  // The goal is decided by both sides reaching c.
  EXPECT_NE(r.out.find("@1\n@c = c\n"), std::string::npos) << r.out;
}

TEST_F(MNFZiele, OutputModes) {
  ZielT *g = Ziel("g(a)", "s(b)", 1);
  IO_AusgabeLevelSetzen(1);
  auto text = [&](int mode) {
    return ImKindprozess([&] { MNFZ_AusgabeZiel(g, mode); }).out;
  };
  // Before the join, only mode 2 prints, and it prints the goal's equation.
  EXPECT_EQ(text(0), "");
  EXPECT_EQ(text(1), "");
  EXPECT_EQ(text(2), "\tg(a) = s(b)\n");
  EXPECT_EQ(text(3), "");
  Regel("g(a)", "s(b)");
  MNF_ExpandNMenge(Menge(g));
  ASSERT_EQ(MNF_JoinedNMenge(Menge(g)), 1);
  EXPECT_EQ(text(1), " current  s(b) = s(b)\n");
  EXPECT_EQ(text(3), "s(b) = s(b)");
  // Mode 0 starts with the mode 1 line and then adds a section for the joined term.
  EXPECT_EQ(text(0).rfind(" current  s(b) = s(b)\n\nJoined/Subsumed term:\n", 0), 0u);
  EXPECT_EQ(text(7), "");
}

}  // namespace
