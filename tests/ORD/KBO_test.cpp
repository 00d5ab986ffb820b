#include "ORD/KBO.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kindprozess.h"
#include "ORD/Ordnungshilfen.h"

namespace {

// ---- the textbook ordering, on trees ----

int64_t Gewicht(const BaumT &t) {
  int64_t w = (t.f < 0 || t.f > SO_LetzteFVar) ? Sg_KBO_Tafel[-1] : Sg_KBO_Tafel[t.f];
  for (const BaumT &a : t.args) w += Gewicht(a);
  return w;
}

// s > t: every variable at least as often in s, and s heavier, or as heavy and t a
// variable below s, or the top symbols ordered, or the same top and the arguments
// lexicographically greater.
bool KboGroesser(const BaumT &s, const BaumT &t) {
  if (s == t || s.f < 0) return false;
  if (t.f < 0) return Vorkommen(t.f, s) > 0;
  std::vector<SymbolT> vars;
  Variablen(t, vars);
  for (SymbolT x : vars)
    if (Vorkommen(x, s) < Vorkommen(x, t)) return false;
  const int64_t ws = Gewicht(s), wt = Gewicht(t);
  if (ws != wt) return ws > wt;
  if (s.f != t.f) return PR_Praezedenz(s.f, t.f) == Groesser;
  for (size_t i = 0; i < s.args.size(); i++)
    if (!(s.args[i] == t.args[i])) return KboGroesser(s.args[i], t.args[i]);
  return false;
}

VergleichT KboVergleich(const BaumT &s, const BaumT &t) {
  if (s == t) return Gleich;
  if (KboGroesser(s, t)) return Groesser;
  if (KboGroesser(t, s)) return Kleiner;
  return Unvergleichbar;
}

// Random admissible weights as an "-ord" text: a positive variable weight no
// constant undercuts, and weight 0 at most for h, which then heads the precedence.
std::string ZufallsGewichte(ZufallsTerme &z, bool flyweight) {
  const int w0 = z.Zahl(1, 2);
  std::string text = "DEF=" + std::to_string(w0) + ":VAR=" + std::to_string(w0);
  for (const char *name : {"a", "b", "c"}) text += ":" + std::string(name) + "=" + std::to_string(z.Zahl(w0, w0 + 3));
  text += ":g=" + std::to_string(z.Zahl(1, 3));
  text += ":h=" + std::to_string(flyweight ? 0 : z.Zahl(1, 3));
  for (const char *name : {"f", "k", "m"}) text += ":" + std::string(name) + "=" + std::to_string(z.Zahl(0, 3));
  return text;
}

// The comparison against the textbook ordering on every pair of a sample, under
// random weights and precedences; the greater test agrees with it, the answers for
// (t, s) mirror those for (s, t), and a term against a copy of itself is equal.
TEST(KBO, AgreesWithTheTextbookOrderingOnEveryPair) {
  ZufallsTerme z(20240611);
  for (int round = 0; round < 24; round++) {
    const bool flyweight = round % 2 == 0, total = round % 4 < 2;
    OrdAufsetzen("  LPO\n");
    const std::string weights = ZufallsGewichte(z, flyweight);
    const SymbolT top = flyweight ? 4 : -1;  // h
    const std::string prec = total ? z.TotalePraezedenz(top) : z.PartiellePraezedenz(top);
    const std::string ord = "kbo:" + weights + ":prec=" + prec;
    SCOPED_TRACE(ord);
    ORD_InitAposteriori("", ord.c_str());
    ASSERT_EQ(ORD_OrdIstKBO, 1);
    ASSERT_EQ(KB_Fliegengewicht.Vorhanden, flyweight ? 1 : 0);
    // fresh constants in some rounds: the comparison reads them as constants
    z.extraConstants = round % 3 == 0 ? 2 : 0;

    TermStichprobe sample;
    for (int i = 0; i < 120; i++) sample.Neu(z.Term());
    for (size_t i = 0; i < sample.baeume.size(); i++) {
      const BaumT &s = sample.baeume[i];
      TermzelleT *copy = TO_TermkopieXX(sample.zellen[i]);
      EXPECT_EQ(ORD_VergleicheTerme(sample.zellen[i], copy), Gleich) << Text(s);
      EXPECT_EQ(ORD_TermGroesserRed(sample.zellen[i], copy), 0) << Text(s);
      TO_TermLoeschen(copy);
      for (size_t j = 0; j < sample.baeume.size(); j++) {
        const BaumT &t = sample.baeume[j];
        const VergleichT expected = KboVergleich(s, t);
        const VergleichT got = ORD_VergleicheTerme(sample.zellen[i], sample.zellen[j]);
        const int greater = ORD_TermGroesserRed(sample.zellen[i], sample.zellen[j]);
        if (z.extraConstants == 0) {
          ASSERT_EQ(got, expected) << Text(s) << " against " << Text(t);
          ASSERT_EQ(greater, expected == Groesser) << Text(s) << " > " << Text(t);
        } else {
          // Fresh constants: where the comparison descends into arguments through the
          // greater test, it inherits that test's stricter view of them; it never
          // contradicts the textbook ordering, and neither does the greater test.
          if (got != Unvergleichbar) {
            ASSERT_EQ(got, expected) << Text(s) << " against " << Text(t);
          }
          if (greater) {
            ASSERT_EQ(expected, Groesser) << Text(s) << " > " << Text(t);
          }
        }
      }
    }
  }
}

// Irreflexive and antisymmetric by the above; here transitivity, and stability
// under substitutions and contexts, on the implementation's own answers.
TEST(KBO, IsTransitiveAndStableUnderSubstitutionAndContext) {
  ZufallsTerme z(7);
  for (int round = 0; round < 8; round++) {
    OrdAufsetzen("  LPO\n");
    const bool flyweight = round % 2 == 0;
    const std::string ord =
        "kbo:" + ZufallsGewichte(z, flyweight) + ":prec=" + z.TotalePraezedenz(flyweight ? 4 : -1);
    SCOPED_TRACE(ord);
    ORD_InitAposteriori("", ord.c_str());
    PruefeTransitivUndStabil(z, KB_KBOGroesser, KB_KBOVergleich);
  }
}

// ---- tables of the edge cases ----

struct Fall {
  const char *s, *t;
  VergleichT vergleich;
  int groesser;
};

void Pruefen(const std::vector<Fall> &cases) {
  for (const Fall &c : cases) {
    TermzelleT *s = Term(c.s), *t = Term(c.t);
    EXPECT_EQ(KB_KBOVergleich(s, t), c.vergleich) << c.s << " against " << c.t;
    EXPECT_EQ(KB_KBOGroesser(s, t), c.groesser) << c.s << " > " << c.t;
    TO_TermLoeschen(s);
    TO_TermLoeschen(t);
  }
}

TEST(KBO, EdgeCases) {
  // f > k > m > g > h > a > b > c, all weights 1; then b heavier
  OrdInstallieren("kbo");
  Pruefen({
      {"g(x1)", "x1", Groesser, 1},
      {"x1", "g(x1)", Kleiner, 0},
      {"x1", "x1", Gleich, 0},
      {"x1", "x2", Unvergleichbar, 0},
      {"f(x1, x2)", "f(x2, x1)", Unvergleichbar, 0},
      {"f(x1, x2)", "k(x2, x1)", Groesser, 1},
      {"f(x1, x1)", "k(x1, x2)", Unvergleichbar, 0},
      {"g(g(a))", "g(g(b))", Groesser, 1},
      {"g(g(b))", "g(g(a))", Kleiner, 0},
      {"a", "b", Groesser, 1},
      {"a", "a", Gleich, 0},
      {"a", "g(x1)", Kleiner, 0},
      {"g(x1)", "a", Groesser, 1},
      {"f(a, a)", "a", Groesser, 1},
      {"a", "f(b, c)", Kleiner, 0},
      {"f(x1, a)", "x1", Groesser, 1},
      {"m(x1, x2, x3)", "m(x1, x3, x2)", Unvergleichbar, 0},
      {"m(x1, g(x2), x2)", "m(x1, x2, g(x2))", Groesser, 1},
      {"f(g(x1), x2)", "f(x1, g(x2))", Groesser, 1},
  });
  // equal weights and variable counts, incomparable tops
  OrdInstallieren("kbo:prec=f.g..k.h");
  Pruefen({{"f(x1, x2)", "k(x1, x2)", Unvergleichbar, 0}, {"g(a)", "h(a)", Unvergleichbar, 0}});
  // weights decide before the precedence
  OrdInstallieren("kbo:b=3");
  Pruefen({{"b", "f(a, a)", Kleiner, 0},
           {"b", "f(c, a)", Kleiner, 0},
           {"b", "g(a)", Groesser, 1},
           {"g(b)", "f(a, a)", Groesser, 1},
           // a constant against a lighter term with a variable: never greater
           {"b", "g(x1)", Unvergleichbar, 0},
           {"g(x1)", "b", Unvergleichbar, 0},
           {"g(g(b))", "g(g(f(a, a)))", Kleiner, 0}});
}

TEST(KBO, UnaryWeightZero) {
  // h of weight 0 on top of the precedence
  OrdInstallieren("kbo:h=0:prec=h.f.k.m.g.a.b.c");
  ASSERT_EQ(KB_Fliegengewicht.Vorhanden, 1);
  EXPECT_EQ(KB_Fliegengewicht.Symbol, SymbolZuName("h"));
  Pruefen({
      {"h(x1)", "x1", Groesser, 1},
      {"h(h(x1))", "h(x1)", Groesser, 1},
      {"h(a)", "a", Groesser, 1},
      {"a", "h(a)", Kleiner, 0},
      {"h(g(x1))", "g(h(x1))", Groesser, 1},
      {"g(h(x1))", "h(g(x1))", Kleiner, 0},
      {"h(x1)", "g(x1)", Kleiner, 0},
      {"h(b)", "a", Groesser, 1},
      {"h(a)", "g(a)", Kleiner, 0},
      {"h(a)", "b", Groesser, 1},
  });
}

// The greater test reads fresh constants like variables ordered by number; the
// comparison only by their weight and the precedence.
TEST(KBO, ExtraConstants) {
  OrdInstallieren("kbo:b=3");
  Pruefen({
      {"#2", "#1", Groesser, 1},
      {"#1", "#2", Kleiner, 0},
      {"#1", "#1", Gleich, 0},
      {"g(#2)", "g(#1)", Groesser, 1},
      {"g(#1)", "g(#2)", Kleiner, 0},
      // a term against a fresh constant: 1 exactly when it holds it or a higher one
      {"f(#1, a)", "#1", Groesser, 1},
      {"f(#2, a)", "#1", Groesser, 1},
      {"f(a, a)", "#1", Groesser, 0},
      {"f(x1, a)", "#1", Groesser, 0},
      {"f(#1, a)", "#2", Groesser, 0},
      // a fresh constant against a signature constant: unrelated by the precedence
      {"#1", "a", Unvergleichbar, 0},
      {"a", "#1", Unvergleichbar, 0},
      {"b", "#1", Groesser, 1},
      // the comparison sees b heavier; the greater test wants #2 to cover c1 twice
      {"k(#2, b)", "k(#1, #1)", Groesser, 0},
      {"k(#2, #1)", "k(#1, #1)", Groesser, 1},
      {"k(#2, #1)", "k(#1, #2)", Groesser, 1},
  });
  // the unary symbol of weight 0 is above every fresh constant
  OrdInstallieren("kbo:h=0:prec=h.f.k.m.g.a.b.c");
  Pruefen({{"h(#1)", "#1", Groesser, 1}, {"h(#1)", "#2", Groesser, 0}, {"h(#2)", "#2", Groesser, 1}});
}

TEST(KBO, MoreThanFiveExtraConstantsIsAnInternalError) {
  OrdInstallieren("kbo");
  const KindErgebnis r = ImKindprozess([] {
    TermzelleT *s = Term("f(#6, a)"), *t = Term("f(#1, a)");
    std::printf("%d", KB_KBOGroesser(s, t));
  });
  EXPECT_EQ(r.status, 6);
  EXPECT_NE(r.err.find("more than five extra constants"), std::string::npos) << r.err;
}

// A greater test that stops on a lighter s leaves the balance behind; the next
// comparisons must not see it.
TEST(KBO, BalanceLeftByAnEarlyNoDoesNotLeak) {
  OrdInstallieren("kbo");
  const std::vector<std::pair<const char *, const char *>> pairs = {
      {"f(x1, x1)", "f(x2, x1)"}, {"f(x2, x2)", "f(x1, x2)"}, {"g(f(x1, x2))", "f(x1, x2)"},
      {"f(x3, a)", "k(x3, b)"}};
  std::vector<VergleichT> fresh;
  for (const auto &[s, t] : pairs) {
    TermzelleT *a = Term(s), *b = Term(t);
    fresh.push_back(KB_KBOVergleich(a, b));
    TO_TermLoeschen(a);
    TO_TermLoeschen(b);
  }
  for (size_t i = 0; i < pairs.size(); i++) {
    // x1, x2 heavy in t, s lighter: an early no that leaves -1 and -2 behind
    TermzelleT *light = Term("f(x3, x3)"), *heavy = Term("m(x1, x2, f(x1, x2))");
    EXPECT_EQ(KB_KBOGroesser(light, heavy), 0);
    TO_TermLoeschen(light);
    TO_TermLoeschen(heavy);
    TermzelleT *a = Term(pairs[i].first), *b = Term(pairs[i].second);
    EXPECT_EQ(KB_KBOVergleich(a, b), fresh[i]) << pairs[i].first << " " << pairs[i].second;
    EXPECT_EQ(KB_KBOGroesser(a, b), fresh[i] == Groesser) << pairs[i].first << " " << pairs[i].second;
    TO_TermLoeschen(a);
    TO_TermLoeschen(b);
  }
}

// Variables below every one seen so far: the balance array grows first, whether the
// symbol table was widened for them or not.
TEST(KBO, VariablesBelowTheBalanceArray) {
  OrdInstallieren("kbo");
  struct Paar {
    const char *s, *t;
    VergleichT v;
  } cases[] = {
      {"f(x9, x1)", "f(x1, x9)", Unvergleichbar},
      {"f(x9, g(x9))", "f(x9, x9)", Groesser},
      {"k(x30, x30)", "f(x30, x29)", Unvergleichbar},
      {"g(k(x30, x29))", "f(x29, x30)", Groesser},
  };
  SO_VariablenfeldAnpassen(-9);
  TO_VariablenfeldAnpassen(-9);
  for (const Paar &c : cases) {
    TermzelleT *s = Term(c.s), *t = Term(c.t);
    EXPECT_EQ(KB_KBOVergleich(s, t), c.v) << c.s << " " << c.t;
    EXPECT_EQ(KB_KBOVergleich(t, s), Gespiegelt(c.v)) << c.t << " " << c.s;
    EXPECT_EQ(KB_KBOGroesser(s, t), c.v == Groesser) << c.s << " " << c.t;
    TO_TermLoeschen(s);
    TO_TermLoeschen(t);
  }
}

TEST(KBO, DeepTerms) {
  OrdInstallieren("kbo");
  // g^n(a) against g^n(b): the unary prefix goes without recursion
  const int n = 100000;
  std::vector<SymbolT> chainA(n, SymbolZuName("g")), chainB(n, SymbolZuName("g"));
  chainA.push_back(SymbolZuName("a"));
  chainB.push_back(SymbolZuName("b"));
  TermzelleT *s = TiefeTermzellen(chainA);
  TermzelleT *t = TiefeTermzellen(chainB);
  EXPECT_EQ(KB_KBOVergleich(s, t), Groesser);
  EXPECT_EQ(KB_KBOGroesser(t, s), 0);
  TO_TermLoeschen(s);
  TO_TermLoeschen(t);
  // f(f(...f(a, x1)..., x1), x1) against the same with b: lexicographic to the bottom
  const int depth = 3000;
  std::vector<SymbolT> left, right;
  for (int i = 0; i < depth; i++) left.push_back(SymbolZuName("f"));
  right = left;
  left.push_back(SymbolZuName("a"));
  right.push_back(SymbolZuName("b"));
  for (int i = 0; i < depth; i++) {
    left.push_back(-1);
    right.push_back(-1);
  }
  s = TiefeTermzellen(left);
  t = TiefeTermzellen(right);
  EXPECT_EQ(KB_KBOVergleich(s, t), Groesser);
  EXPECT_EQ(KB_KBOVergleich(t, s), Kleiner);
  EXPECT_EQ(KB_KBOGroesser(s, t), 1);
  TO_TermLoeschen(s);
  TO_TermLoeschen(t);
}

// ---- the weights at set-up ----

TEST(KBO, WeightsThatBreakWellFoundednessEndTheRun) {
  struct Fehler {
    const char *ord;
    const char *text;
  } cases[] = {
      {"kbo:a=0", "KBO: constant symbol with weight 0 (symbol: `a')"},
      {"kbo:DEF=0", "KBO: more than one unary function symbol with weight 0 (symbol: `h')"},
      {"kbo:DEF=0:g=1", "KBO: constant symbol with weight 0 (symbol: `a')"},
      {"kbo:g=0:h=0:prec=g.h.f.k.m.a.b.c",
       "KBO: more than one unary function symbol with weight 0 (symbol: `h')"},
      {"kbo:f=-1", "KBO: function symbol with negative weight (symbol: `f')"},
      {"kbo:c=-2:VAR=-2", "KBO: function symbol with negative weight (symbol: `c')"},
      {"kbo:VAR=0", "KBO: variables with weight 0 or less (weight 0)"},
      {"kbo:VAR=-1", "KBO: variables with weight 0 or less (weight -1)"},
      // e > i with i unary of weight 0 would orient i(e) = e as e -> i(e)
      {"kbo:g=0", "KBO: unary function symbol with weight 0 is not greatest in the precedence (symbol: `g')"},
      {"kbo:h=0:prec=f.h", "KBO: unary function symbol with weight 0 is not greatest in the precedence (symbol: `h')"},
  };
  for (const Fehler &c : cases) {
    SCOPED_TRACE(c.ord);
    const KindErgebnis r = ImKindprozess([&] { OrdInstallieren(c.ord); });
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.out.find(std::string("ERROR: ") + c.text + " \n"), std::string::npos) << r.out;
  }
}

TEST(KBO, AdmissibleWeightsPass) {
  for (const char *ord : {"kbo", "kbo:h=0:prec=h.f.k.m.g.a.b.c", "kbo:f=0:k=0:m=0",
                          "kbo:h=0:prec=h.g..f.k", "kbo:DEF=3:VAR=2:a=2", "kbo:h=0:prec=h"}) {
    SCOPED_TRACE(ord);
    const KindErgebnis r = ImKindprozess([&] {
      OrdInstallieren(ord);
      std::printf("installed %d\n", ORD_OrdIstKBO);
    });
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "installed 1\n");
  }
}

// The weights are checked again at every installation, also by a switch during a run.
TEST(KBO, CheckedAgainWhenSwitchedTo) {
  const KindErgebnis r = ImKindprozess([] {
    OrdInstallieren("lpo:a=0");
    std::printf("lpo installed\n");
    ORD_OrdnungUmstellen(ordering_kbo);
  });
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("lpo installed\n"), std::string::npos);
  EXPECT_NE(r.out.find("KBO: constant symbol with weight 0 (symbol: `a')"), std::string::npos) << r.out;
}

}  // namespace
