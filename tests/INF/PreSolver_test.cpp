/*
 * Checks PS_PreSolve against a table of constraint lists under the path ordering that
 * MatchUmgebung installs. Each case builds an EConsT list, presolves it and compares the printed
 * result. It also checks that the input list prints as before, and that the decided flag matches,
 * but only when nothing comes back. Each kept constraint must point at the same two terms as some
 * input constraint. The two lists are deleted first and the terms afterwards, one by one.
 */
#include "INF/PreSolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "INF/Matchhilfen.h"

namespace {

// The constraint module is initialised only after the base set-up has chosen and initialised the
// ordering.
struct PreSolver : MatchUmgebung {
  void SetUp() override {
    MatchUmgebung::SetUp();  // LPO f > g > h > s > k > a > b > c
    CO_InitAposteriori();
  }
};

// The printer takes a non-const list, hence the const_cast; an empty result prints as ";" in the
// table below.
std::string Liste(const EConsT *list) {
  return Geschrieben([&](FILE *f) { IO_DruckeFlexDatei(f, "%E", const_cast<EConsT *>(list)); });
}

// What comes back, and the flag when nothing does (-1: not written).
TEST_F(PreSolver, DecidesWhatTheOrderingDecides) {
  // in holds (left, relation, right) triples in reading order; out is the expected printout.
  struct Fall {
    std::vector<std::tuple<const char *, int, const char *>> in;
    const char *out;
    int decided;
  } cases[] = {
      {{{"g(x1)", CO_Ge, "g(x1)"}}, ";", 1},  // identical: holds
      {{{"x1", CO_Gt, "g(x1)"}}, ";", 0},     // refuted by the ordering
      {{{"x1", CO_Eq, "g(x1)"}}, ";", 0},
      {{{"g(x1)", CO_Gt, "x1"}}, ";", 1},
      {{{"g(x1)", CO_Eq, "g(x1)"}}, ";", 1},
      {{{"x1", CO_Gt, "x2"}}, "x1 :>: x2;", -1},
      {{{"x1", CO_Ge, "x2"}, {"h(a,x1)", CO_Gt, "x1"}, {"x2", CO_Eq, "x3"}, {"a", CO_Ge, "b"}},
       "x2 :=: x3;x1 :>= x2;", 1},
      {{{"x1", CO_Gt, "x2"}, {"a", CO_Gt, "g(a)"}, {"x2", CO_Ge, "x3"}}, ";", 0},
      {{{"x1", CO_Gt, "x1"}}, "x1 :>: x1;", -1},  // left to the solver
  };
  for (const Fall &c : cases) {
    std::vector<TermzelleT *> terms;
    EConsT *list = nullptr;
    // The triples are walked backwards because each new cell takes the list built so far as its
    // tail, so the finished list reads in table order.
    for (auto it = c.in.rbegin(); it != c.in.rend(); ++it) {
      TermzelleT *s = Term(std::get<0>(*it)), *t = Term(std::get<2>(*it));
      terms.push_back(s);
      terms.push_back(t);
      list = CO_newEcons(s, t, list, std::get<1>(*it));
    }
    const std::string before = Liste(list);
    SCOPED_TRACE(before);
    // Starting at -1 lets the -1 rows show that the presolver left the flag unwritten.
    int decided = -1;
    EConsT *out = PS_PreSolve(list, &decided);
    EXPECT_EQ(Liste(out), c.out);
    EXPECT_EQ(Liste(list), before);
    if (out == nullptr) {
      EXPECT_EQ(decided, c.decided);
    }
    // the kept constraints share the input's terms
    for (const EConsT *e = out; e != nullptr; e = e->next) {
      // Pointer equality, not printed equality: the kept constraints must reuse the input's terms.
      bool shared = false;
      for (const EConsT *i = list; i != nullptr; i = i->next) shared |= i->s == e->s && i->t == e->t;
      EXPECT_TRUE(shared);
    }
    CO_deleteEConsList(out, nullptr);
    CO_deleteEConsList(list, nullptr);
    for (TermzelleT *t : terms) TO_TermLoeschen(t);
  }
  // A null list gives null back and must not touch the flag.
  int untouched = 7;
  EXPECT_EQ(PS_PreSolve(nullptr, &untouched), nullptr);
  EXPECT_EQ(untouched, 7);
}

}  // namespace
