/*
 * Checks the two subsumption tests. SS_TermpaarSubsummiertVonGM looks up the fixture's active
 * equations. SS_TermpaarSubsummiertTermpaar compares against one given equation in either
 * orientation. Calling either with identical sides must fail an assertion, ending the child with
 * status 6 and the message on stderr.
 */
#include "INF/Subsumption.h"

#include <gtest/gtest.h>

#include <string>

#include "INF/Matchhilfen.h"
#include "Kindprozess.h"

namespace {

using Subsumption = MatchUmgebung;

// The cases show that a pair is subsumed when both terms agree except at one position, where the
// two subterms are an instance of the equation. Two differing positions, or differing cells after
// the one difference, give 0.
TEST_F(Subsumption, ByTheActiveEquations) {
  TermpaarT *e = Gleichung("f(x1,x2)", "f(x2,x1)");
  struct Fall {
    const char *s, *t;
    int erwartet;
  } cases[] = {
      {"h(f(a,b),c)", "h(f(b,a),c)", 1},  // context h(_, c)
      {"h(f(a,b),c)", "h(f(b,a),b)", 0},  // two argument pairs differ
      {"f(a,b)", "f(b,a)", 1},
      {"f(a,b)", "g(a)", 0},                          // different roots, no instance
      {"s(h(c,f(g(a),b)))", "s(h(c,f(b,g(a))))", 1},  // descends twice
      {"k(a,f(a,b),c)", "k(a,f(b,a),b)", 0},          // cells after the difference differ
      {"f(f(a,b),c)", "f(c,f(a,b))", 1},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(std::string(c.s) + " = " + c.t);
    EXPECT_EQ(SS_TermpaarSubsummiertVonGM(Term(c.s), Term(c.t)), c.erwartet);
  }
  // After a success, MO_AngewendetesObjekt holds whichever record of the equation was applied.
  EXPECT_EQ(SS_TermpaarSubsummiertVonGM(Term("f(a,b)"), Term("f(b,a)")), 1);
  EXPECT_TRUE(MO_AngewendetesObjekt == e || MO_AngewendetesObjekt == e->Gegenrichtung);
  // A record that died before the clock never subsumes.
  e->todesTag = 4;
  e->Gegenrichtung->todesTag = 4;
  EXPECT_EQ(SS_TermpaarSubsummiertVonGM(Term("h(f(a,b),c)"), Term("h(f(b,a),c)")), 0);
}

TEST_F(Subsumption, ByOneEquationInEitherOrientation) {
  struct Fall {
    const char *l1, *r1, *l2, *r2;
    int erwartet;
  } cases[] = {
      {"f(x1,g(x2))", "s(x2)", "s(b)", "f(a,g(b))", 1},  // instance of r1 = l1
      {"f(x1,g(x2))", "s(x2)", "f(a,g(b))", "s(b)", 1},
      {"f(x1,g(x2))", "s(x2)", "f(a,g(b))", "s(c)", 0},
      {"g(x1)", "s(x1)", "g(a)", "s(b)", 0},  // bindings agree across both sides
      {"g(x1)", "s(x1)", "h(a,g(b))", "h(a,s(b))", 1},
      {"g(x1)", "s(x1)", "h(g(b),a)", "h(s(b),c)", 0},
      {"g(x1)", "s(x1)", "f(g(a),b)", "s(b)", 0},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(std::string(c.l1) + " = " + c.r1 + " vs " + c.l2 + " = " + c.r2);
    TermzelleT *l1 = Term(c.l1), *r1 = Term(c.r1);
    // The first pair is normalised as a critical pair before comparing. One substitution must fit
    // both sides, so g(a) = s(b) fails, since x1 would need to be both a and b.
    BO_TermpaarNormierenAlsKP(l1, r1);
    EXPECT_EQ(SS_TermpaarSubsummiertTermpaar(l1, r1, Term(c.l2), Term(c.r2)), c.erwartet);
  }
}

TEST_F(Subsumption, EqualSidesAreAnAssertion) {
  for (int which = 0; which < 2; which++) {
    const KindErgebnis k = ImKindprozess([&] {
      if (which == 0)
        SS_TermpaarSubsummiertVonGM(Term("f(a,b)"), Term("f(a,b)"));
      else
        SS_TermpaarSubsummiertTermpaar(Term("g(x1)"), Term("s(x1)"), Term("a"), Term("a"));
    });
    EXPECT_EQ(k.status, 6);
    EXPECT_NE(k.err.find("Assertion failed"), std::string::npos) << k.err;
  }
}

}  // namespace
