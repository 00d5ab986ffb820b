#include "INF/SuffSolver.h"

#include <gtest/gtest.h>

#include "INF/Loeserhilfen.h"
#include "Kindprozess.h"

namespace {

using namespace loeser;

struct SuffSolver : ::testing::Test {
  void SetUp() override {
    OrdInstallieren("lpo");  // f > k > m > g > h > a > b > c
    CO_InitAposteriori();
  }
};

TEST_F(SuffSolver, TableOfCasesUnderThePathOrdering) {
  struct Fall {
    Liste list;
    int expected;
  } cases[] = {
      {{{"f(x1,a)", GT, "f(x1,a)"}}, 0},
      {{{"x1", GT, "g(x1)"}}, 0},  // g(x1) > x1 is recorded first
      {{{"x1", GT, "k(a,x1)"}}, 0},
      {{{"x1", EQ, "g(x1)"}}, 0},
      {{{"g(x1)", EQ, "h(x2)"}}, 0},  // different function symbols
      {{{"x1", GT, "x2"}, {"x2", GT, "x1"}}, 0},
      {{{"x1", GE, "x2"}, {"x2", GT, "x1"}}, 0},
      {{{"g(x1)", GT, "g(x2)"}, {"x2", GE, "x1"}}, 0},  // a unary symbol passes it down
      {{{"x1", GT, "x2"}, {"k(x2,a)", GE, "k(x1,a)"}}, 0},  // lifted to the context
      {{{"x1", EQ, "x2"}, {"g(x1)", GT, "g(x2)"}}, 0},
      {{{"g(x1)", EQ, "g(x2)"}, {"x1", GT, "x2"}}, 0},  // decomposed equality
      {{{"x1", GT, "x2"}, {"x2", GT, "x3"}, {"x3", GE, "x1"}}, 0},  // one pass of transitivity
      {{{"x1", GT, "g(x2)"}, {"x2", GE, "x1"}}, 0},
      {{{"g(a)", GT, "g(b)"}, {"b", GE, "a"}}, 0},
      {{{"x1", GT, "x2"}}, 1},
      {{{"k(x1,x2)", GT, "g(x2)"}}, 1},
      {{{"x1", GE, "x2"}, {"x2", GE, "x1"}}, 1},
      {{{"f(x1,x2)", GT, "f(x2,x1)"}}, 1},
      {{{"x1", EQ, "x2"}}, 1},
      {{{"g(x1)", GT, "x2"}, {"x2", GT, "x1"}}, 1},
      {{{"g(x1)", GE, "g(x1)"}}, 1},
  };
  for (const Fall &c : cases) {
    const std::vector<Constraint> cs = Menge(c.list);
    SCOPED_TRACE(Text(cs));
    EXPECT_EQ(Loesen(Suff_satisfiable, cs), c.expected);
  }
  EXPECT_EQ(Suff_satisfiable(nullptr), 1);
}

// f(a) > f(b) passes a > b down to the arguments; the ordering puts b above a, which
// the final check finds. With the precedence reversed it is satisfiable.
TEST_F(SuffSolver, TheFinalCheckAsksTheOrdering) {
  ORD_InitAposteriori("", "lpo:prec=f.k.m.g.h.b.a.c");
  EXPECT_EQ(Loesen(Suff_satisfiable, Menge({{"g(a)", GT, "g(b)"}})), 0);
  EXPECT_EQ(Loesen(Suff_satisfiable, Menge({{"g(g(a))", GT, "g(g(b))"}})), 0);
  EXPECT_EQ(Loesen(Suff_satisfiable, Menge({{"k(a,x1)", GT, "k(b,x1)"}})), 0);
  EXPECT_EQ(Loesen(Suff_satisfiable, Menge({{"g(b)", GT, "g(a)"}})), 1);
  ORD_InitAposteriori("", "lpo:prec=f.k.m.g.h.a.b.c");
  EXPECT_EQ(Loesen(Suff_satisfiable, Menge({{"g(a)", GT, "g(b)"}})), 1);
  // the ordering decides g(x1) above x1 only for the term, not for x1 against a
  EXPECT_EQ(Loesen(Suff_satisfiable, Menge({{"a", GT, "x1"}})), 1);
}

TEST_F(SuffSolver, NeverRefutesWhatAGroundInstanceSatisfiesUnderThePathOrdering) {
  const int refuted = PruefeSoliditaet(Suff_satisfiable, 2718, 1600, LpoGroesser, ZufallsLPO);
  EXPECT_GT(refuted, 40);  // the property must not hold vacuously
}

TEST_F(SuffSolver, NeverRefutesWhatAGroundInstanceSatisfiesUnderKnuthBendix) {
  const int refuted = PruefeSoliditaet(Suff_satisfiable, 1618, 1600, KboGroesserGrund, ZufallsKBO);
  EXPECT_GT(refuted, 40);
}

// The tables persist and only grow: a large call does not change the answer of a small
// one after it.
TEST_F(SuffSolver, CallsAreIndependent) {
  Zufall z(11);
  std::vector<std::vector<Constraint>> small;
  std::vector<int> alone;
  for (int i = 0; i < 40; i++) {
    small.push_back(z.Menge());
    alone.push_back(Loesen(Suff_satisfiable, small.back()));
  }
  std::vector<Constraint> large;
  for (int i = 0; i < 60; i++) large.push_back({z.Term(3), z.Term(3), GE});
  Loesen(Suff_satisfiable, large);
  for (size_t i = 0; i < small.size(); i++)
    EXPECT_EQ(Loesen(Suff_satisfiable, small[i]), alone[i]) << Text(small[i]);
}

// More distinct subterms than a cell's mark can number end the run instead of wrapping.
TEST_F(SuffSolver, TooManySubtermsEndTheRunInsteadOfWrapping) {
  const KindErgebnis r = ImKindprozess([] {
    std::vector<SymbolT> symbols(66000, G);
    symbols.push_back(-1);
    TermzelleT *deep = TiefeTermzellen(symbols);
    EConsT *list = CO_newSingleEcons(deep, TO_Variablenterm(-1), CO_Gt);
    std::printf("%d", Suff_satisfiable(list));
  });
  EXPECT_EQ(r.status, 4) << r.out;
  EXPECT_NE(r.out.find("SuffSolver"), std::string::npos) << r.out;
}

}  // namespace
