#include "CLAS/Heuristiken.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CLAS/CPAnalyse.h"
#include "CLAS/Klassenhilfen.h"
#include "GOALS/Zielverwaltung.h"
#include "INF/Unifikation1.h"

namespace {

struct Formel {
  const char *name;
  KlassifikationsFktT f;
};
const Formel formeln[] = {
    {"addweight", CH_AddWeight}, {"ordweight", CH_OrdWeight}, {"gtweight", CH_GtWeight},
    {"mixweight", CH_MixWeight}, {"mixweight2", CH_MixWeight2}, {"maxweight", CH_MaxWeight},
    {"golem", CH_Golem},
};

struct Fall {
  const char *l, *r;
  int isCP;
  const char *cp, *cg;  // weight texts of the two tables
  bool existential;
  int64_t add, ord, gt, mix, mix2, max, golem;
};

// Every weight of the plain heuristics over one pair. The spec's equation
// f(x, a) = x puts f and a (and the internal "===") in equations; g, h, k, m, b, c
// are not.
TEST(Heuristiken, FormulaTable) {
  const Fall cases[] = {
      // left greater: b = 3, c = 1, g = 3
      {"f(x1, a)", "a", 1, "", "", false, 4, 4, 3, 4 + 3 * 5, 4 + 30, 3, 4},
      // b = 2, c = 1 with the left side greater: 11 and 23
      {"g(a)", "a", 1, "", "", false, 3, 3, 2, 11, 23, 2, 2},
      // right greater
      {"a", "g(a)", 1, "", "", false, 3, 3, 2, 11, 23, 2, 2},
      // incomparable: g = b + c
      {"f(x1, x2)", "f(x2, x1)", 1, "", "", false, 6, 6, 6, 6 + 6 * 7, 66, 3, 6},
      {"x1", "x2", 1, "", "", false, 2, 2, 2, 2 + 2 * 3, 22, 1, 2},
      // identical sides: g = b + c
      {"a", "a", 1, "", "", false, 2, 2, 2, 8, 22, 1, 2},
      // the critical-pair table; variables at VAR; the ordering table stays at 1
      {"f(x1, a)", "a", 1, "f=5:VAR=2", "", false, 9, 4, 8, 9 + 8 * 10, 89, 8, 9},
      // a fresh constant weighs as a variable
      {"g(#1)", "a", 1, "VAR=7", "", false, 9, 3, 8, 9 + 8 * 10, 89, 8, 2},
      // below a symbol of no equation nothing counts for golem
      {"h(k(a, b))", "a", 1, "", "", false, 5, 5, 4, 5 + 4 * 6, 45, 4, 2},
      {"f(h(k(x1, b)), x1)", "x1", 1, "h=3", "", false, 9, 7, 8, 9 + 8 * 10, 89, 8, 1 + 3 + 1 + 1},
      // a critical goal: its unwrapped arguments with the critical-goal table
      {"eq(f(x1, a), a)", "false", 0, "DEF=7", "DEF=2", true, 7, 4, 5, 7 + 5 * 8, 57, 5, 7},
      {"false", "eq(a, g(a))", 0, "", "VAR=3:g=4", true, 6, 3, 5, 6 + 5 * 7, 56, 5, 5},
      // marked as a critical goal but no wrapped inequation: weighed as a critical pair
      {"f(x1, a)", "a", 0, "f=5:VAR=2", "DEF=9", true, 9, 4, 8, 89, 89, 8, 9},
      {"f(x1, a)", "a", 0, "f=5:VAR=2", "DEF=9", false, 9, 4, 8, 89, 89, 8, 9},
      {"eq(a, b)", "a", 0, "", "DEF=9", true, 4, 4, 3, 4 + 3 * 5, 34, 3, 2},
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(std::string(c.l) + " = " + c.r + " isCP " + std::to_string(c.isCP) + " " + c.cp +
                 " / " + c.cg);
    KlasAufsetzen(c.existential, c.cp, c.cg);
    const int64_t expected[] = {c.add, c.ord, c.gt, c.mix, c.mix2, c.max, c.golem};
    for (size_t k = 0; k < std::size(formeln); k++) {
      Paar p(c.l, c.r, c.isCP);
      EXPECT_EQ(formeln[k].f(p.t()), expected[k]) << formeln[k].name;
    }
  }
}

// The golem column of the fresh-constant row, spelled out: g (in no equation) hides
// its argument, so g(#1) weighs 1; a weighs 1.
TEST(Heuristiken, GolemHidesTheArgumentsOfSymbolsOfNoEquation) {
  KlasAufsetzen(false, "VAR=7");
  Paar p("g(#1)", "a");
  EXPECT_EQ(CH_Golem(p.t()), 2);
  Paar q("f(#1, g(x1))", "x1");
  EXPECT_EQ(CH_Golem(q.t()), 1 + 7 + 1 + 7);
}

TEST(Heuristiken, SidesOfAPair) {
  KlasAufsetzen(true);
  UTermT s, t;
  Paar cp("eq(a, b)", "false", 1);
  EXPECT_EQ(ch_Tid2LhsRhs(cp.t(), &s, &t), 1);
  EXPECT_EQ(s, cp.id.lhs);
  EXPECT_EQ(t, cp.id.rhs);
  Paar cg("false", "eq(g(a), b)", 0);
  EXPECT_EQ(ch_Tid2LhsRhs(cg.t(), &s, &t), 0);
  EXPECT_EQ(s, cg.id.rhs->Nachf);
  EXPECT_EQ(t, cg.id.rhs->Nachf->Ende->Nachf);
  // no eq side: the pair's own sides, never cells beyond a constant
  Paar plain("a", "x1", 0);
  EXPECT_EQ(ch_Tid2LhsRhs(plain.t(), &s, &t), 1);
  EXPECT_EQ(s, plain.id.lhs);
  EXPECT_EQ(t, plain.id.rhs);
  Paar half("eq(a, b)", "true", 0);
  EXPECT_EQ(ch_Tid2LhsRhs(half.t(), &s, &t), 1);
}

// Polynomial weights with k as the multiplication and f as the addition.
TEST(Heuristiken, PolyWeights) {
  KlasAufsetzen();
  Mal = 1;
  Plus = 0;
  struct PFall {
    const char *l, *r;
    int64_t poly, poly2;
  } cases[] = {
      // P = 3, D = 1, no variable: small; g = 7
      {"f(f(f(a, a), a), a)", "a", 7, 14},
      // five variables: too large for polyweight only
      {"f(x1, f(x2, f(x3, f(x4, x5))))", "x1", 90, 27},
      // seven variables: too large for both
      {"m(x1, x2, m(x3, x4, m(x5, x6, x7)))", "a", 100, 50},
      // D = 6 with P = 0: too large for both
      {"k(k(k(k(k(x1, x1), x1), x1), x1), x1)", "x1", 110, 55},
      // incomparable sides: g = b + c
      {"f(x1, x2)", "f(x2, x1)", 6, 12},
  };
  for (const PFall &c : cases) {
    SCOPED_TRACE(std::string(c.l) + " = " + c.r);
    Paar p(c.l, c.r), q(c.l, c.r);
    EXPECT_EQ(CH_PolyWeight(p.t()), c.poly);
    EXPECT_EQ(CH_PolyWeight2(q.t()), c.poly2);
  }
}

TEST(Heuristiken, FifoCountsCallsAndIgnoresThePair) {
  KlasAufsetzen();
  Paar p("a", "b");
  const int64_t first = CH_Fifo(p.t());
  EXPECT_GE(first, 0);
  for (int64_t k = 1; k < 5; k++) EXPECT_EQ(CH_Fifo(nullptr), first + k);
  // a new run does not restart the numbering
  KlasAufsetzen();
  EXPECT_EQ(CH_Fifo(p.t()), first + 5);
}

// Look-up rows: names, numbers and functions in table order.
TEST(Heuristiken, Table) {
  const struct {
    const char *name;
    int number;
    KlassifikationsFktT f;
  } rows[] = {
      {"addweight", 0, CH_AddWeight},      {"cpingoal", 1, CPinGoal},       {"glam", 2, nullptr},
      {"goalincp", 3, GoalinCP},           {"gtweight", 4, CH_GtWeight},    {"Mixweight", 5, CH_MixWeight2},
      {"mixweight2", 5, CH_MixWeight2},    {"mixweight", 6, CH_MixWeight},  {"maxweight", 7, CH_MaxWeight},
      {"ordweight", 8, CH_OrdWeight},      {"polyweight2", 10, CH_PolyWeight2},
      {"polyweight", 9, CH_PolyWeight},    {"unif", 11, CH_Unifikationsmass},
      {"cppatch", 12, CPA_CPPatch},        {"cgpatch", 13, CPA_CGPatch},    {"fifo", 14, CH_Fifo},
      {"Addweight", 15, CH_Golem},         {"golem", 15, CH_Golem},         {"", 16, nullptr},
  };
  for (size_t k = 0; k < std::size(rows); k++) {
    EXPECT_STREQ(CH_Heuristiken[k].Name, rows[k].name);
    EXPECT_EQ(CH_Heuristiken[k].Nummer, rows[k].number) << rows[k].name;
    EXPECT_EQ(CH_Heuristiken[k].Funktion, rows[k].f) << rows[k].name;
  }
}

TEST(Heuristiken, CIGICInitPrintsTheValuesUsed) {
  struct {
    int64_t sm, nm, ms;
    const char *out;
  } cases[] = {
      {0, 0, 0, "  Goal-CP/CP-Goal (sm=5, nm=50, ms=4)\n"},
      {7, 0, 2, "  Goal-CP/CP-Goal (sm=7, nm=50, ms=2)\n"},
      {1, -3, 0, "  Goal-CP/CP-Goal (sm=1, nm=-3, ms=4)\n"},
  };
  for (const auto &c : cases) {
    const KindErgebnis r = ImKindprozess([&] { CIGICInit(c.sm, c.nm, c.ms); });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.out);
  }
}

