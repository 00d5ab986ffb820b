#include "INF/ACGrundreduzibilitaet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <regex>
#include <string>

#include "INF/ACErkennung.h"
#include "INF/Constraints.h"
#include "INF/Matchhilfen.h"
#include "KORTREE/DSBaumKnoten.h"
#include "KORTREE/DSBaumOperationen.h"
#include "Kindprozess.h"

namespace {

using baum::F;

struct ACVerzichtbar : ::testing::Test {
  void SetUp() override {
    BaumUmgebung();
    PA_Paras.PermsubAC = 0;
    PA_Paras.PermsubACI = 0;
    SO_SymbolInfo[F].AC = 1;
  }
  void TearDown() override { SO_SymbolInfo[F].AC = 0; }
};

// f is AC, h is not. A pair equal modulo AC is redundant unless it is one of the AC laws
// of its root; pairs at an AC root come back renamed, the others untouched.
TEST_F(ACVerzichtbar, LawsStayEverythingElseEqualModuloACGoes) {
  struct Fall {
    const char *s, *t;
    int redundant;
    const char *sAfter, *tAfter;
  } cases[] = {
      {"f(x1,x2)", "f(x2,x1)", 0, "f(x1,x2)", "f(x2,x1)"},
      {"f(x5,x3)", "f(x3,x5)", 0, "f(x1,x2)", "f(x2,x1)"},  // commutativity once renamed
      {"f(f(x1,x2),x3)", "f(x1,f(x2,x3))", 0, "f(f(x1,x2),x3)", "f(x1,f(x2,x3))"},
      {"f(x4,f(x5,x6))", "f(f(x4,x5),x6)", 0, "f(x1,f(x2,x3))", "f(f(x1,x2),x3)"},
      {"f(x1,f(x2,x3))", "f(x2,f(x1,x3))", 0, "f(x1,f(x2,x3))", "f(x2,f(x1,x3))"},
      {"f(x1,f(x2,x3))", "f(x2,f(x3,x1))", 0, "f(x1,f(x2,x3))", "f(x2,f(x3,x1))"},
      {"f(x1,f(x2,x3))", "f(f(x3,x2),x1)", 1, "f(x1,f(x2,x3))", "f(f(x3,x2),x1)"},
      {"f(g(x7),x2)", "f(x2,g(x7))", 1, "f(g(x1),x2)", "f(x2,g(x1))"},
      {"f(a,b)", "f(b,a)", 1, "f(a,b)", "f(b,a)"},
      {"h(x3,f(x2,x1))", "h(x3,f(x1,x2))", 1, "h(x3,f(x2,x1))", "h(x3,f(x1,x2))"},
      {"h(x1,x2)", "h(x2,x1)", 0, "h(x1,x2)", "h(x2,x1)"},  // h is not AC
      {"f(x2,x1)", "f(x1,x3)", 0, "f(x2,x1)", "f(x1,x3)"},
      {"f(a,f(b,c))", "f(f(a,b),a)", 0, "f(a,f(b,c))", "f(f(a,b),a)"},
      {"x2", "x2", 1, "x2", "x2"},  // equal, and a variable is no AC root
      {"a", "b", 0, "a", "b"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.s) + " = " + c.t);
    TermzelleT *s = Term(c.s), *t = Term(c.t);
    EXPECT_EQ(GZ_ACVerzichtbar(s, t), c.redundant);
    EXPECT_EQ(T(s), c.sAfter);
    EXPECT_EQ(T(t), c.tAfter);
    EXPECT_EQ(EndenPruefen(s), "");
    EXPECT_EQ(EndenPruefen(t), "");
    TO_TermLoeschen(s);
    TO_TermLoeschen(t);
  }
}

// Before any ACC-active symbol the rewriting test has no laws and says no: a pair equal
// modulo AC prints the timing line and the single-"#" line, and is judged as usual.
TEST_F(ACVerzichtbar, PermutationTestsReportBothResultsBeforeAnyACCSymbol) {
  for (int which = 0; which < 2; which++) {
    const KindErgebnis r = ImKindprozess([&] {
      (which == 0 ? PA_Paras.PermsubAC : PA_Paras.PermsubACI) = 1;
      std::printf("%d|", GZ_ACVerzichtbar(Term("f(a,b)"), Term("f(b,a)")));
      std::printf("%d|", GZ_ACVerzichtbar(Term("f(a,b)"), Term("f(a,c)")));
      std::printf("%d", GZ_ACVerzichtbar(Term("f(x3,x1)"), Term("f(x1,x3)")));
    });
    ASSERT_EQ(r.status, 0) << r.err;
    const std::regex expected(
        "==> -?[0-9]+ -?[0-9]+    1 0\n"
        "# AC-Tests differ: old: True , new: False, input: f\\(a,b\\) = f\\(b,a\\)\n"
        "1\\|"
        "==> -?[0-9]+ -?[0-9]+    0 0\n"
        "0\\|"
        "==> -?[0-9]+ -?[0-9]+    1 0\n"
        "# AC-Tests differ: old: True , new: False, input: f\\(x3,x1\\) = f\\(x1,x3\\)\n"
        "0");
    EXPECT_TRUE(std::regex_match(r.out, expected)) << r.out;
  }
}

