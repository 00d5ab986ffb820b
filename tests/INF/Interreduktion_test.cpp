#include "INF/Interreduktion.h"

#include <gtest/gtest.h>

#include <string>

#include "INF/Matchhilfen.h"

namespace {

struct Reduziert : MatchUmgebung {
  // The test on fresh copies of the pair; also reports the pair as renamed.
  int TPR(const std::string &l, const std::string &r, std::string *renamed = nullptr) {
    TermzelleT *lt = Term(l), *rt = Term(r);
    const int result = IR_TPRReduziertRE(lt, rt);
    if (renamed != nullptr) *renamed = T(lt) + " -> " + T(rt);
    TO_TermLoeschen(lt);
    TO_TermLoeschen(rt);
    return result;
  }
  int TPE(const std::string &l, const std::string &r) {
    TermzelleT *lt = Term(l), *rt = Term(r);
    const int result = IR_TPEReduziertRE(lt, rt);
    TO_TermLoeschen(lt);
    TO_TermLoeschen(rt);
    return result;
  }
};

TEST_F(Reduziert, EmptyTreesAreNeverRewritten) {
  EXPECT_EQ(TPR("g(x1)", "s(x1)"), 0);
  EXPECT_EQ(TPE("g(x1)", "s(x1)"), 0);
}

TEST_F(Reduziert, HitsAtTheRootAndBelowItOfRuleLeftSides) {
  Regel("f(g(a),b)", "c");
  struct Fall {
    const char *l, *r;
    int expected;
  } cases[] = {
      {"f(x1,x2)", "h(x1,x2)", 1},  // at the root
      {"g(x1)", "s(x1)", 1},        // below the root
      {"g(a)", "c", 1},
      {"b", "c", 1},                // a constant position
      {"g(b)", "c", 0},
      {"f(x1,x1)", "x1", 0},        // non-linear: g(a) and b differ
      {"s(x1)", "g(x1)", 0},
      {"c", "a", 0},                // only the left side counts
  };
  for (const Fall &c : cases) EXPECT_EQ(TPR(c.l, c.r), c.expected) << c.l << " -> " << c.r;
}

TEST_F(Reduziert, EquationTreeIsSearchedInBothDirections) {
  Gleichung("h(a,x1)", "s(x1)");
  EXPECT_EQ(TPR("s(x1)", "g(x1)"), 1);  // the left side of the mirror
  EXPECT_EQ(TPR("h(x1,b)", "a"), 0);
  EXPECT_EQ(TPR("h(a,x1)", "a"), 1);
}

TEST_F(Reduziert, OnlyTheDeathTimeDecides) {
  TermpaarT *dead = Regel("g(a)", "b");
  dead->todesTag = 5;
  EXPECT_EQ(TPR("g(x1)", "c"), 0);
  TermpaarT *q = Gleichung("s(g(x1))", "k(x1,x1,a)");
  q->todesTag = q->Gegenrichtung->todesTag = 3;
  EXPECT_EQ(TPR("g(x1)", "c"), 0);
  EXPECT_EQ(TPR("k(x1,x2,x3)", "c"), 0);
  // born after the clock, but never killed: it counts
  Regel("h(g(c),c)", "c", /*birth=*/20);
  EXPECT_EQ(TPR("g(x1)", "c"), 1);
}

TEST_F(Reduziert, TheCallersPairIsRenamedInPlace) {
  Regel("a", "b");
  std::string renamed;
  TPR("f(x7,x3)", "h(x3,x9)", &renamed);
  EXPECT_EQ(renamed, "f(x1,x2) -> h(x2,x3)");
}

TEST_F(Reduziert, ReverseDirectionOnlyWithTheEquationalTest) {
  Regel("f(g(b),a)", "c");
  EXPECT_EQ(TPR("s(x1)", "g(x1)"), 0);
  EXPECT_EQ(TPE("s(x1)", "g(x1)"), 1);
  EXPECT_EQ(TPE("g(x1)", "s(x1)"), 1);
  EXPECT_EQ(TPE("s(x1)", "h(x1,x1)"), 0);
}

}  // namespace