// ---- with neighbours ----

// Unifiable sides weigh 0; otherwise the measure times b + c.
TEST(HeuristikenZusammen, Unifikationsmass) {
  KlasAufsetzen();
  Paar p("f(x1, a)", "f(b, x2)");
  EXPECT_EQ(CH_Unifikationsmass(p.t()), 0);
  Paar q("f(x1, a)", "g(b)");
  UTermT l = Term("f(x1, a)"), r = Term("g(b)");
  EXPECT_EQ(CH_Unifikationsmass(q.t()), static_cast<int64_t>(U1_Unifikationsmass(l, r)) * 5);
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
}

// Goals g(f(a, b)) = f(b, a) and, for the least over goals, h(f(a, b)) = c, normal
// goals inserted as the intake does; all weights 1 and the default factors.
void ZieleEinfuegen(int goals) {
  Z_InitAposteriori();
  if (goals >= 1) Z_EinZielEinfuegen(Term("g(f(a, b))"), Term("f(b, a)"), 1, 1);
  if (goals >= 2) Z_EinZielEinfuegen(Term("h(f(a, b))"), Term("c"), 2, 1);
}

TEST(HeuristikenZusammen, CPinGoal) {
  struct ZFall {
    int goals;
    const char *l, *r;
    int64_t weight;
  } cases[] = {
      // no open goal: the no-match value 50 * (phi l + phi r)
      {0, "f(x1, b)", "c", 200},
      // nothing matches
      {1, "k(x1, x1)", "h(c)", 250},
      // f(a, b) in the goal's left side is an instance of f(x1, b): (4 + 3 - 3) * 5
      {1, "f(x1, b)", "c", 20},
      {1, "c", "f(x1, b)", 20},
      // both sides under one substitution: 4 - 3, beating the single match 20
      {1, "f(x1, x2)", "f(x2, x1)", 1},
      // a occurs in the goal: (4 + 3 - 1) * 5
      {1, "a", "k(x1, x1)", 30},
      // a single match only in the goal's right side, f(b, a): (4 + 3 - 3) * 5
      {1, "f(b, x1)", "c", 20},
      // the least over both goals: the second gives a double match 2 - 1
      {2, "f(x1, b)", "c", 1},
  };
  for (const ZFall &c : cases) {
    SCOPED_TRACE(std::string(c.l) + " = " + c.r);
    KlasAufsetzen();
    CIGICInit(0, 0, 0);
    ZieleEinfuegen(c.goals);
    Paar p(c.l, c.r);
    EXPECT_EQ(CPinGoal(p.t()), c.weight);
  }
}

TEST(HeuristikenZusammen, GoalinCP) {
  KlasAufsetzen();
  Z_InitAposteriori();
  Z_EinZielEinfuegen(Term("f(g(a), b)"), Term("g(a)"), 1, 1);
  CIGICInit(0, 0, 0);
  // the goal's left side is an instance of the pair's left side: (4 + 2 - 4) * 5;
  // g(x1) weighs less than 4 and takes no part
  Paar p("f(g(x1), b)", "g(x1)");
  EXPECT_EQ(GoalinCP(p.t()), 10);
  // with 2 as the least structure weight both sides match: 2 - 2
  CIGICInit(0, 0, 2);
  Paar q("f(g(x1), b)", "g(x1)");
  EXPECT_EQ(GoalinCP(q.t()), 0);
  CIGICInit(0, 0, 0);
  Paar none("k(x1, x1)", "c");
  EXPECT_EQ(GoalinCP(none.t()), 50 * 4);
}

}  // namespace
