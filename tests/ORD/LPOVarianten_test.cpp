/*
 * Checks every listed implementation of the lexicographic path ordering, and the pre-tests that
 * decide some pairs by shape alone, against a direct recursive definition on trees. A random
 * sample is built both as trees and as term cells. Each pair is answered once by the tree
 * definition, and every row of the variant table must give the same answer, both as a three-valued
 * comparison and as a greater test. Further tests cover hand-picked cases, cell marks that must
 * stay untouched, where the pre-tests leave their term pointers, the single set-up of the
 * pre-tests' record pool, the exact trace output, the call counters and the calls that end the
 * run.
 */
#include "ORD/LPOVarianten.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kindprozess.h"
#include "KORBASE/VariablenMengen.h"
#include "ORD/LPO.h"
#include "ORD/LPOVortests.h"
#include "ORD/Ordnungshilfen.h"

namespace {

// ---- the textbook ordering, on trees ----

bool Groesser_(const BaumT &s, const BaumT &t) {
  // A variable is above nothing. Against a variable t, s wins exactly when it contains t, so g(x1)
  // > x1 holds but f(a, b) > x1 does not.
  if (s.f < 0) return false;
  if (t.f < 0) return Vorkommen(t.f, s) > 0;
  // Subterm case: one argument of s that equals t or beats it is enough, as in f(x1, a) > x1
  // through its first argument.
  for (const BaumT &a : s.args)
    if (a == t || Groesser_(a, t)) return true;
  // Both remaining cases also need s above every argument of t. For f(x1, a) against k(x1, x1),
  // with f above k, that is f(x1, a) > x1 twice, which the subterm case gives.
  const auto aboveAll = [&] {
    for (const BaumT &b : t.args)
      if (!Groesser_(s, b)) return false;
    return true;
  };
  // Tops that a partial precedence leaves unrelated end here with false. This is what makes g(x1)
  // against h(x2) incomparable.
  if (s.f != t.f) return PR_Praezedenz(s.f, t.f) == Groesser && aboveAll();
  // Same top, so same arity: the first differing argument decides. If no argument differs, the
  // trees are equal and the result is false.
  for (size_t i = 0; i < s.args.size(); i++)
    if (!(s.args[i] == t.args[i])) return Groesser_(s.args[i], t.args[i]) && aboveAll();
  return false;
}

// Both directions are tried, and a pair that neither direction wins is incomparable.
VergleichT Vergleich_(const BaumT &s, const BaumT &t) {
  if (s == t) return Gleich;
  if (Groesser_(s, t)) return Groesser;
  if (Groesser_(t, s)) return Kleiner;
  return Unvergleichbar;
}

// One row of the variant table: a label for failure messages, the comparison returning a
// VergleichT, and the greater test returning 1 or 0.
struct Variante {
  const char *name;
  VergleichT (*vergleich)(const TermzelleT *, const TermzelleT *);
  int (*groesser)(const TermzelleT *, const TermzelleT *);
};

// The traced variant prints every case while the trace switch is on, and every
// comparison through the installed ordering turns it on: these tests expect it off, as
// the program start has it.
struct LPOVarianten : ::testing::Test {
  // An ASSERT in SetUp stops the test before its body runs if an earlier test left tracing on.
  void SetUp() override {
    ASSERT_EQ(ordtracing, 0) << "the ordering trace is on at the start of the test";
    ASSERT_EQ(tracelevel, 0);
  }
};

// Each comparison is paired with the greater test of the same variant, and every test below runs
// all 17 rows on each pair.
const Variante Varianten[] = {
    {"traced", S_LPO, S_LPOGroesser},       {"1", S_LPO1, S_LPOGroesser1},
    {"2", S_LPO2, S_LPOGroesser2},          {"3", S_LPO3, S_LPOGroesser3},
    {"37", S_LPO37, S_LPOGroesser37},       {"4", S_LPO4, S_LPOGroesser4},
    {"40", S_LPO40, S_LPOGroesser40},       {"41", S_LPO41, S_LPOGroesser41},
    {"42", S_LPO42, S_LPOGroesser42},       {"43", S_LPO43, S_LPOGroesser43},
    {"50", S_LPO50, S_LPOGroesser50},       {"6", S_LPO6, S_LPOGroesser6},
    {"9", S_LPO9, S_LPOGroesser9},          {"10", S_LPO10, S_LPOGroesser10},
    {"11", S_LPO11, S_LPOGroesser11},       {"100", S_LPO1BU, S_LPOGroesser1BU},
    {"pre-tests", VLPO_Vergleich, vlpo_Groesser},
};

// Every variant, and the pre-tests wherever they decide, against the textbook
// ordering on every pair of a sample: total and partial precedences, fresh
// constants, unary chains that the prefix stripping walks.
TEST_F(LPOVarianten, AgreeWithTheTextbookOrderingOnEveryPair) {
  // A fixed seed makes the sample, and therefore any failing pair, the same on every run.
  ZufallsTerme z(1234);
  for (int round = 0; round < 32; round++) {
    OrdAufsetzen("  LPO\n");
    VM_InitApriori();
    const std::string prec = round % 2 == 0 ? z.TotalePraezedenz() : z.PartiellePraezedenz();
    const std::string ord = "lpo:prec=" + prec;
    SCOPED_TRACE(ord);
    ORD_InitAposteriori("", ord.c_str());
    // Fresh constants appear in rounds 0, 3, 6 and so on. Depth 5 is used in rounds 3, 7, 11 and
    // so on. A single variable is used in rounds 4, 9, 14 and so on.
    z.extraConstants = round % 3 == 0 ? 2 : 0;
    z.maxDepth = round % 4 == 3 ? 5 : 4;
    z.variables = round % 5 == 4 ? 1 : 3;

    TermStichprobe sample;
    for (int i = 0; i < 70; i++) {
      BaumT t = z.Term();
      // Every seventh term is wrapped in two g (symbol 3), so pairs of wrapped terms share a unary
      // prefix.
      if (i % 7 == 0) t = BaumT{3, {BaumT{3, {t}}}};  // g(g(t))
      sample.Neu(t);
    }
    for (size_t i = 0; i < sample.baeume.size(); i++)
      for (size_t j = 0; j < sample.baeume.size(); j++) {
        const BaumT &s = sample.baeume[i], &t = sample.baeume[j];
        const TermzelleT *sc = sample.zellen[i], *tc = sample.zellen[j];
        // The tree answer for a pair is computed once and reused for all rows and for the
        // greater-or-equal test.
        const VergleichT expected = Vergleich_(s, t);
        for (const Variante &v : Varianten) {
          ASSERT_EQ(v.vergleich(sc, tc), expected) << v.name << ": " << Text(s) << " against " << Text(t);
          ASSERT_EQ(v.groesser(sc, tc), expected == Groesser) << v.name << ": " << Text(s) << " > " << Text(t);
        }
        ASSERT_EQ(vlpo_GroesserGleich(sc, tc), expected == Groesser || expected == Gleich)
            << Text(s) << " >= " << Text(t);

        // A pre-test that decides gives the answer of the ordering.
        const TermzelleT *u = sc, *w = tc;
        VergleichT r = Unvergleichbar;
        // The pre-test may move u and w past a shared prefix. When it decides, its verdict must
        // match the tree answer. Whether it decides or not, S_LPO5 on the moved positions must
        // still give the full answer.
        if (LV_VortestLPO(&u, &w, &r)) {
          ASSERT_EQ(r, expected) << "pre-test " << Text(s) << " against " << Text(t);
        }
        ASSERT_EQ(S_LPO5(u, w), expected) << "stripped " << Text(s) << " against " << Text(t);
        // u and w are reset before each further pre-test, because the previous one may have moved
        // them. g receives the 0 or 1 verdict.
        int g = 0;
        u = sc;
        w = tc;
        if (LV_VortestLPOGroesser(&u, &w, &g)) {
          ASSERT_EQ(g, expected == Groesser) << "pre-test " << Text(s) << " > " << Text(t);
        }
        u = sc;
        w = tc;
        if (LV_VortestLPOGroesserGleich(&u, &w, &g)) {
          ASSERT_EQ(g, expected == Groesser || expected == Gleich)
              << "pre-test " << Text(s) << " >= " << Text(t);
        }
      }
    // Every record of the partial matches went back to its pool.
    EXPECT_EQ(FreilistenLaenge(LV_FreispeicherManager), 32 * BlockAnzahl(LV_FreispeicherManager));
  }
}

// Long unary chains and wide terms: the bottom-up table grows, the cells' marks stay
// as they were, and the prefix stripping reaches the end of a chain.
TEST_F(LPOVarianten, LargeTermsAndUntouchedMarks) {
  // Installed once, so all 40 rounds use the default precedence.
  OrdInstallieren("lpo");
  VM_InitApriori();
  ZufallsTerme z(5);
  z.maxDepth = 6;
  for (int round = 0; round < 40; round++) {
    BaumT s = z.Term(), t = z.Term();
    // The textbook ordering and the variants without stripping take time exponential
    // in the length of a common unary chain: kept short.
    for (int i = 0; i < round % 9; i++) {
      // Both terms gain the same g prefix of round % 9 levels, from 0 to 8.
      s = BaumT{3, {s}};
      t = BaumT{3, {t}};
    }
    TermzelleT *sc = Zellen(s), *tc = Zellen(t);
    // Every cell gets the same sentinel mark. The checks after the variants then catch any variant
    // that writes a mark and leaves it changed.
    for (TermzelleT *c = sc; c != nullptr; c = c->Nachf) c->Marke = 0xBEEF;
    for (TermzelleT *c = tc; c != nullptr; c = c->Nachf) c->Marke = 0xBEEF;
    const VergleichT expected = Vergleich_(s, t);
    for (const Variante &v : Varianten) {
      ASSERT_EQ(v.vergleich(sc, tc), expected) << v.name << ": " << Text(s) << " against " << Text(t);
      // The reversed pair must give the mirrored answer: Kleiner for Groesser, and the other way
      // round.
      ASSERT_EQ(v.vergleich(tc, sc), Gespiegelt(expected)) << v.name;
    }
    for (TermzelleT *c = sc; c != nullptr; c = c->Nachf) ASSERT_EQ(c->Marke, 0xBEEF);
    for (TermzelleT *c = tc; c != nullptr; c = c->Nachf) ASSERT_EQ(c->Marke, 0xBEEF);
    // After all variants have run on s, EndenPruefen must return an empty string for it.
    ASSERT_EQ(EndenPruefen(sc), "");
    TO_TermLoeschen(sc);
    TO_TermLoeschen(tc);
  }
}

TEST_F(LPOVarianten, EdgeCasesOfTheTable) {
  // f > k > m > g > h > a > b > c
  OrdInstallieren("lpo");
  VM_InitApriori();
  struct Fall {
    const char *s, *t;
    VergleichT v;
  } cases[] = {
      {"x1", "x1", Gleich},
      {"x1", "x2", Unvergleichbar},
      {"f(x1, a)", "x1", Groesser},
      {"x1", "g(x1)", Kleiner},
      {"f(a, b)", "f(a, c)", Groesser},
      {"f(x1, x2)", "f(x2, x1)", Unvergleichbar},
      {"f(x1, a)", "k(x1, x1)", Groesser},
      {"g(x1)", "h(x2)", Unvergleichbar},
      {"g(g(g(x1)))", "g(g(x1))", Groesser},
      {"g(g(a))", "g(g(b))", Groesser},
      {"a", "g(b)", Kleiner},
      {"a", "h(b)", Kleiner},
      {"c", "h(x1)", Kleiner},
      {"m(a, x1, f(x1, x2))", "m(b, x1, x2)", Groesser},
      {"k(x1, f(x2, x3))", "f(k(x1, x2), k(x1, x3))", Kleiner},
      {"#2", "#1", Groesser},
      {"#1", "a", Unvergleichbar},
  };
  // Each case runs through every row in both directions, plus the greater test. For example, #2
  // against #1 is Groesser and #1 against a is Unvergleichbar.
  for (const Fall &c : cases) {
    TermzelleT *s = Term(c.s), *t = Term(c.t);
    for (const Variante &v : Varianten) {
      EXPECT_EQ(v.vergleich(s, t), c.v) << v.name << ": " << c.s << " against " << c.t;
      EXPECT_EQ(v.vergleich(t, s), Gespiegelt(c.v)) << v.name << ": " << c.t << " against " << c.s;
      EXPECT_EQ(v.groesser(s, t), c.v == Groesser) << v.name << ": " << c.s << " > " << c.t;
    }
    TO_TermLoeschen(s);
    TO_TermLoeschen(t);
  }
}

// The pre-tests decide by shape alone, and strip the unary prefix they share.
TEST_F(LPOVarianten, PreTestsDecideByShape) {
  OrdInstallieren("lpo");
  VM_InitApriori();
  struct Fall {
    const char *s, *t;
    int decided;
    VergleichT v;
    const char *restS;  // where s stands afterwards
  } cases[] = {
      {"g(g(x1))", "g(g(f(x1, a)))", 1, Kleiner, "x1"},
      {"g(h(x1))", "g(h(x2))", 1, Unvergleichbar, "x1"},
      {"g(f(x1, a))", "g(f(x2, a))", 1, Unvergleichbar, "f(x1,a)"},  // incomparable variables
      {"g(a)", "g(b)", 1, Groesser, "a"},
      {"a", "f(x1, b)", 1, Kleiner, "a"},                 // a symbol above a
      {"a", "k(b, c)", 1, Kleiner, "a"},
      {"b", "m(a, c, c)", 1, Kleiner, "b"},               // m above b
      {"f(b, c)", "a", 1, Groesser, "f(b,c)"},
      {"c", "f(x1, x2)", 1, Kleiner, "c"},
      {"a", "g(x1)", 1, Kleiner, "a"},
      {"#1", "g(b)", 1, Unvergleichbar, "c1"},
      {"f(x1, g(a))", "g(a)", 1, Groesser, "f(x1,g(a))"}, // a proper subterm
      {"f(x1, g(a))", "f(x1, g(a))", 1, Gleich, "f(x1,g(a))"},
      {"k(x1, x2)", "f(x1, x2)", 0, Groesser, "k(x1,x2)"},  // equal variable sets: open
      {"k(x1, x2)", "f(x1, a)", 0, Groesser, "k(x1,x2)"},   // superset: open
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(std::string(c.s) + " against " + c.t);
    TermzelleT *s = Term(c.s), *t = Term(c.t);
    const TermzelleT *u = s, *w = t;
    // r starts out incomparable and is only checked when the pre-test decides.
    VergleichT r = Unvergleichbar;
    EXPECT_EQ(LV_VortestLPO(&u, &w, &r), c.decided);
    if (c.decided) {
      EXPECT_EQ(r, c.v);
    }
    // The position s was left at is printed even when the pair stays open. Example: g(g(x1))
    // against g(g(f(x1, a))) loses both shared g, leaving x1 against f(x1, a), which contains x1
    // and so is greater. Fresh constant #1 prints as c1.
    EXPECT_EQ(Geschrieben([&](FILE *f) { IO_DruckeTermDatei(f, u); }), c.restS);
    TO_TermLoeschen(s);
    TO_TermLoeschen(t);
  }
}

// The second call must leave the free list and the block list as they were, and must not register
// the pool a second time.
TEST_F(LPOVarianten, PoolIsSetUpOnceWithItsName) {
  LV_InitAposteriori();
  const FreispeicherManagerT before = LV_FreispeicherManager;
  LV_InitAposteriori();
  EXPECT_STREQ(LV_FreispeicherManager.Name, "LPOVortests");
  EXPECT_EQ(LV_FreispeicherManager.EintraegeProBlock, 32u);
  EXPECT_EQ(LV_FreispeicherManager.Freiliste, before.Freiliste);
  EXPECT_EQ(LV_FreispeicherManager.Blockliste, before.Blockliste);
  // Counts the entries of the global manager list that are this pool; exactly one is expected.
  int n = 0;
  for (FreispeicherManagerT *p = SV_ManagerListe; p != nullptr; p = p->Naechster)
    n += p == &LV_FreispeicherManager;
  EXPECT_EQ(n, 1);
}

// Runs in a child process, so the whole output can be captured and the trace switch set here
// cannot reach later tests.
TEST_F(LPOVarianten, TracedComparisonPrintsItsCases) {
  const KindErgebnis r = ImKindprozess([] {
    OrdInstallieren("lpo");
    TermzelleT *s = Term("g(x1)"), *t = Term("x1");
    // The counter is zeroed before the traced comparison. The comparison makes two greater tests,
    // x1 > g(x1) and then g(x1) > x1, as the expected trace shows.
    RekAufrufeLPOGroesserZaehler = 0;
    ordtracing = 1;
    S_LPO(s, t);
    ordtracing = 0;
    std::printf("calls %lu\n", static_cast<unsigned long>(RekAufrufeLPOGroesserZaehler));
    // Tracing is off, so nothing is printed. The count after this single greater test is 1, not 3.
    S_LPOGroesser(s, t);
    std::printf("calls %lu\n", static_cast<unsigned long>(RekAufrufeLPOGroesserZaehler));
    ordtracing = 1;
    // Equal terms are answered at the top level with the note "Terme gleich" and no nested cases.
    S_LPOGroesser(s, s);
  });
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "S_LPO: Term1 = g(x1),  Term2 = x1\n"
            "| s_LPOGroesser: Term1 = x1,  Term2 = g(x1)\n"
            "| | s_LPODelta: Term1 = x1,  Term2 = g(x1)\n"
            "| | s_LPODelta: Term1 = x1,  Term2 = g(x1) --> False\n"
            "| | s_LPOBeta: Term1 = x1,  Term2 = g(x1)\n"
            "| | s_LPOBeta: Term1 = x1,  Term2 = g(x1) --> False\n"
            "| | s_LPOGamma: Term1 = x1,  Term2 = g(x1)\n"
            "| | s_LPOGamma: Term1 = x1,  Term2 = g(x1) --> False\n"
            "| | s_LPOAlpha: Term1 = x1,  Term2 = g(x1)\n"
            "| | s_LPOAlpha: Term1 = x1,  Term2 = g(x1) --> False\n"
            "| s_LPOGroesser: Term1 = x1,  Term2 = g(x1) --> False\n"
            "| s_LPOGroesser: Term1 = g(x1),  Term2 = x1\n"
            "| | s_LPODelta: Term1 = g(x1),  Term2 = x1\n"
            "| | s_LPODelta: Term1 = g(x1),  Term2 = x1 --> True \n"
            "| s_LPOGroesser: Term1 = g(x1),  Term2 = x1 --> True \n"
            "S_LPO: Term1 = g(x1),  Term2 = x1 -->  > \n"
            "calls 2\n"
            "calls 1\n"
            "s_LPOGroesser: Term1 = g(x1),  Term2 = g(x1)\n"
            "s_LPOGroesser: Term1 = g(x1),  Term2 = g(x1) --> False Terme gleich\n");
}

