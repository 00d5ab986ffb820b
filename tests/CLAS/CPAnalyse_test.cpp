#include "CLAS/CPAnalyse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CLAS/Heuristiken.h"
#include "CLAS/Klassenhilfen.h"
#include "INF/RegelOperationen.h"
#include "INF/Unifikation2.h"

namespace {

// The related pairs (b, c) of RelationSetzen over one term, 1-based variable numbers.
std::vector<std::pair<int, int>> Relation(const char *term, int n) {
  std::vector<unsigned char> R(n * n, 0);
  UTermT t = Term(term);
  RelationSetzen(R.data(), n, t);
  TO_TermLoeschen(t);
  std::vector<std::pair<int, int>> pairs;
  for (int b = 0; b < n; b++)
    for (int c = 0; c < n; c++)
      if (R[b * n + c]) pairs.push_back({b + 1, c + 1});
  return pairs;
}

// f is AC.
TEST(CPAnalyse, RelationSetzen) {
  KlasAufsetzen();
  SO_SymbolInfo[0].AC = 1;
  using V = std::vector<std::pair<int, int>>;
  const struct {
    const char *t;
    V expected;
  } cases[] = {
      {"f(x1, x2)", {{1, 2}}},
      {"f(x1, f(x2, x3))", {{1, 2}, {2, 3}}},
      // a non-variable argument does not break the chain of variables
      {"f(x1, f(a, x3))", {{1, 3}}},
      {"f(x1, f(g(x2), x3))", {{1, 3}}},
      // a repeated variable relates nothing to itself
      {"f(x2, f(x2, x1))", {{2, 1}}},
      {"f(x2, f(x1, x2))", {{1, 2}, {2, 1}}},
      // a first argument rooted by f is a nest of its own
      {"f(f(x1, x2), x3)", {{1, 2}}},
      // nests inside other arguments
      {"g(f(x3, x1))", {{3, 1}}},
      {"f(x1, f(k(f(x2, x3), x4), x4))", {{1, 4}, {2, 3}}},
      // k is no AC symbol
      {"k(x1, x2)", {}},
      {"f(a, b)", {}},
  };
  for (const auto &c : cases) EXPECT_EQ(Relation(c.t, 4), c.expected) << c.t;
  // indices beyond n are not recorded
  EXPECT_EQ(Relation("f(x1, f(x2, x3))", 2), (V{{1, 2}}));
}

TEST(CPAnalyse, InitPrintsTheVariant) {
  for (int v : {17, 0, -4}) {
    KindErgebnis r = ImKindprozess([v] { CPA_CPInit(v); });
    EXPECT_EQ(r.out, "  Spielwiese fuer CPs: Variante " + std::to_string(v) + " initialisiert.\n");
    r = ImKindprozess([v] { CPA_CGInit(v); });
    EXPECT_EQ(r.out, "  Spielwiese fuer CGs: Variante " + std::to_string(v) + " initialisiert.\n");
  }
}

// Runs the patch heuristic of variant v on one pair in a child; its output and status.
KindErgebnis Patch(int v, const char *l, const char *r, bool ac = false, const char *cp = "") {
  return ImKindprozess([=] {
    KlasAufsetzen(false, cp);
    if (ac) SO_SymbolInfo[0].AC = 1;
    CPA_CPInit(v);
    std::fflush(stdout);
    std::printf("|");
    Paar p(l, r);
    std::printf("%lld", static_cast<long long>(CPA_CPPatch(p.t())));
  });
}

std::string Gewicht(const KindErgebnis &r) { return r.out.substr(r.out.find('|') + 1); }

TEST(CPAnalyse, CPPatchVariants) {
  const struct {
    int variant;
    const char *l, *r;
    bool ac;
    const char *cp;
    long long weight;
  } cases[] = {
      // 17: mixweight * 100, plus the share of variables on a cycle
      {17, "g(a)", "a", false, "", 1100},
      {17, "f(x1, x2)", "f(x2, x1)", false, "", 4800},
      // f AC: x1 -> x2 in the left nest, x2 -> x1 in the right: both on a cycle, 2 * 99 / 2
      {17, "f(x1, x2)", "f(x2, x1)", true, "", 4800 + 99},
      // x1 -> x2 -> x3 without a cycle
      {17, "f(x1, f(x2, x3))", "g(x3)", true, "", (7 + 5 * 8) * 100},
      // x1 -> x2 -> x3 -> x1 -> x4: three of four variables on a cycle, incomparable sides
      {17, "f(x1, f(x2, x3))", "f(x3, f(x1, x4))", true, "", (10 + 10 * 11) * 100 + 3 * 99 / 4},
      // one variable: mixweight alone
      {17, "f(x1, x1)", "x1", true, "", (4 + 3 * 5) * 100},
      // 18: three per variable plus both weights
      {18, "f(x5, x2)", "g(x5)", false, "", 6 + 3 + 2},
      {18, "a", "b", false, "VAR=4:a=3", 3 + 1},
      // 19: the greater side times 1.333333, truncated
      {19, "g(a)", "a", false, "", 3},              // 2 * 1.333333 + 1 = 3.67
      {19, "a", "g(a)", false, "", 3},
      {19, "f(x1, x2)", "f(x2, x1)", false, "", 7},  // 3 * 1.333333 twice = 7.999998
      {19, "g(a)", "a", false, "g=2", 4},           // 3 * 1.333333 + 1 = 4.999999
      {19, "a", "a", false, "a=3", 7},              // 3 * 1.333333 twice = 7.999998
      // 20: gtweight, plus three per variable beyond four
      {20, "m(x1, x2, x3)", "g(x4)", false, "", 6},
      {20, "m(x1, x2, k(x3, x4))", "g(x5)", false, "", 6 + 2 + 15},
      // 30: the greater side, halved under a binary root
      {30, "f(x1, a)", "x1", false, "", 1},
      {30, "x1", "f(x1, g(a))", false, "", 2},
      {30, "g(f(x1, a))", "x1", false, "", 4},
      {30, "m(x1, x2, a)", "x1", false, "", 4},
      {30, "f(x1, x2)", "f(x2, x1)", false, "", 6},
  };
  for (const auto &c : cases) {
    const KindErgebnis r = Patch(c.variant, c.l, c.r, c.ac, c.cp);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(Gewicht(r), std::to_string(c.weight))
        << "variant " << c.variant << ": " << c.l << " = " << c.r << (c.ac ? " AC" : "") << " " << c.cp;
  }
}

TEST(CPAnalyse, UnknownVariants) {
  for (int v : {0, 1, 22, 31}) {
    const KindErgebnis r = Patch(v, "a", "b");
    EXPECT_EQ(r.status, 4) << v;
    EXPECT_TRUE(EndetMit(r.out, Fehlermeldung("Nicht implementiert!"))) << r.out;
  }
  for (int v : {0, 2}) {
    const KindErgebnis r = ImKindprozess([v] {
      KlasAufsetzen();
      CPA_CGInit(v);
      Paar p("a", "b", 0);
      CPA_CGPatch(p.t());
    });
    EXPECT_EQ(r.status, 4) << v;
    EXPECT_TRUE(EndetMit(r.out, Fehlermeldung("Nicht implementiert!"))) << r.out;
  }
}

// Variant 1 for critical goals: 0 for unifiable sides as handed over, else addweight
// of the unwrapped sides; the unifier is left empty.
TEST(CPAnalyse, CGPatch) {
  const KindErgebnis r = ImKindprozess([] {
    KlasAufsetzen(true, "", "DEF=2");
    U2_VariablenfelderAnpassen(-8);
    CPA_CGInit(1);
    Paar u("f(x1, a)", "f(b, x2)", 0);
    Paar w("eq(g(a), b)", "false", 0);
    std::printf("|%lld %lld %d", static_cast<long long>(CPA_CGPatch(u.t())),
                static_cast<long long>(CPA_CGPatch(w.t())), U2_AnzBindungen);
  });
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out.substr(r.out.find('|') + 1), "0 6 0");
}

