#include "INF/SuffSolver2.h"

#include <gtest/gtest.h>

#include "INF/Loeserhilfen.h"
#include "Kindprozess.h"

namespace {

using namespace loeser;

struct SuffSolver2 : ::testing::Test {
  void SetUp() override {
    OrdInstallieren("lpo");  // f > k > m > g > h > a > b > c
    CO_InitAposteriori();
  }
};

struct Fall {
  Liste list;
  int expected;
};

void Tabelle(std::initializer_list<Fall> cases) {
  for (const Fall &c : cases) {
    const std::vector<Constraint> cs = Menge(c.list);
    SCOPED_TRACE(Text(cs));
    EXPECT_EQ(Loesen(Suff_satisfiable2, cs), c.expected);
  }
}

TEST_F(SuffSolver2, TableOfCasesUnderThePathOrdering) {
  Tabelle({
      {{{"f(x1,a)", GT, "f(x1,a)"}}, 0},
      {{{"x1", GT, "g(x1)"}}, 0},
      {{{"x1", EQ, "g(x1)"}}, 0},
      {{{"g(x1)", GE, "k(x1,x1)"}}, 0},  // the ordering puts k(x1,x1) above
      {{{"g(x1)", EQ, "h(x2)"}}, 0},
      {{{"x1", GT, "x2"}, {"x2", GT, "x1"}}, 0},
      {{{"x1", GT, "x2"}, {"x2", GT, "x3"}, {"x3", GT, "x1"}}, 0},
      {{{"x1", EQ, "g(x2)"}, {"x2", EQ, "g(x1)"}}, 0},
      {{{"x1", EQ, "x2"}, {"x2", EQ, "k(a,x1)"}}, 0},        // a binding that holds itself
      {{{"x1", GT, "x2"}, {"g(x2)", GE, "g(x1)"}}, 0},        // monotonicity
      {{{"k(x1,a)", GT, "k(x2,a)"}, {"x2", GE, "x1"}}, 0},    // decomposition
      {{{"x1", GE, "x2"}, {"x2", GE, "x1"}, {"g(x1)", GT, "g(x2)"}}, 0},
      {{{"x1", GE, "a"}, {"b", GE, "x1"}}, 0},                // a above b
      {{{"x1", GE, "k(a,b)"}, {"g(a)", GT, "x1"}}, 0},        // k(a,b) above g(a)
      {{{"x1", EQ, "a"}, {"b", GT, "x1"}}, 0},                // bound, then compared
      {{{"x1", GT, "x2"}}, 1},
      {{{"k(x1,x2)", GT, "g(x2)"}}, 1},
      {{{"x1", GE, "x2"}, {"x2", GE, "x1"}}, 1},
      {{{"f(x1,x2)", GT, "f(x2,x1)"}}, 1},
      {{{"x1", EQ, "x2"}}, 1},
      {{{"g(x1)", GT, "x2"}, {"x2", GT, "x1"}}, 1},
      {{{"x1", EQ, "g(x2)"}, {"x2", EQ, "a"}, {"x1", GT, "b"}}, 1},
      {{{"x1", EQ, "a"}, {"x1", GT, "b"}}, 1},
  });
  EXPECT_EQ(Suff_satisfiable2(nullptr), 1);
}

// f(a) > f(b) is refuted when the ordering puts f(b) above f(a), by the seeding.
TEST_F(SuffSolver2, TheSeedingAsksTheOrdering) {
  ORD_InitAposteriori("", "lpo:prec=f.k.m.g.h.b.a.c");
  Tabelle({{{{"g(a)", GT, "g(b)"}}, 0}, {{{"k(a,x1)", GT, "k(b,x1)"}}, 0}, {{{"g(b)", GT, "g(a)"}}, 1}});
  ORD_InitAposteriori("", "lpo:prec=f.k.m.g.h.a.b.c");
  Tabelle({{{{"g(a)", GT, "g(b)"}}, 1}, {{{"a", GT, "x1"}}, 1}});
}

// Under the Knuth-Bendix ordering with every weight 1: x1 >= k(x2, a) makes x1 heavier
// than x2; weights bound single variables; equal weights and the same top leave the
// decision to the arguments.
TEST_F(SuffSolver2, WeightsUnderKnuthBendix) {
  ORD_InitAposteriori("", "kbo:prec=g.k.f.m.h.a.b.c");
  ASSERT_EQ(ORD_OrdIstKBO, 1);
  Tabelle({
      {{{"g(x1)", GT, "k(x1,x1)"}}, 0},
      {{{"g(x1)", GE, "k(x2,x2)"}}, 1},
      {{{"x1", GE, "k(x2,a)"}, {"x2", GE, "x1"}}, 0},
      {{{"k(x1,x1)", GT, "g(g(x1))"}}, 1},
      {{{"a", GE, "x1"}, {"x1", GT, "g(b)"}}, 0},        // x1 weighs 1, g(b) weighs 2
      {{{"a", GE, "x1"}, {"x1", GE, "b"}}, 1},           // x1 is a or b
      {{{"x1", EQ, "k(a,b)"}, {"h(h(a))", GT, "x1"}}, 0},  // as heavy, h below k
      {{{"x1", EQ, "k(a,b)"}, {"g(g(a))", GT, "x1"}}, 1},  // as heavy, g above k
      {{{"x1", EQ, "k(a,b)"}, {"g(g(g(a)))", GT, "x1"}}, 1},
      {{{"k(x1,b)", GT, "k(a,x2)"}, {"a", GT, "x1"}, {"x2", GE, "b"}}, 0},
      {{{"k(x1,b)", GT, "k(a,x2)"}, {"a", GE, "x1"}}, 1},
      {{{"x1", GT, "a"}, {"b", GE, "x1"}}, 0},  // nothing between a and b of weight 1
  });
}

TEST_F(SuffSolver2, NeverRefutesWhatAGroundInstanceSatisfiesUnderThePathOrdering) {
  const int refuted = PruefeSoliditaet(Suff_satisfiable2, 577, 1600, LpoGroesser, ZufallsLPO);
  EXPECT_GT(refuted, 40);  // the property must not hold vacuously
}

TEST_F(SuffSolver2, NeverRefutesWhatAGroundInstanceSatisfiesUnderKnuthBendix) {
  const int refuted = PruefeSoliditaet(Suff_satisfiable2, 1414, 1600, KboGroesserGrund, ZufallsKBO);
  EXPECT_GT(refuted, 40);
}

// With one variable every constraint bounds its weight: the weight rules at work.
TEST_F(SuffSolver2, NeverRefutesWhatAGroundInstanceSatisfiesWithOneVariableUnderKnuthBendix) {
  const int refuted = PruefeSoliditaet(Suff_satisfiable2, 2236, 1600, KboGroesserGrund, ZufallsKBO, 1);
  EXPECT_GT(refuted, 40);
}

TEST_F(SuffSolver2, CallsAreIndependent) {
  Zufall z(13);
  std::vector<std::vector<Constraint>> small;
  std::vector<int> alone;
  for (int i = 0; i < 40; i++) {
    small.push_back(z.Menge());
    alone.push_back(Loesen(Suff_satisfiable2, small.back()));
  }
  std::vector<Constraint> large;
  for (int i = 0; i < 60; i++) large.push_back({z.Term(3), z.Term(3), GE});
  Loesen(Suff_satisfiable2, large);
  for (size_t i = 0; i < small.size(); i++)
    EXPECT_EQ(Loesen(Suff_satisfiable2, small[i]), alone[i]) << Text(small[i]);
}

// The bindings are copies that go back to the pool: many calls leave the cells in use
// as they were.
TEST_F(SuffSolver2, BindingsGoBackToThePool) {
  const auto inUse = [] {
    return BlockAnzahl() * TO_FreispeicherManager.EintraegeProBlock - FreilistenLaenge();
  };
  const std::vector<Constraint> cs =
      Menge({{"x1", EQ, "g(x2)"}, {"x2", EQ, "k(a,x3)"}, {"x3", EQ, "b"}, {"x1", GT, "x3"}});
  Loesen(Suff_satisfiable2, cs);
  const size_t before = inUse();
  for (int i = 0; i < 50; i++) EXPECT_EQ(Loesen(Suff_satisfiable2, cs), 1);
  EXPECT_EQ(inUse(), before);
}

TEST_F(SuffSolver2, TooManySubtermsEndTheRunInsteadOfWrapping) {
  const KindErgebnis r = ImKindprozess([] {
    std::vector<SymbolT> symbols(66000, G);
    symbols.push_back(-1);
    TermzelleT *deep = TiefeTermzellen(symbols);
    EConsT *list = CO_newSingleEcons(deep, TO_Variablenterm(-1), CO_Gt);
    std::printf("%d", Suff_satisfiable2(list));
  });
  EXPECT_EQ(r.status, 4) << r.out;
  EXPECT_NE(r.out.find("SuffSolver"), std::string::npos) << r.out;
}

}  // namespace
