#include "CLAS/ClasFunktionen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CLAS/Klassenhilfen.h"
#include "INF/RegelOperationen.h"

namespace {

// k is the multiplication, f the addition.
void PolySymbole() {
  Mal = 1;
  Plus = 0;
}

TEST(ClasFunktionen, Phi) {
  KlasAufsetzen(true, "f=5:VAR=2", "DEF=3");
  const struct {
    const char *t;
    int64_t cp, cg, kbo;
  } cases[] = {
      {"x1", 2, 1, 1},
      {"a", 1, 3, 1},
      {"#2", 2, 1, 1},
      {"f(x1, a)", 8, 7, 3},
      {"f(f(x1, x2), #1)", 5 + 5 + 2 + 2 + 2, 3 + 3 + 1 + 1 + 1, 5},
      {"eq(a, g(x3))", 1 + 1 + 1 + 2, 3 + 3 + 3 + 1, 4},
  };
  for (const auto &c : cases) {
    UTermT t = Term(c.t);
    EXPECT_EQ(CF_Phi(t, 1), c.cp) << c.t;
    EXPECT_EQ(CF_Phi(t, 0), c.cg) << c.t;
    EXPECT_EQ(CF_Phi_KBO(t), c.kbo) << c.t;
    TO_TermLoeschen(t);
  }
  // a subterm is weighed alone
  UTermT t = Term("f(g(a), b)");
  EXPECT_EQ(CF_Phi(t->Nachf, 1), 2);
  TO_TermLoeschen(t);
}

TEST(ClasFunktionen, GolemGewicht) {
  KlasAufsetzen(false, "DEF=2:VAR=5", "DEF=3");
  const struct {
    const char *t;
    int64_t cp, cg;
  } cases[] = {
      // f and a are in equations, g, h, k, m, b, c are not
      {"f(x1, a)", 9, 7},
      {"g(f(x1, a))", 2, 3},
      {"f(h(k(x1, x2)), x1)", 2 + 2 + 5, 3 + 3 + 1},
      {"#1", 5, 1},
      {"b", 2, 3},
  };
  for (const auto &c : cases) {
    UTermT t = Term(c.t);
    EXPECT_EQ(CF_GolemGewicht(t, 1), c.cp) << c.t;
    EXPECT_EQ(CF_GolemGewicht(t, 0), c.cg) << c.t;
    TO_TermLoeschen(t);
  }
}

TEST(ClasFunktionen, AnzahlVariablenRenumbersInPlace) {
  KlasAufsetzen();
  const struct {
    const char *s, *t;
    int n;
    const char *s2, *t2;
  } cases[] = {
      {"f(x5, x3)", "g(x5)", 2, "f(x1, x2)", "g(x1)"},
      {"a", "b", 0, "a", "b"},
      {"x7", "k(x2, x7)", 2, "x1", "k(x2, x1)"},
      {"m(x4, x3, x2)", "m(x1, x2, x3)", 4, "m(x1, x2, x3)", "m(x4, x3, x2)"},
  };
  for (const auto &c : cases) {
    UTermT s = Term(c.s), t = Term(c.t), s2 = Term(c.s2), t2 = Term(c.t2);
    EXPECT_EQ(CF_AnzahlVariablen(s, t), c.n) << c.s << " = " << c.t;
    EXPECT_TRUE(TO_TermeGleich(s, s2)) << c.s;
    EXPECT_TRUE(TO_TermeGleich(t, t2)) << c.t;
    for (UTermT x : {s, t, s2, t2}) TO_TermLoeschen(x);
  }
}

TEST(ClasFunktionen, Monomgrad) {
  KlasAufsetzen();
  PolySymbole();
  const struct {
    const char *t;
    int d;
  } cases[] = {
      {"x1", 1},
      {"a", 1},
      {"#1", 1},
      {"k(x1, x2)", 2},
      {"k(x1, x1)", 2},
      {"k(k(x1, x2), x3)", 3},
      {"k(k(x1, x2), k(x3, x4))", 4},
      // another symbol below the product: degree 1
      {"k(x1, a)", 1},
      {"k(k(x1, x2), g(x3))", 1},
      {"k(x1, #1)", 1},
      // other roots: the largest degree of an argument
      {"g(k(x1, x2))", 2},
      {"f(k(x1, x2), k(k(x1, x2), x3))", 3},
      {"m(a, b, c)", 1},
      {"f(x1, g(k(k(k(x1, x1), x1), x1)))", 4},
  };
  for (const auto &c : cases) {
    UTermT t = Term(c.t);
    EXPECT_EQ(Monomgrad(t), c.d) << c.t;
    TO_TermLoeschen(t);
  }
}

// A side with P Plus cells and a monomial of degree D, in the one variable x1.
std::string Polynom(int P, int D) {
  std::string monomial = "x1";
  for (int k = 1; k < D; k++) monomial = "k(" + monomial + ", x1)";
  std::string t = monomial;
  for (int k = 0; k < P; k++) t = "f(x1, " + t + ")";
  return t;
}

// A side with v distinct variables and neither Plus nor Mal.
std::string Variablen(int v) {
  std::string t;
  int next = 1;
  auto leaf = [&] { return next <= v ? "x" + std::to_string(next++) : std::string("a"); };
  std::function<std::string(int)> build = [&](int left) -> std::string {
    if (left <= 3) {
      std::string a = leaf(), b = leaf(), c = leaf();
      return "m(" + a + ", " + b + ", " + c + ")";
    }
    std::string a = leaf(), b = leaf();
    return "m(" + a + ", " + b + ", " + build(left - 2) + ")";
  };
  return build(v);
}

int ZuGross(int (*test)(TermzelleT *, TermzelleT *), const std::string &s, const std::string &t) {
  UTermT l = Term(s), r = Term(t);
  const int result = test(l, r);
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
  return result;
}

// Rows P = 2 .. 6, columns D = 3 .. 6; then variable counts 4 .. 7.
TEST(ClasFunktionen, PolyZuGrossBoundaries) {
  KlasAufsetzen();
  PolySymbole();
  const char *const poly[] = {"0011", "0111", "0111", "1111", "1111"};
  const char *const poly2[] = {"0001", "0001", "0011", "0011", "1111"};
  for (int P = 2; P <= 6; P++)
    for (int D = 3; D <= 6; D++) {
      const std::string s = Polynom(P, D), small = Polynom(0, 1);
      SCOPED_TRACE("P " + std::to_string(P) + " D " + std::to_string(D) + ": " + s);
      // the larger count and degree decide, on either side
      EXPECT_EQ(ZuGross(CF_PolyZuGross, s, small), poly[P - 2][D - 3] - '0');
      EXPECT_EQ(ZuGross(CF_PolyZuGross, small, s), poly[P - 2][D - 3] - '0');
      EXPECT_EQ(ZuGross(CF_PolyZuGross2, s, small), poly2[P - 2][D - 3] - '0');
      EXPECT_EQ(ZuGross(CF_PolyZuGross2, Polynom(P, 1), Polynom(0, D)), poly2[P - 2][D - 3] - '0');
    }
  const int many[] = {0, 1, 1, 1}, many2[] = {0, 0, 0, 1};
  for (int v = 4; v <= 7; v++) {
    SCOPED_TRACE("variables " + std::to_string(v) + ": " + Variablen(v));
    EXPECT_EQ(ZuGross(CF_PolyZuGross, Variablen(v), "a"), many[v - 4]);
    EXPECT_EQ(ZuGross(CF_PolyZuGross2, Variablen(v), "a"), many2[v - 4]);
    // variables are counted over the pair
    EXPECT_EQ(ZuGross(CF_PolyZuGross, "g(x1)", Variablen(v)), many[v - 4]);
  }
  // the variables of both sides together
  EXPECT_EQ(ZuGross(CF_PolyZuGross, "m(x1, x2, x3)", "m(x4, x5, a)"), 1);
  EXPECT_EQ(ZuGross(CF_PolyZuGross, "m(x1, x2, x3)", "m(x3, x4, a)"), 0);
}

TEST(ClasFunktionen, PolyWeightInitialisieren) {
  KlasAufsetzen();
  SO_SymbolInfo[2].DistributivUeber = 0;  // m over f
  SO_SymbolInfo[4].DistributivUeber = 1;  // h over k: found later
  Mal = Plus = 0;
  CF_PolyWeightInitialisieren();
  EXPECT_EQ(Mal, 2);
  EXPECT_EQ(Plus, 0);
  const KindErgebnis r = ImKindprozess([] {
    KlasAufsetzen();
    CF_PolyWeightInitialisieren();
  });
  EXPECT_EQ(r.status, 4);
  EXPECT_TRUE(EndetMit(r.out, Fehlermeldung("Polyweight ohne Vorliegen von Distributivgesetzen aufgerufen!")))
      << r.out;
}

TermpaarT *Faktum(int32_t generation, int64_t number = 1) {
  static TermpaarT records[4];
  static int next = 0;
  TermpaarT *p = &records[next++ % 4];
  p->Generation = generation;
  p->Nummer = number;
  return p;
}

TEST(ClasFunktionen, Generation) {
  EXPECT_EQ(CF_Generation(nullptr, nullptr), 2u);
  EXPECT_EQ(CF_Generation(Faktum(2), Faktum(2)), 28u);
  EXPECT_EQ(CF_Generation(Faktum(2), nullptr), 4u);
  // without parent 1 its generation counts 0: (2 + 1) * (0 + 1) * (0 + 1) + 1
  EXPECT_EQ(CF_Generation(nullptr, Faktum(2)), 4u);
  // (b + 1) * (min + 1) * (a + 1) + 1 with a = 3, b = 5
  EXPECT_EQ(CF_Generation(Faktum(3), Faktum(5)), 6u * 4u * 4u + 1u);
  EXPECT_EQ(CF_Generation(Faktum(5), Faktum(3)), 4u * 4u * 6u + 1u);
  // 32-bit arithmetic wraps: 2001^3 + 1 modulo 2^32
  EXPECT_EQ(CF_Generation(Faktum(2000), Faktum(2000)), 3717038706u);
  EXPECT_EQ(CF_Generation(Faktum(-1), nullptr), 1u);
  EXPECT_EQ(CF_Generation(Faktum(INT32_MAX), nullptr), 0x80000001u);
}

// Birthdays outside the facts of this run are no facts; the facts are not asked.
TEST(ClasFunktionen, FaktumOutsideTheRun) {
  const AktivaT saved = Activa;
  Activa = {nullptr, 0, 0, 0};
  for (uint64_t b : {0u, 1u, 5u}) EXPECT_EQ(CF_Faktum(b), nullptr) << b;
  TermpaarT *xs[3] = {};
  Activa = {xs, 3, 3, 1};
  for (uint64_t b : {0u, 1u, 4u, 100u}) EXPECT_EQ(CF_Faktum(b), nullptr) << b;
  Activa = saved;
}

TEST(ClasFunktionen, EChildPraedikat) {
  EXPECT_EQ(CF_EChildPraedikat(nullptr, nullptr), 0);
  EXPECT_EQ(CF_EChildPraedikat(Faktum(2, 3), Faktum(2, 4)), 0);
  EXPECT_EQ(CF_EChildPraedikat(Faktum(2, -3), Faktum(2, 4)), 1);
  EXPECT_EQ(CF_EChildPraedikat(Faktum(2, 3), Faktum(2, -1)), 1);
  EXPECT_EQ(CF_EChildPraedikat(nullptr, Faktum(2, -1)), 1);
}

// Equal sides are never killers and need no interreduction test.
TEST(ClasFunktionen, KillerWithEqualSides) {
  KlasAufsetzen();
  UTermT s = Term("f(x1, a)"), t = Term("f(x1, a)");
  EXPECT_EQ(CF_KillerPraedikatRE(s, t), 0);
  EXPECT_EQ(CF_KillerPraedikatR(s, t), 0);
  EXPECT_EQ(CF_KillerPraedikatE(s, t), 0);
  // an ordered pair is no equation killer, an incomparable one no rule killer
  UTermT u = Term("g(a)"), v = Term("a"), x = Term("x1"), y = Term("x2");
  EXPECT_EQ(CF_KillerPraedikatE(u, v), 0);
  EXPECT_EQ(CF_KillerPraedikatR(x, y), 0);
  for (UTermT w : {s, t, u, v, x, y}) TO_TermLoeschen(w);
}

// ---- with the interreduction ----

// The killer predicates look the sides up in the trees of the active facts: this test
// expects none, as the program start has them.
struct ClasFunktionenZusammen : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(RE_Regelbaum.Wurzel, nullptr) << "rules are active at the start of the test";
    ASSERT_EQ(RE_Gleichungsbaum.Wurzel, nullptr) << "equations are active at the start of the test";
    ASSERT_EQ(Activa.count, 0u) << "facts are active at the start of the test";
  }
};

TEST_F(ClasFunktionenZusammen, KillerPredicates) {
  KlasAufsetzen();
  // with no active fact nothing is reduced
  UTermT s = Term("g(a)"), t = Term("a"), x = Term("f(x1, x2)"), y = Term("f(x2, x1)");
  const KindErgebnis r = ImKindprozess([&] {
    std::printf("%d %d %d %d %d", CF_KillerPraedikatR(s, t), CF_KillerPraedikatR(t, s),
                CF_KillerPraedikatE(x, y), CF_KillerPraedikatRE(s, t), CF_KillerPraedikatRE(x, y));
  });
  EXPECT_EQ(r.out, "0 0 0 0 0");
  for (UTermT w : {s, t, x, y}) TO_TermLoeschen(w);
}

}  // namespace
