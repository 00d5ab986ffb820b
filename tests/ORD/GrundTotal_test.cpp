/*
 * Tests the ground-total orderings ZGO_LPO and ZGO_KBOVergleich and their greater tests. These
 * orderings treat variables as constants, with x1 > x2 > ..., all of them below every function
 * symbol. RefLpo and RefKbo restate both orderings on trees; a fixed table and random terms under
 * random total precedences and weights are compared with them, ground pairs are also compared with
 * the ordinary LPO and KBO, and the greater results are checked for transitivity. The remaining
 * tests check that extra constants or a partial precedence end the run with status 4, and that
 * very deep terms are handled.
 */
#include "ORD/GrundTotal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kindprozess.h"
#include "ORD/KBO.h"
#include "ORD/LPO.h"
#include "ORD/Ordnungshilfen.h"

namespace {

// ---- textbook references on trees, variables read as constants x1 > x2 > ... ----

bool IstVar(const BaumT &t) { return t.f < 0; }

// Variables compare only with variables, and the lower number wins, since x1 is -1 and x2 is -2;
// any function term beats any variable. Otherwise s wins if one of its arguments equals or beats
// t, or if it beats every argument of t and either its root is greater in the precedence or the
// roots are equal and its first differing argument is greater.
bool RefLpo(const BaumT &s, const BaumT &t) {
  if (IstVar(s)) return IstVar(t) && t.f < s.f;
  if (IstVar(t)) return true;
  for (const BaumT &a : s.args)
    if (a == t || RefLpo(a, t)) return true;
  auto alleKleiner = [&] {
    for (const BaumT &b : t.args)
      if (!RefLpo(s, b)) return false;
    return true;
  };
  if (s.f != t.f) return PR_Praezedenz(s.f, t.f) == Groesser && alleKleiner();
  for (size_t i = 0; i < s.args.size(); i++)
    if (!(s.args[i] == t.args[i])) return RefLpo(s.args[i], t.args[i]) && alleKleiner();
  return false;
}

// The weight is the sum of the table entries of all symbols; every variable takes the entry at
// index -1, so all variables weigh the same.
int64_t RefGewicht(const BaumT &t) {
  int64_t w = t.f < 0 ? Sg_KBO_Tafel[-1] : Sg_KBO_Tafel[t.f];
  for (const BaumT &a : t.args) w += RefGewicht(a);
  return w;
}

// The heavier term wins. At equal weight the precedence of the roots decides, and with equal roots
// the first differing argument decides.
bool RefKbo(const BaumT &s, const BaumT &t) {
  if (IstVar(s)) return IstVar(t) && t.f < s.f;
  if (IstVar(t)) return true;
  const int64_t ws = RefGewicht(s), wt = RefGewicht(t);
  if (ws != wt) return ws > wt;
  if (s.f != t.f) return PR_Praezedenz(s.f, t.f) == Groesser;
  for (size_t i = 0; i < s.args.size(); i++)
    if (!(s.args[i] == t.args[i])) return RefKbo(s.args[i], t.args[i]);
  return false;
}

// Builds both terms, compares them and frees them again, so the table rows leave no cells behind.
VergleichT Vergleich(VergleichT (*f)(const TermzelleT *, const TermzelleT *), const char *s,
                     const char *t) {
  TermzelleT *a = Term(s), *b = Term(t);
  const VergleichT v = f(a, b);
  TO_TermLoeschen(a);
  TO_TermLoeschen(b);
  return v;
}

// Both texts give the total precedence f > k > m > g > h > a > b > c, and the KBO text also gives
// every symbol weight 1.
const char *const LPO_TOTAL = "  LPO\n  f > k > m > g > h > a > b > c\n";
const char *const KBO_TOTAL =
    "  KBO\n  f = 1, k = 1, m = 1, g = 1, h = 1, a = 1, b = 1, c = 1\n  f > k > m > g > h > a > b > c\n";

TEST(GrundTotal, Table) {
  struct Fall {
    const char *s, *t;
    VergleichT lpo, kbo;
  } cases[] = {
      {"x1", "x2", Groesser, Groesser},
      {"x2", "x1", Kleiner, Kleiner},
      {"x1", "x1", Gleich, Gleich},
      {"a", "x1", Groesser, Groesser},
      {"c", "x1", Groesser, Groesser},
      {"x3", "g(x4)", Kleiner, Kleiner},
      {"g(x1)", "g(x2)", Groesser, Groesser},
      {"g(x2)", "g(x1)", Kleiner, Kleiner},
      {"f(x1, x2)", "f(x2, x1)", Groesser, Groesser},
      // the path ordering puts f above the heavier g-term; the weights decide for KBO
      {"f(x1, x1)", "g(g(g(x2)))", Groesser, Kleiner},
      {"f(x1, x1)", "h(h(x2))", Groesser, Groesser},
      {"f(x2, x1)", "f(x1, x2)", Kleiner, Kleiner},
      {"g(x1)", "a", Groesser, Groesser},
  };
  OrdAufsetzen(LPO_TOTAL);
  ORD_InitAposteriori("", "");
  for (const Fall &c : cases) {
    EXPECT_EQ(Vergleich(ZGO_LPO, c.s, c.t), c.lpo) << c.s << " vs " << c.t;
    TermzelleT *a = Term(c.s), *b = Term(c.t);
    // The greater test must return 1 exactly where the comparison gives Groesser.
    EXPECT_EQ(ZGO_LPOGroesser(a, b), c.lpo == Groesser ? 1 : 0) << c.s << " vs " << c.t;
    TO_TermLoeschen(a);
    TO_TermLoeschen(b);
  }
  OrdAufsetzen(KBO_TOTAL);
  ORD_InitAposteriori("", "");
  for (const Fall &c : cases) {
    EXPECT_EQ(Vergleich(ZGO_KBOVergleich, c.s, c.t), c.kbo) << c.s << " vs " << c.t;
    TermzelleT *a = Term(c.s), *b = Term(c.t);
    EXPECT_EQ(ZGO_KBOGroesser(a, b), c.kbo == Groesser ? 1 : 0) << c.s << " vs " << c.t;
    TO_TermLoeschen(a);
    TO_TermLoeschen(b);
  }
}

// Against the references over random terms with variables, random total precedences
// and weights; on ground terms also against the real orderings; and every pair is
// ordered one way exactly, transitively.
TEST(GrundTotal, AgreesWithReferencesAndIsTotal) {
  ZufallsTerme z(777123);
  z.variables = 4;
  for (int round = 0; round < 16; round++) {
    const bool kbo = round % 2 == 1;
    OrdAufsetzen(LPO_TOTAL);
    // In the KBO rounds, weights are drawn for a, g and f (f may weigh 0), with DEF and VAR set to
    // 1; both kinds draw a random total precedence.
    std::string ord = (kbo ? "kbo:DEF=1:VAR=1:a=" + std::to_string(z.Zahl(1, 3)) +
                                 ":g=" + std::to_string(z.Zahl(1, 2)) + ":f=" + std::to_string(z.Zahl(0, 2)) + ":"
                           : std::string("lpo:")) +
                      "prec=" + z.TotalePraezedenz();
    SCOPED_TRACE(ord);
    ORD_InitAposteriori("", ord.c_str());
    ASSERT_EQ(PR_PraezedenzTotal, 1);
    auto vergleich = kbo ? ZGO_KBOVergleich : ZGO_LPO;
    auto groesser = kbo ? ZGO_KBOGroesser : ZGO_LPOGroesser;
    auto ref = kbo ? RefKbo : RefLpo;
    TermStichprobe sample;
    for (int i = 0; i < 60; i++) sample.Neu(z.Term());
    const size_t n = sample.baeume.size();
    std::vector<std::vector<int>> gt(n, std::vector<int>(n));
    for (size_t i = 0; i < n; i++)
      for (size_t j = 0; j < n; j++) {
        const BaumT &s = sample.baeume[i], &t = sample.baeume[j];
        TermzelleT *a = sample.zellen[i], *b = sample.zellen[j];
        gt[i][j] = groesser(a, b);
        ASSERT_EQ(gt[i][j], ref(s, t) ? 1 : 0) << Text(s) << " > " << Text(t);
        const VergleichT v = vergleich(a, b);
        // Identical trees must give Gleich, and all others must follow the reference; since both
        // (i, j) and (j, i) are checked, every distinct pair is ordered one way exactly.
        ASSERT_EQ(v, s == t ? Gleich : ref(s, t) ? Groesser : Kleiner) << Text(s) << " vs " << Text(t);
        std::vector<SymbolT> vars;
        Variablen(s, vars);
        Variablen(t, vars);
        // On ground terms the total ordering must coincide with the ordinary KBO or LPO.
        if (vars.empty()) {
          const VergleichT real = kbo ? KB_KBOVergleich(a, b) : S_LPO5(a, b);
          ASSERT_EQ(v, real) << Text(s) << " vs " << Text(t);
        }
      }
    // Transitivity over all triples of the greater matrix: i > j and j > k must give i > k.
    for (size_t i = 0; i < n; i++)
      for (size_t j = 0; j < n; j++)
        if (gt[i][j])
          for (size_t k = 0; k < n; k++)
            if (gt[j][k]) {
              ASSERT_TRUE(gt[i][k]);
            }
  }
}

TEST(GrundTotal, ExtraConstantsAndPartialPrecedencesEndTheRun) {
  struct Fall {
    bool kbo;
    int entry;  // 0 comparison, 1 greater test
    const char *text;
  } cases[] = {
      {false, 0, "ZGO_LPO called with terms containing extra-constants!"},
      {false, 1, "ZGO_LPOGroesser called with terms containing extra-constants!"},
      {true, 0, "ZGO_KBOVergleich called with terms containing extra-constants!"},
      {true, 1, "ZGO_KBOGroesser called with terms containing extra-constants!"},
  };
  for (const Fall &c : cases) {
    // in the right term, behind an ordinary left one
    const KindErgebnis r = ImKindprozess([&] {
      OrdAufsetzen(c.kbo ? KBO_TOTAL : LPO_TOTAL);
      ORD_InitAposteriori("", "");
      TermzelleT *s = Term("f(a, b)");
      const SymbolT fresh = static_cast<SymbolT>(SO_LetzteFVar + 1);
      TermzelleT *t = to_TermAusSymbolen(&fresh, 1);
      if (c.kbo)
        c.entry == 0 ? (void)ZGO_KBOVergleich(s, t) : (void)ZGO_KBOGroesser(s, t);
      else
        c.entry == 0 ? (void)ZGO_LPO(s, t) : (void)ZGO_LPOGroesser(s, t);
    });
    // Each of the four entries must end the child with status 4 and name itself in the message.
    EXPECT_EQ(r.status, 4) << c.text;
    EXPECT_NE(r.out.find(c.text), std::string::npos) << r.out;
  }
  for (bool kbo : {false, true}) {
    const KindErgebnis r = ImKindprozess([&] {
      OrdAufsetzen(kbo ? "  KBO\n  f = 1, k = 1, m = 1, g = 1, h = 1, a = 1, b = 1, c = 1\n  f > g\n"
                       : "  LPO\n  f > g\n");
      ORD_InitAposteriori("", "");
      // a and b are unrelated and weigh the same
      if (kbo)
        Vergleich(ZGO_KBOVergleich, "a", "b");
      else
        Vergleich(ZGO_LPO, "a", "b");
    });
    const char *text = kbo ? "ZGO_KBOVergleich should be total!" : "ZGO_LPO should be total!";
    EXPECT_EQ(r.status, 4) << text;
    EXPECT_NE(r.out.find(text), std::string::npos) << r.out;
  }
}

// The greater test of the ground KBO walks down the first differing argument pair
// without recursion.
TEST(GrundTotal, DeepTerms) {
  // Both terms are 20000 g's over a variable, so their weights are equal and their roots agree all
  // the way down; only x1 > x2 at the bottom decides, which makes a greater than b and not the
  // other way round.
  OrdAufsetzen(KBO_TOTAL);
  ORD_InitAposteriori("", "");
  std::vector<SymbolT> s, t;
  for (int i = 0; i < 20000; i++) {
    s.push_back(SymbolZuName("g"));
    t.push_back(SymbolZuName("g"));
  }
  s.push_back(-1);
  t.push_back(-2);
  TermzelleT *a = TiefeTermzellen(s), *b = TiefeTermzellen(t);
  EXPECT_EQ(ZGO_KBOGroesser(a, b), 1);
  EXPECT_EQ(ZGO_KBOGroesser(b, a), 0);
  TO_TermLoeschen(a);
  TO_TermLoeschen(b);
}

}  // namespace