// 21: gtweight plus the generation of a pair of the facts i and j; a fact that does
// not exist counts as none.
TEST(CPAnalyse, Variante21WithoutFacts) {
  const KindErgebnis r = ImKindprozess([] {
    KlasAufsetzen();
    CPA_CPInit(21);
    Paar p("g(a)", "a", 1, 0, 0), q("g(a)", "a", 1, 3, 7);
    std::printf("|%lld %lld", static_cast<long long>(CPA_CPPatch(p.t())),
                static_cast<long long>(CPA_CPPatch(q.t())));
  });
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out.substr(r.out.find('|') + 1), "4 4");
}

// ---- with the facts ----

// Facts born at 3 and 4 (generations 2 and 5) of a run whose facts start at 3.
TEST(CPAnalyseZusammen, Variante21) {
  const KindErgebnis r = ImKindprozess([] {
    KlasAufsetzen();
    CPA_CPInit(21);
    static TermpaarT records[4] = {};
    static TermpaarT *xs[4] = {&records[0], &records[1], &records[2], &records[3]};
    for (int k = 0; k < 4; k++) {
      records[k].geburtsTag = k + 1;
      records[k].Generation = k == 2 ? 2 : 5;
      records[k].Nummer = k + 1;
      records[k].lebendig = 1;
      records[k].todesTag = -1;
      records[k].IstPrimaer = 1;
    }
    Activa.xs = xs;
    Activa.capacity = 4;
    Activa.count = 4;
    Activa.firstIndex = 2;
    Paar p("g(a)", "a", 1, 3, 4), q("g(a)", "a", 1, 3, 0), old("g(a)", "a", 1, 2, 0);
    std::printf("|%lld %lld %lld", static_cast<long long>(CPA_CPPatch(p.t())),
                static_cast<long long>(CPA_CPPatch(q.t())), static_cast<long long>(CPA_CPPatch(old.t())));
  });
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  // (5 + 1) * (2 + 1) * (2 + 1) + 1 = 55; 2 + 2; a fact of an earlier run counts as none
  EXPECT_EQ(r.out.substr(r.out.find('|') + 1), "57 6 4");
}

}  // namespace
