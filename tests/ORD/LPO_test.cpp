/*
 * Tests S_LPO5 and S_LPOGroesser5, and the ordering installed from an lpo text, against a direct
 * recursive definition of the lexicographic path ordering on trees. Random samples under total and
 * partial precedences, with fresh constants and varying depth, are compared pair by pair through
 * the installed ordering. Hand cases pin the precedence, subterm and lexicographic steps, each
 * checked in both directions. Very deep chains and spines check that long terms are handled.
 */
#include "ORD/LPO.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ORD/Ordnungshilfen.h"

namespace {

// ---- the textbook ordering, on trees ----

bool LpoGroesser(const BaumT &s, const BaumT &t) {
  if (s.f < 0) return false;
  if (t.f < 0) return Vorkommen(t.f, s) > 0;
  // Subterm case: k(x2, k(x1, x2)) beats k(x1, x2) because its second argument equals it.
  for (const BaumT &a : s.args)
    if (a == t || LpoGroesser(a, t)) return true;
  const auto aboveAll = [&] {
    for (const BaumT &b : t.args)
      if (!LpoGroesser(s, b)) return false;
    return true;
  };
  // Tops left unrelated by a partial precedence fall through to false, as for g(x1) against h(x1)
  // under prec=f.k.
  if (s.f != t.f) return PR_Praezedenz(s.f, t.f) == Groesser && aboveAll();
  // Example: for k(x2, k(x1, a)) against k(x1, x2), the first arguments differ and x2 is not above
  // x1, so the result is false.
  for (size_t i = 0; i < s.args.size(); i++)
    if (!(s.args[i] == t.args[i])) return LpoGroesser(s.args[i], t.args[i]) && aboveAll();
  return false;
}

VergleichT LpoVergleich(const BaumT &s, const BaumT &t) {
  if (s == t) return Gleich;
  if (LpoGroesser(s, t)) return Groesser;
  if (LpoGroesser(t, s)) return Kleiner;
  return Unvergleichbar;
}

// Against the textbook ordering on every pair of a sample, under total and partial
// precedences and with fresh constants; the greater test agrees, (t, s) mirrors
// (s, t), and a term against a copy of itself is equal.
TEST(LPO, AgreesWithTheTextbookOrderingOnEveryPair) {
  ZufallsTerme z(4711);
  for (int round = 0; round < 24; round++) {
    OrdAufsetzen("  LPO\n");
    const std::string prec = round % 2 == 0 ? z.TotalePraezedenz() : z.PartiellePraezedenz();
    const std::string ord = "lpo:prec=" + prec;
    SCOPED_TRACE(ord);
    ORD_InitAposteriori("", ord.c_str());
    // The checks below go through ORD_VergleicheTerme and ORD_TermGroesserRed, so the lpo text
    // must have made LPO the installed ordering.
    ASSERT_EQ(ORD_OrdIstLPO, 1);
    z.extraConstants = round % 3 == 0 ? 2 : 0;
    z.maxDepth = round % 4 == 3 ? 5 : 4;

    TermStichprobe sample;
    for (int i = 0; i < 120; i++) sample.Neu(z.Term());
    for (size_t i = 0; i < sample.baeume.size(); i++) {
      const BaumT &s = sample.baeume[i];
      // Against a separate copy, equal terms must be Gleich and never greater.
      TermzelleT *copy = TO_TermkopieXX(sample.zellen[i]);
      EXPECT_EQ(ORD_VergleicheTerme(sample.zellen[i], copy), Gleich) << Text(s);
      EXPECT_EQ(ORD_TermGroesserRed(sample.zellen[i], copy), 0) << Text(s);
      TO_TermLoeschen(copy);
      for (size_t j = 0; j < sample.baeume.size(); j++) {
        const BaumT &t = sample.baeume[j];
        const VergleichT expected = LpoVergleich(s, t);
        ASSERT_EQ(ORD_VergleicheTerme(sample.zellen[i], sample.zellen[j]), expected)
            << Text(s) << " against " << Text(t);
        ASSERT_EQ(ORD_TermGroesserRed(sample.zellen[i], sample.zellen[j]), expected == Groesser)
            << Text(s) << " > " << Text(t);
      }
    }
  }
}

TEST(LPO, IsTransitiveAndStableUnderSubstitutionAndContext) {
  ZufallsTerme z(99);
  for (int round = 0; round < 8; round++) {
    OrdAufsetzen("  LPO\n");
    const std::string ord = "lpo:prec=" + z.TotalePraezedenz();
    SCOPED_TRACE(ord);
    ORD_InitAposteriori("", ord.c_str());
    // Transitivity and stability are checked on S_LPOGroesser5 and S_LPO5 themselves, under total
    // precedences only.
    PruefeTransitivUndStabil(z, S_LPOGroesser5, S_LPO5);
  }
}

struct Fall {
  const char *s, *t;
  VergleichT vergleich;
};

// Each case also checks the reversed pair: the comparison mirrors, and the reversed greater test
// is 1 exactly when the case is Kleiner.
void Pruefen(const std::vector<Fall> &cases) {
  for (const Fall &c : cases) {
    TermzelleT *s = Term(c.s), *t = Term(c.t);
    EXPECT_EQ(S_LPO5(s, t), c.vergleich) << c.s << " against " << c.t;
    EXPECT_EQ(S_LPO5(t, s), Gespiegelt(c.vergleich)) << c.t << " against " << c.s;
    EXPECT_EQ(S_LPOGroesser5(s, t), c.vergleich == Groesser) << c.s << " > " << c.t;
    EXPECT_EQ(S_LPOGroesser5(t, s), c.vergleich == Kleiner) << c.t << " > " << c.s;
    TO_TermLoeschen(s);
    TO_TermLoeschen(t);
  }
}

TEST(LPO, EdgeCases) {
  // f > k > m > g > h > a > b > c
  OrdInstallieren("lpo");
  Pruefen({
      {"x1", "x1", Gleich},
      {"x1", "x2", Unvergleichbar},
      {"f(x1, a)", "x1", Groesser},
      {"g(x1)", "x1", Groesser},
      {"f(a, b)", "f(a, c)", Groesser},
      {"f(a, b)", "f(a, b)", Gleich},
      {"f(x1, x2)", "f(x2, x1)", Unvergleichbar},
      {"f(x1, a)", "k(x1, x1)", Groesser},
      {"g(x1)", "h(x2)", Unvergleichbar},
      {"g(x1)", "a", Groesser},
      {"a", "b", Groesser},
      {"m(a, x1, x2)", "m(b, f(x1, x2), x1)", Kleiner},
      {"m(a, x1, f(x1, x2))", "m(b, x1, x2)", Groesser},
      {"f(f(x1, x2), x3)", "f(x1, f(x2, x3))", Groesser},
      {"k(x1, f(x2, x3))", "f(k(x1, x2), k(x1, x3))", Kleiner},
      // a later argument at least the other term decides
      {"k(a, f(x1, x1))", "k(b, x1)", Groesser},
      {"k(x2, k(x1, a))", "k(x1, x2)", Unvergleichbar},
      {"k(x2, k(x1, x2))", "k(x1, x2)", Groesser},
  });
  // with f > g: f(x) against g(x, x); f and g unrelated: f(x) against g(x)
  OrdInstallieren("lpo:prec=g.f");
  // g(x1) must beat both arguments of f(x1, a). It beats x1 but not a, which is unrelated to g
  // here, so neither side wins.
  Pruefen({{"g(x1)", "f(x1, x1)", Groesser}, {"g(x1)", "f(x1, a)", Unvergleichbar}});
  OrdInstallieren("lpo:prec=f.k");
  // f(a, b) has a as an argument, so g(f(a, b)) > a holds by the subterm case although g and a are
  // unrelated.
  Pruefen({{"g(x1)", "h(x1)", Unvergleichbar},
           {"g(x1)", "a", Unvergleichbar},  // g and a unrelated
           {"g(f(a, b))", "a", Groesser}});
  OrdInstallieren("lpo:prec=g.a");
  Pruefen({{"g(f(f(x1, x2), f(b, c)))", "a", Groesser}});  // g > a, whatever the size
}

TEST(LPO, ExtraConstants) {
  OrdInstallieren("lpo");
  // f(#1, #2) against f(#2, #1): the first arguments give #1 below #2, and f(#2, #1) contains both
  // #1 and #2, so the left side is smaller.
  Pruefen({
      {"#2", "#1", Groesser},
      {"#1", "#1", Gleich},
      {"#1", "a", Unvergleichbar},
      {"g(#2)", "g(#1)", Groesser},
      {"f(#1, a)", "#1", Groesser},
      {"f(#1, a)", "#2", Unvergleichbar},
      {"f(#1, #2)", "f(#2, #1)", Kleiner},
  });
}

TEST(LPO, DeepTerms) {
  OrdInstallieren("lpo");
  // g^n(a) against g^n(b) and a right spine f(a, f(a, ... f(a, x1))): no recursion
  const int n = 100000;
  std::vector<SymbolT> chainA(n, SymbolZuName("g")), chainB(n, SymbolZuName("g"));
  chainA.push_back(SymbolZuName("a"));
  chainB.push_back(SymbolZuName("b"));
  TermzelleT *s = TiefeTermzellen(chainA);
  TermzelleT *t = TiefeTermzellen(chainB);
  // The chains differ only at the bottom constant, where a above b decides.
  EXPECT_EQ(S_LPO5(s, t), Groesser);
  EXPECT_EQ(S_LPOGroesser5(t, s), 0);
  EXPECT_EQ(S_LPOGroesser5(s, t), 1);
  TO_TermLoeschen(s);
  TO_TermLoeschen(t);
  std::vector<SymbolT> spineA, spineB;
  for (int i = 0; i < n; i++)
    for (std::vector<SymbolT> *v : {&spineA, &spineB}) {
      v->push_back(SymbolZuName("f"));
      v->push_back(SymbolZuName("a"));
    }
  spineA.push_back(-1);
  spineB.push_back(-2);
  s = TiefeTermzellen(spineA);
  t = TiefeTermzellen(spineB);
  // The spines end in x1 and x2, which are incomparable, so neither side is greater.
  EXPECT_EQ(S_LPO5(s, t), Unvergleichbar);
  EXPECT_EQ(S_LPOGroesser5(s, t), 0);
  TO_TermLoeschen(s);
  TO_TermLoeschen(t);
  // a left spine f(f(...f(a, x1)..., x1), x1) of depth 10,000 recurses once a level
  const int depth = 10000;
  // Written in order, the symbols are 10000 f, then a or b, then 10000 x1 (-1) filling the second
  // argument slots from the innermost f outward.
  std::vector<SymbolT> left(depth, SymbolZuName("f")), right(depth, SymbolZuName("f"));
  left.push_back(SymbolZuName("a"));
  right.push_back(SymbolZuName("b"));
  for (int i = 0; i < depth; i++) {
    left.push_back(-1);
    right.push_back(-1);
  }
  s = TiefeTermzellen(left);
  t = TiefeTermzellen(right);
  // The descent through first arguments reaches a against b at the bottom. At each level, s must
  // also beat x1, which it contains.
  EXPECT_EQ(S_LPO5(s, t), Groesser);
  EXPECT_EQ(S_LPO5(t, s), Kleiner);
  EXPECT_EQ(S_LPOGroesser5(s, t), 1);
  TO_TermLoeschen(s);
  TO_TermLoeschen(t);
}

}  // namespace