TEST_F(ACVerzichtbar, CleaningUpBetweenRunsIsHarmless) {
  const KindErgebnis r = ImKindprozess([] {
    GZ_SoftCleanup();
    GZ_SoftCleanup();
    std::printf("%d", GZ_ACVerzichtbar(Term("f(a,b)"), Term("f(b,a)")));
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "1");
}

}  // namespace

// ---- the fact tests ----

namespace {

using baum::A;
using baum::B;
using baum::G;
using baum::H;

struct ACBaum {
  SymbolT f;
  std::vector<ACBaum> args;
  bool operator==(const ACBaum &other) const = default;
};

std::string Text(const ACBaum &t) {
  std::string s = t.f < 0 ? "x" + std::to_string(-t.f) : IO_FktSymbName(t.f);
  if (t.args.empty()) return s;
  s += "(";
  for (size_t i = 0; i < t.args.size(); i++) s += (i ? "," : "") + Text(t.args[i]);
  return s + ")";
}

TermzelleT *Zellen(const ACBaum &t) {
  std::vector<SymbolT> symbols;
  std::function<void(const ACBaum &)> walk = [&](const ACBaum &u) {
    symbols.push_back(u.f);
    for (const ACBaum &a : u.args) walk(a);
  };
  walk(t);
  return to_TermAusSymbolen(symbols.data(), static_cast<int>(symbols.size()));
}

// The textbook path ordering, here on ground terms.
bool Lpo(const ACBaum &s, const ACBaum &t) {
  if (s.f < 0) return false;
  if (t.f < 0) return false;
  for (const ACBaum &a : s.args)
    if (a == t || Lpo(a, t)) return true;
  const auto aboveAll = [&] {
    for (const ACBaum &b : t.args)
      if (!Lpo(s, b)) return false;
    return true;
  };
  if (s.f != t.f) return PR_Praezedenz(s.f, t.f) == Groesser && aboveAll();
  for (size_t i = 0; i < s.args.size(); i++)
    if (!(s.args[i] == t.args[i])) return Lpo(s.args[i], t.args[i]) && aboveAll();
  return false;
}

// Reducible somewhere by f(f(x,y),z) -> f(x,f(y,z)), or by commutativity or
// f(x,f(y,z)) = f(y,f(x,z)) oriented by the ordering, for each f in acc.
bool Reduzibel(const ACBaum &u, const std::vector<SymbolT> &acc) {
  if (std::find(acc.begin(), acc.end(), u.f) != acc.end()) {
    const ACBaum &r = u.args[0], &s = u.args[1];
    if (r.f == u.f) return true;
    if (Lpo(u, ACBaum{u.f, {s, r}})) return true;
    if (s.f == u.f && Lpo(u, ACBaum{u.f, {s.args[0], ACBaum{u.f, {r, s.args[1]}}}})) return true;
  }
  for (const ACBaum &a : u.args)
    if (Reduzibel(a, acc)) return true;
  return false;
}

ACBaum Ersetzt(const ACBaum &t, const std::vector<ACBaum> &sigma) {
  if (t.f < 0) return sigma[static_cast<size_t>(-t.f - 1)];
  ACBaum r{t.f, {}};
  for (const ACBaum &a : t.args) r.args.push_back(Ersetzt(a, sigma));
  return r;
}

// The AC-irreducible ground terms over f, h, g, a, b up to depth 2.
std::vector<ACBaum> IrreduzibleGrundterme(const std::vector<SymbolT> &acc) {
  std::vector<ACBaum> terms = {{A, {}}, {B, {}}};
  for (int d = 1; d <= 2; d++) {
    std::vector<ACBaum> next = terms;
    for (const ACBaum &t : terms) next.push_back({G, {t}});
    if (d == 1)
      for (const ACBaum &s : terms)
        for (const ACBaum &t : terms) {
          next.push_back({baum::F, {s, t}});
          next.push_back({H, {s, t}});
        }
    terms = next;
  }
  std::vector<ACBaum> irreducible;
  for (const ACBaum &t : terms)
    if (!Reduzibel(t, acc) && std::find(irreducible.begin(), irreducible.end(), t) == irreducible.end())
      irreducible.push_back(t);
  return irreducible;
}

struct ACFakten : MatchUmgebung {
  std::vector<TermpaarT> facts;
  void SetUp() override {
    MatchUmgebung::SetUp();  // f/2 h/2 g/1 s/1 k/3 a b c, LPO f > g > h > s > k > a > b > c
    CO_InitAposteriori();
    PA_Paras.PermsubAC = PA_Paras.PermsubACI = 0;
    PA_Paras.FullPermLemmata = 0;
    PA_Paras.PermLemmata = PA_Paras.IdempotenzLemmata = PA_Paras.C_Lemma = 0;
    PA_Paras.doACG = 1;
    PA_Paras.acgRechts = PA_Paras.skRechts = 1;
    facts.reserve(32);
    MM_SoftCleanup();
    AC_lohntSich();
    PA_Paras.doACG = 0;
    AC_lohntSich();  // nothing is ACC-active yet: every test says no
    PA_Paras.doACG = 1;
  }
  void TearDown() override {
    MM_SoftCleanup();
    for (TermpaarT &p : facts) {
      TO_TermLoeschen(p.linkeSeite);
      TO_TermLoeschen(p.rechteSeite);
    }
    MatchUmgebung::TearDown();
  }
  void Fakt(const char *l, const char *r) {
    facts.push_back(TermpaarT{});
    TermpaarT &p = facts.back();
    p.linkeSeite = Term(l);
    p.rechteSeite = Term(r);
    BO_TermpaarNormieren(p.linkeSeite, p.rechteSeite, &p.tiefeLinks);
    p.geburtsTag = 1;
    p.todesTag = -1;
    p.IstPrimaer = 1;
    MM_untersuchen(&p);
  }
  // Associativity, commutativity and C' of a binary symbol, by name.
  void ACC(const std::string &f) {
    Fakt((f + "(" + f + "(x1,x2),x3)").c_str(), (f + "(x1," + f + "(x2,x3))").c_str());
    Fakt((f + "(x1,x2)").c_str(), (f + "(x2,x1)").c_str());
    Fakt((f + "(x1," + f + "(x2,x3))").c_str(), (f + "(x2," + f + "(x1,x3))").c_str());
  }
  std::pair<int, int> Tests(const char *l, const char *r) {
    TermzelleT *s = Term(l), *t = Term(r);
    const std::string before = T(s) + "=" + T(t);
    const std::pair<int, int> result{AC_TermeGrundreduzibel(s, t), AC_TermeStrengKonsistent(s, t)};
    EXPECT_EQ(T(s) + "=" + T(t), before);
    TO_TermLoeschen(s);
    TO_TermLoeschen(t);
    return result;
  }
};

TEST_F(ACFakten, GroundReducibilityAndStrongConsistency) {
  EXPECT_EQ(Tests("f(x1,f(x2,x1))", "h(x1,x2)"), std::make_pair(0, 0));  // nothing ACC-active
  ACC("f");
  EXPECT_EQ(MM_ACC_aktiviert(baum::F), 1);
  struct Fall {
    const char *l, *r;
    int gr, sk;
  } cases[] = {
      {"f(x1,f(x2,x1))", "h(x1,x2)", 0, 1},
      {"f(a,b)", "c", 1, 1},             // a > b: commutativity applies
      {"f(b,a)", "c", 0, 0},
      {"f(x1,x1)", "c", 0, 0},           // identical arguments: no strict constraint
      {"h(x1,x2)", "g(x1)", 0, 0},       // no ACC-active symbol in the pair
      {"f(g(x1),x1)", "c", 1, 1},        // g(x1) > x1 always: x1 >= g(x1) is impossible
      {"f(x1,g(x1))", "c", 0, 0},
      {"g(x2)", "f(x1,f(x2,x1))", 0, 1},  // the right side counts too
      {"f(f(x1,x2),x3)", "c", 0, 0},     // associativity is not among the constraints
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(std::string(c.l) + " = " + c.r);
    EXPECT_EQ(Tests(c.l, c.r), std::make_pair(c.gr, c.sk));
  }
  // Without the right sides only the left side's constraints are collected.
  PA_Paras.acgRechts = PA_Paras.skRechts = 0;
  EXPECT_EQ(Tests("g(x2)", "f(x1,f(x2,x1))"), std::make_pair(0, 0));
  EXPECT_EQ(Tests("f(a,b)", "c"), std::make_pair(1, 1));

  // As fact records.
  facts.push_back(TermpaarT{});
  facts.back().linkeSeite = Term("f(x1,f(x2,x1))");
  facts.back().rechteSeite = Term("h(x1,x2)");
  EXPECT_EQ(AC_FaktumGrundreduzibel(&facts.back()), 0);
  EXPECT_EQ(AC_FaktumStrengKonsistent(&facts.back()), 1);
}

// Under a partial precedence an instance may have unrelated arguments at every AC cell
// and still be irreducible: f(g(a),b) and f(g(b),a) with a, b and g unrelated, although
// no instance of f(g(x2),x1) = f(g(x1),x2) has both x1 >= g(x2) and x2 >= g(x1).
TEST_F(ACFakten, OnlyUnderAnOrderingTotalOnGroundTerms) {
  ACC("f");
  EXPECT_EQ(Tests("f(g(x2),x1)", "f(g(x1),x2)").first, 1);
  ASSERT_EQ(ORD_InitAposteriori("", "lpo:prec=f.h..s.k"), 1);
  EXPECT_EQ(PR_PraezedenzTotal, 0);
  EXPECT_EQ(Tests("f(g(x2),x1)", "f(g(x1),x2)"), std::make_pair(0, 0));
  ASSERT_EQ(ORD_InitAposteriori("", "empty"), 1);
  EXPECT_EQ(Tests("f(g(x2),x1)", "f(g(x1),x2)"), std::make_pair(0, 0));
  ASSERT_EQ(ORD_InitAposteriori("", "cons:prec=f.g.h.s.k.a.b.c"), 1);
  EXPECT_EQ(Tests("f(g(x2),x1)", "f(g(x1),x2)").first, 1);
}

TEST_F(ACFakten, SwitchedOffByTheOption) {
  PA_Paras.doACG = 0;
  ACC("f");
  EXPECT_EQ(Tests("f(a,b)", "c"), std::make_pair(0, 0));
  TermzelleT *t = Term("f(a,b)");
  EXPECT_EQ(AC_Reduzibel(t), 0);
  TO_TermLoeschen(t);
}

// Against brute force over the AC-irreducible ground instances: a fact called ground
// reducible has no instance irreducible in both sides, a strongly consistent one no
// instance with s' > r at every collected cell; for ground terms the reducibility test
// is exactly reducibility at a position of the term.
void GegenBruteForce(const std::vector<SymbolT> &acc, unsigned seed) {
  std::mt19937 rng(seed);
  const auto zahl = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::function<ACBaum(int)> term = [&](int depth) -> ACBaum {
    if (depth == 0 || zahl(0, 9) < 3) {
      const int r = zahl(0, 3);
      return r < 2 ? ACBaum{static_cast<SymbolT>(A + r), {}} : ACBaum{static_cast<SymbolT>(1 - r), {}};
    }
    static const SymbolT inner[] = {baum::F, H, G};
    const SymbolT f = inner[zahl(0, 2)];
    ACBaum t{f, {}};
    for (int i = 0; i < SO_Stelligkeit(f); i++) t.args.push_back(term(depth - 1));
    return t;
  };
  const std::vector<ACBaum> ground = IrreduzibleGrundterme(acc);
  ASSERT_GT(ground.size(), 4u);
  int reducible = 0, consistent = 0;
  for (int round = 0; round < 600; round++) {
    const ACBaum l = term(3), r = term(2);
    TermzelleT *lc = Zellen(l), *rc = Zellen(r);
    const int gr = AC_TermeGrundreduzibel(lc, rc), sk = AC_TermeStrengKonsistent(lc, rc);
    const int red = AC_Reduzibel(lc);
    TO_TermLoeschen(lc);
    TO_TermLoeschen(rc);
    SCOPED_TRACE(Text(l) + " = " + Text(r));
    reducible += gr;
    consistent += sk;
    for (const ACBaum &x1 : ground)
      for (const ACBaum &x2 : ground) {
        const ACBaum li = Ersetzt(l, {x1, x2}), ri = Ersetzt(r, {x1, x2});
        if (gr) {
          ASSERT_TRUE(Reduzibel(li, acc) || Reduzibel(ri, acc)) << Text(li) << " = " << Text(ri);
        }
        if (red) {
          ASSERT_TRUE(Reduzibel(li, acc)) << Text(li);
        }
        if (sk) {
          // some collected cell with r >= s'
          bool some = false;
          std::function<void(const ACBaum &, const ACBaum &)> walk = [&](const ACBaum &orig,
                                                                          const ACBaum &inst) {
            if (std::find(acc.begin(), acc.end(), orig.f) != acc.end()) {
              const ACBaum &r0 = orig.args[0];
              const ACBaum &s0 = orig.args[1].f == orig.f ? orig.args[1].args[0] : orig.args[1];
              const ACBaum &ri0 = inst.args[0];
              const ACBaum &si0 = orig.args[1].f == orig.f ? inst.args[1].args[0] : inst.args[1];
              if (!(r0 == s0) && !Lpo(si0, ri0)) some = true;
            }
            for (size_t i = 0; i < orig.args.size(); i++) walk(orig.args[i], inst.args[i]);
          };
          walk(l, li);
          walk(r, ri);
          ASSERT_TRUE(some) << Text(li) << " = " << Text(ri);
        }
      }
    // Ground terms: exactly reducibility at a position of the term.
    const ACBaum g = Ersetzt(l, {ground[static_cast<size_t>(zahl(0, static_cast<int>(ground.size()) - 1))],
                                 ground[static_cast<size_t>(zahl(0, static_cast<int>(ground.size()) - 1))]});
    TermzelleT *gc = Zellen(g);
    EXPECT_EQ(AC_Reduzibel(gc), Reduzibel(g, acc) ? 1 : 0) << Text(g);
    TO_TermLoeschen(gc);
  }
  EXPECT_GT(reducible, 10);
  EXPECT_GT(consistent, 10);
}

TEST_F(ACFakten, AgreeWithBruteForceForOneACSymbol) {
  ACC("f");
  GegenBruteForce({baum::F}, 11);
}

TEST_F(ACFakten, AgreeWithBruteForceForTwoACSymbols) {
  ACC("f");
  ACC("h");
  GegenBruteForce({baum::F, H}, 12);
}

// The rewriting test works on private copies of the laws in trees of its own, under
// the ground-total ordering, and leaves the active trees and the ordering as they were;
// between runs the copies go back to their pools.
TEST_F(ACFakten, PermutationTestsRewriteWithPrivateCopiesOfTheLaws) {
  const KindErgebnis r = ImKindprozess([this] {
    PA_Paras.PermsubACI = 1;
    SO_SymbolInfo[baum::F].AC = 1;
    std::vector<TermpaarT *> warm;
    for (int i = 0; i < 50; i++) warm.push_back(TP_TermpaarHolen());
    for (TermpaarT *p : warm) TP_TermpaarZurueckgeben(p);
    const size_t pairs = FreilistenLaenge(TP_FreispeicherManager);
    ACC("f");
    Fakt("f(x1,x1)", "x1");
    Fakt("f(x1,f(x1,x2))", "f(x1,x2)");
    std::printf("copies %d\n", static_cast<int>(pairs - FreilistenLaenge(TP_FreispeicherManager)));
    const auto ordering = ORD_Vergleichsfkt;
    const InnererKnotenT *rules = RE_Regelbaum.Wurzel;
    std::printf("%d|", GZ_ACVerzichtbar(Term("f(b,f(a,c))"), Term("f(f(c,b),a)")));
    std::printf("%d|", GZ_ACVerzichtbar(Term("f(a,f(b,a))"), Term("f(b,a)")));
    std::printf("%d\n", GZ_ACVerzichtbar(Term("f(a,b)"), Term("f(a,c)")));
    std::printf("restored %d %d\n", ORD_Vergleichsfkt == ordering, RE_Regelbaum.Wurzel == rules);
    GZ_SoftCleanup();
    std::printf("returned %d\n", FreilistenLaenge(TP_FreispeicherManager) == pairs);
    // a second run announces and copies again
    MM_SoftCleanup();
    ACC("f");
    GZ_SoftCleanup();
    std::printf("again %d\n", FreilistenLaenge(TP_FreispeicherManager) == pairs);
  });
  ASSERT_EQ(r.status, 0) << r.err;
  const std::regex expected(
      "### ACC aktiviert fuer f\n"
      "### ACCII aktiviert fuer f\n"
      "copies 5\n"
      "==> -?[0-9]+ -?[0-9]+    1 1\n1\\|"
      "==> -?[0-9]+ -?[0-9]+    0 1\n"
      "#### AC-Tests differ: old: False, new: True , input: f\\(a,f\\(b,a\\)\\) = f\\(b,a\\)\n1\\|"
      "==> -?[0-9]+ -?[0-9]+    0 0\n0\n"
      "restored 1 1\n"
      "returned 1\n"
      "### ACC aktiviert fuer f\n"
      "again 1\n");
  EXPECT_TRUE(std::regex_match(r.out, expected)) << r.out;
}

}  // namespace