TEST_F(LPOVarianten, CountersOfVersions4And50) {
  OrdInstallieren("lpo");
  TermzelleT *s = Term("f(a, x1)"), *t = Term("g(x1)");
  // With S_LPO1 called between them, the three calls together must raise the global counter by
  // exactly two.
  const uint64_t before = counter;
  S_LPO4(s, t);
  S_LPO50(s, t);
  S_LPO1(s, t);
  EXPECT_EQ(counter, before + 2);
  TO_TermLoeschen(s);
  TO_TermLoeschen(t);
}

TEST_F(LPOVarianten, VersionSevenAndTheStubsEndTheRun) {
  for (int which = 0; which < 4; which++) {
    // Each of the four calls runs in its own child process. Each must end with status 4 and print
    // "VARSET_FOR_LPO not set" on either stream.
    const KindErgebnis r = ImKindprozess([which] {
      OrdInstallieren("lpo");
      TermzelleT *s = Term("a"), *t = Term("b");
      if (which == 0) S_LPO7(s, t);
      if (which == 1) S_LPOGroesser7(s, t);
      if (which == 2) S_LPOStub(s, t);
      if (which == 3) S_LPOGroesserStub(s, t);
    });
    EXPECT_EQ(r.status, 4) << which;
    EXPECT_NE((r.out + r.err).find("VARSET_FOR_LPO not set"), std::string::npos) << r.out;
  }
}

}  // namespace
