#include "INF/ConfluenceTrees.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "INF/Constraints.h"
#include "INF/Matchhilfen.h"
#include "Kindprozess.h"

namespace {

// The standard signature under "cons" with the precedence f > g > h > s > k > a > b > c,
// rules and equations straight in the trees of the active facts.
struct CTrees : MatchUmgebung {
  void SetUp() override {
    MatchUmgebung::SetUp();
    ASSERT_EQ(ORD_InitAposteriori("", "cons:prec=f.g.h.s.k.a.b.c"), 1);
    ASSERT_EQ(ORD_OrdIstcLPO(), 1);
    BO_Variablenbankgrenze = -4;
    CO_InitAposteriori();
    CO_setCurrentContext(nullptr);
    PA_Paras.maxNodeCount = 0;
    PA_Paras.CTreeS = 1;
    PA_Paras.CTreeP = 1;
    PA_Paras.sortDCons = 0;
    PA_Paras.optDCons = 0;
    PA_Paras.preferD1 = 0;
  }
  void TearDown() override {
    CO_setCurrentContext(nullptr);
    MatchUmgebung::TearDown();
  }
  // Runs the version on the two terms in a child and returns what it printed; the
  // result goes to *result.
  KindErgebnis Lauf(int version, const std::string &s, const std::string &t) {
    TermzelleT *l = Term(s), *r = Term(t);
    KindErgebnis k = ImKindprozess([&] {
      const uint64_t result = CO_GroundJoinable(version, l, r);
      std::printf("=%d\n", static_cast<int>(result));
    });
    TO_TermLoeschen(l);
    TO_TermLoeschen(r);
    return k;
  }
};

// Replaces the number of every "\ctree{n}" by "#": the counters count on across the
// tests that ran before in this process.
std::string OhneBaumnummer(std::string text) {
  for (size_t i = text.find("\\ctree{"); i != std::string::npos; i = text.find("\\ctree{", i + 1)) {
    const size_t a = i + 7, b = text.find('}', a);
    text.replace(a, b - a, "#");
  }
  return text;
}

int Baumnummer(const std::string &text, size_t from = 0) {
  const size_t i = text.find("\\ctree{", from);
  return i == std::string::npos ? -1 : std::atoi(text.c_str() + i + 7);
}

// ---- the dispatcher ----

TEST_F(CTrees, VersionZeroAndOtherOrderingsRunNothing) {
  KindErgebnis k = Lauf(0, "f(x1,a)", "g(x1)");
  EXPECT_EQ(k.status, 0);
  EXPECT_EQ(k.out, "=0\n");
  ASSERT_EQ(ORD_InitAposteriori("", "lpo:prec=f.g.h.s.k.a.b.c"), 1);
  for (int version : {62, 8, 9, 4, -1}) {
    k = Lauf(version, "f(x1,a)", "g(x1)");
    EXPECT_EQ(k.status, 0) << version;
    EXPECT_EQ(k.out, "=0\n") << version;
  }
  TermzelleT *l = Term("a"), *r = Term("b");
  TermzelleT *wl = l, *wr = r;
  EXPECT_EQ(CO_GroundJoinableWithWitnesses(62, l, r, &wl, &wr), 0u);
  EXPECT_EQ(wl, nullptr);
  EXPECT_EQ(wr, nullptr);
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
}

TEST_F(CTrees, UnsupportedVersionsEndTheRun) {
  for (int version : {9, 13, 19, 23, 29, 33, 39, 43, 49, 53, 59, 63, 69, 73, 77, 79, 81, 4566, -1}) {
    KindErgebnis k = Lauf(version, "a", "b");
    EXPECT_EQ(k.status, 4) << version;
    EXPECT_NE(k.out.find("unsupported version!"), std::string::npos) << version << k.out;
  }
  KindErgebnis k = ImKindprozess([] { CO_HandleGoal(); });
  EXPECT_EQ(k.status, 4);
  EXPECT_NE(k.out.find("no longer use for CO_HandleGoal"), std::string::npos) << k.out;
}

TEST_F(CTrees, WitnessesAreAlwaysNull) {
  TermzelleT *l = Term("g(x1)"), *r = Term("g(x1)");
  KindErgebnis k = ImKindprozess([&] {
    TermzelleT *wl = l, *wr = r;
    const uint32_t result = CO_GroundJoinableWithWitnesses(62, l, r, &wl, &wr);
    std::printf("=%u %d %d\n", result, wl == nullptr, wr == nullptr);
  });
  EXPECT_EQ(k.status, 0);
  EXPECT_NE(k.out.find("=0 1 1\n"), std::string::npos) << k.out;
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
}

// ---- version 62 without constrained steps ----

// The root makes no leaf test: identical sides with no equation end in "\GiveUp".
TEST_F(CTrees, IdenticalSidesWithoutEquationsGiveUp) {
  Regel("g(x1)", "a");
  KindErgebnis k = Lauf(62, "g(x1)", "g(x1)");
  EXPECT_EQ(k.status, 0);
  EXPECT_EQ(OhneBaumnummer(k.out),
            "\\ctree{#}{%\n"
            "  \\Node{g(x1)}{g(x1)}{;;}{%\n"
            "    \\GiveUp%\n"
            "  }%\n"
            "}{\\Fail}%\n"
            "=0\n");
}

TEST_F(CTrees, TreeCounterCountsOnAndVersionEightHasItsOwn) {
  TermzelleT *l = Term("f(x1,a)"), *r = Term("g(x1)");
  KindErgebnis k = ImKindprozess([&] {
    CO_GroundJoinable(62, l, r);
    CO_GroundJoinable(8, l, r);
    CO_GroundJoinable(62, l, r);
    CO_GroundJoinable(8, l, r);
  });
  EXPECT_EQ(k.status, 0);
  const size_t second = k.out.find("\\ctree{", 1);
  const size_t third = k.out.find("\\ctree{", second + 1);
  const size_t fourth = k.out.find("\\ctree{", third + 1);
  ASSERT_NE(fourth, std::string::npos) << k.out;
  EXPECT_EQ(Baumnummer(k.out, third), Baumnummer(k.out) + 1);
  EXPECT_EQ(Baumnummer(k.out, fourth), Baumnummer(k.out, second) + 1);
  // The same tree text apart from the numbers.
  EXPECT_EQ(OhneBaumnummer(k.out.substr(0, second)), OhneBaumnummer(k.out.substr(second, third - second)));
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
}

TEST_F(CTrees, NodeLimitOneStopsAtTheRoot) {
  Gleichung("f(x1,x2)", "f(x2,x1)");
  PA_Paras.maxNodeCount = 1;
  KindErgebnis k = Lauf(62, "f(x1,x2)", "f(x2,x1)");
  EXPECT_EQ(k.status, 0);
  EXPECT_EQ(OhneBaumnummer(k.out),
            "\\ctree{#}{%\n"
            "  \\Node{f(x1,x2)}{f(x2,x1)}{;;}{%\n"
            "    \\ToManyNodes%\n"
            "  }%\n"
            "}{\\Fail}%\n"
            "=0\n");
}

TEST_F(CTrees, DefaultNodeLimit) {
  EXPECT_EQ(CO_Knotengrenze(), CO_StandardKnotengrenze);
  PA_Paras.maxNodeCount = 7;
  EXPECT_EQ(CO_Knotengrenze(), 7u);
}

}  // namespace
