#include "INF/SuffSolver3.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "KORTREE/DSBaumOperationen.h"
#include "Kindprozess.h"
#include "ORD/Ordnungshilfen.h"

namespace {

// Symbols of the ordering tests' signature.
constexpr SymbolT F = 0, K = 1, G = 3, H = 4, A = 5, B = 6;

// ---- textbook orderings on trees (ground terms here) ----

bool LpoGroesser(const BaumT &s, const BaumT &t) {
  if (s.f < 0) return false;
  if (t.f < 0) return Vorkommen(t.f, s) > 0;
  for (const BaumT &a : s.args)
    if (a == t || LpoGroesser(a, t)) return true;
  const auto aboveAll = [&] {
    for (const BaumT &b : t.args)
      if (!LpoGroesser(s, b)) return false;
    return true;
  };
  if (s.f != t.f) return PR_Praezedenz(s.f, t.f) == Groesser && aboveAll();
  for (size_t i = 0; i < s.args.size(); i++)
    if (!(s.args[i] == t.args[i])) return LpoGroesser(s.args[i], t.args[i]) && aboveAll();
  return false;
}

int64_t Gewicht(const BaumT &t) {
  int64_t w = (t.f < 0 || t.f > SO_LetzteFVar) ? Sg_KBO_Tafel[-1] : Sg_KBO_Tafel[t.f];
  for (const BaumT &a : t.args) w += Gewicht(a);
  return w;
}

// On ground terms: heavier, or as heavy and the top symbols ordered, or the same top
// and the arguments lexicographically greater.
bool KboGroesserGrund(const BaumT &s, const BaumT &t) {
  const int64_t ws = Gewicht(s), wt = Gewicht(t);
  if (ws != wt) return ws > wt;
  if (s.f != t.f) return PR_Praezedenz(s.f, t.f) == Groesser;
  for (size_t i = 0; i < s.args.size(); i++)
    if (!(s.args[i] == t.args[i])) return KboGroesserGrund(s.args[i], t.args[i]);
  return false;
}

struct Constraint {
  BaumT s, t;
  int kind;
};

std::string Text(const std::vector<Constraint> &cs) {
  static const char *const op[] = {" :>: ", " :=: ", " :>= "};
  std::string text;
  for (const Constraint &c : cs) text += Text(c.s) + op[c.kind] + Text(c.t) + "; ";
  return text;
}

// The solver on the constraints, with the terms built as cells; the terms print the
// same afterwards.
int Loesen(const std::vector<Constraint> &cs) {
  std::vector<TermzelleT *> terms;
  EConsT *list = nullptr;
  for (auto it = cs.rbegin(); it != cs.rend(); ++it) {
    TermzelleT *s = Zellen(it->s), *t = Zellen(it->t);
    terms.push_back(s);
    terms.push_back(t);
    list = CO_newEcons(s, t, list, it->kind);
  }
  const int result = Suff_satisfiable3(list);
  CO_deleteEConsList(list, nullptr);
  for (TermzelleT *t : terms) {
    EXPECT_EQ(EndenPruefen(t), "");
    TO_TermLoeschen(t);
  }
  return result;
}

BaumT Baum(const std::string &text) {
  TermzelleT *t = Term(text);
  std::function<BaumT(const TermzelleT *&)> lesen = [&](const TermzelleT *&c) {
    BaumT b{c->Symbol, {}};
    const int n = SO_Stelligkeit(c->Symbol);
    c = c->Nachf;
    for (int i = 0; i < n; i++) b.args.push_back(lesen(c));
    return b;
  };
  const TermzelleT *c = t;
  BaumT b = lesen(c);
  TO_TermLoeschen(t);
  return b;
}

int Loesen(std::initializer_list<std::tuple<const char *, int, const char *>> list) {
  std::vector<Constraint> cs;
  for (const auto &[s, kind, t] : list) cs.push_back({Baum(s), Baum(t), kind});
  return Loesen(cs);
}

struct SuffSolver3 : ::testing::Test {
  void SetUp() override {
    OrdInstallieren("lpo");  // f > k > m > g > h > a > b > c
    CO_InitAposteriori();
  }
};

constexpr int GT = CO_Gt, EQ = CO_Eq, GE = CO_Ge;

TEST_F(SuffSolver3, TableOfCasesUnderThePathOrdering) {
  struct Fall {
    std::initializer_list<std::tuple<const char *, int, const char *>> list;
    int expected;
  } cases[] = {
      {{{"f(x1,a)", GT, "f(x1,a)"}}, 0},
      {{{"x1", GT, "g(x1)"}}, 0},
      {{{"g(x1)", GE, "k(x1,x1)"}}, 0},  // k above g
      {{{"x1", GT, "x2"}, {"x2", GT, "x1"}}, 0},
      {{{"x1", GT, "x2"}, {"x2", GT, "x3"}, {"x3", GT, "x1"}}, 0},
      {{{"g(x1)", EQ, "h(x2)"}}, 0},
      {{{"x1", EQ, "g(x2)"}, {"x2", EQ, "g(x1)"}}, 0},
      {{{"x1", GT, "x2"}, {"g(x2)", GE, "g(x1)"}}, 0},      // monotonicity
      {{{"k(x1,a)", GT, "k(x2,a)"}, {"x2", GE, "x1"}}, 0},  // decomposition
      {{{"x1", GE, "x2"}, {"x2", GE, "x1"}, {"g(x1)", GT, "g(x2)"}}, 0},
      {{{"x1", GT, "x2"}}, 1},
      {{{"k(x1,x2)", GT, "g(x2)"}}, 1},
      {{{"x1", GE, "x2"}, {"x2", GE, "x1"}}, 1},
      {{{"f(x1,x2)", GT, "f(x2,x1)"}}, 1},
      {{{"x1", EQ, "x2"}}, 1},
      {{{"g(x1)", GT, "x2"}, {"x2", GT, "x1"}}, 1},
  };
  for (const Fall &c : cases) {
    std::vector<Constraint> cs;
    for (const auto &[s, kind, t] : c.list) cs.push_back({Baum(s), Baum(t), kind});
    SCOPED_TRACE(Text(cs));
    EXPECT_EQ(Loesen(cs), c.expected);
  }
  EXPECT_EQ(Suff_satisfiable3(nullptr), 1);
}

// g(x) > k(x,x) can hold under the path ordering with g above k, never under the
// Knuth-Bendix ordering with all weights 1 (g(x) is the lighter side).
TEST_F(SuffSolver3, TheAnswerFollowsTheActiveOrdering) {
  ORD_InitAposteriori("", "lpo:prec=g.k.f.m.h.a.b.c");
  EXPECT_EQ(Loesen({{"g(x1)", GT, "k(x1,x1)"}}), 1);
  ORD_InitAposteriori("", "kbo:prec=g.k.f.m.h.a.b.c");
  ASSERT_EQ(ORD_OrdIstKBO, 1);
  EXPECT_EQ(Loesen({{"g(x1)", GT, "k(x1,x1)"}}), 0);
  EXPECT_EQ(Loesen({{"g(x1)", GE, "k(x2,x2)"}}), 1);
  // weights alone: x1 must outweigh x2 and a, so x1 > x2 cannot be reversed
  EXPECT_EQ(Loesen({{"x1", GE, "k(x2,a)"}, {"x2", GE, "x1"}}), 0);
  EXPECT_EQ(Loesen({{"k(x1,x1)", GT, "g(g(x1))"}}), 1);
}

// ---- soundness against brute force ----

struct Zufall {
  std::mt19937 rng;
  int variables = 2;
  explicit Zufall(unsigned seed) : rng(seed) {}
  int Zahl(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  BaumT Term(int depth) {
    if (depth == 0 || Zahl(0, 9) < 4) {
      const int r = Zahl(0, 1 + variables);
      if (r < 2) return {static_cast<SymbolT>(A + r), {}};
      return {static_cast<SymbolT>(-(r - 1)), {}};
    }
    static const SymbolT inner[] = {F, G, H, K};
    const SymbolT f = inner[Zahl(0, 3)];
    BaumT t{f, {}};
    for (int i = 0; i < SO_Stelligkeit(f); i++) t.args.push_back(Term(depth - 1));
    return t;
  }
  std::vector<Constraint> Menge() {
    std::vector<Constraint> cs;
    const int n = Zahl(1, 4);
    for (int i = 0; i < n; i++) {
      const int r = Zahl(0, 9);
      cs.push_back({Term(2), Term(2), r < 5 ? GT : r < 8 ? GE : EQ});
    }
    return cs;
  }
};

// Every ground term over f, g, a, b up to the given depth.
std::vector<BaumT> GrundTerme(int depth) {
  std::vector<BaumT> terms = {{A, {}}, {B, {}}};
  for (int d = 1; d <= depth; d++) {
    std::vector<BaumT> next = terms;
    for (const BaumT &t : terms) next.push_back({G, {t}});
    for (const BaumT &s : terms)
      for (const BaumT &t : terms) next.push_back({F, {s, t}});
    // keep each term once
    std::vector<BaumT> unique;
    for (const BaumT &t : next)
      if (std::find(unique.begin(), unique.end(), t) == unique.end()) unique.push_back(t);
    terms = unique;
  }
  return terms;
}

// A ground substitution over the ground terms that satisfies all constraints, as
// text, or "" when there is none.
std::string Loesung(const std::vector<Constraint> &cs, int variables,
                    const std::vector<BaumT> &ground,
                    bool (*greater)(const BaumT &, const BaumT &)) {
  std::vector<size_t> index(static_cast<size_t>(variables), 0);
  for (;;) {
    std::vector<BaumT> sigma;
    for (size_t i : index) sigma.push_back(ground[i]);
    bool all = true;
    for (const Constraint &c : cs) {
      const BaumT s = Ersetzt(c.s, sigma), t = Ersetzt(c.t, sigma);
      const bool holds = c.kind == EQ   ? s == t
                         : c.kind == GT ? greater(s, t)
                                        : (s == t || greater(s, t));
      if (!holds) {
        all = false;
        break;
      }
    }
    if (all) {
      std::string text;
      for (size_t i = 0; i < sigma.size(); i++) text += "x" + std::to_string(i + 1) + "=" + Text(sigma[i]) + " ";
      return text;
    }
    size_t v = 0;
    while (v < index.size() && ++index[v] == ground.size()) index[v++] = 0;
    if (v == index.size()) return "";
  }
}

// "Unsatisfiable" only where no ground substitution of small terms satisfies the set.
void PruefeSoliditaet(unsigned seed, int rounds, bool (*greater)(const BaumT &, const BaumT &),
                      const std::function<void(Zufall &)> &install) {
  Zufall z(seed);
  const std::vector<BaumT> depth2 = GrundTerme(2), depth1 = GrundTerme(1);
  int refuted = 0;
  for (int round = 0; round < rounds; round++) {
    if (round % 40 == 0) install(z);
    z.variables = round % 3 == 2 ? 3 : 2;
    const std::vector<Constraint> cs = z.Menge();
    const int answer = Loesen(cs);
    ASSERT_TRUE(answer == 0 || answer == 1);
    if (answer == 1) continue;
    refuted++;
    const std::string witness = Loesung(cs, z.variables, z.variables == 3 ? depth1 : depth2, greater);
    ASSERT_EQ(witness, "") << "refuted but satisfiable: " << Text(cs);
  }
  // the property must not hold vacuously
  EXPECT_GT(refuted, rounds / 20);
}

TEST_F(SuffSolver3, NeverRefutesWhatAGroundInstanceSatisfiesUnderThePathOrdering) {
  PruefeSoliditaet(31337, 1600, LpoGroesser, [](Zufall &z) {
    OrdAufsetzen("  LPO\n");
    ZufallsTerme prec(z.rng());
    const std::string ord = "lpo:prec=" + prec.TotalePraezedenz();
    ORD_InitAposteriori("", ord.c_str());
    ASSERT_EQ(ORD_OrdIstLPO, 1);
  });
}

TEST_F(SuffSolver3, NeverRefutesWhatAGroundInstanceSatisfiesUnderKnuthBendix) {
  PruefeSoliditaet(4242, 1600, KboGroesserGrund, [](Zufall &z) {
    OrdAufsetzen("  LPO\n");
    ZufallsTerme prec(z.rng());
    const bool flyweight = z.Zahl(0, 1) == 1;
    const int w0 = z.Zahl(1, 2);
    std::string text = "kbo:DEF=" + std::to_string(w0) + ":VAR=" + std::to_string(w0);
    for (const char *name : {"a", "b", "c"}) text += ":" + std::string(name) + "=" + std::to_string(z.Zahl(w0, w0 + 2));
    text += ":g=" + std::to_string(z.Zahl(1, 3));
    text += ":h=" + std::to_string(flyweight ? 0 : z.Zahl(1, 3));
    for (const char *name : {"f", "k", "m"}) text += ":" + std::string(name) + "=" + std::to_string(z.Zahl(0, 3));
    text += ":prec=" + prec.TotalePraezedenz(flyweight ? H : -1);
    ORD_InitAposteriori("", text.c_str());
    ASSERT_EQ(ORD_OrdIstKBO, 1);
  });
}

// The tables persist and only grow: a large call does not change the answer of a
// small one after it, and the identifiers of a call are left in the marks.
TEST_F(SuffSolver3, CallsAreIndependent) {
  Zufall z(7);
  std::vector<std::vector<Constraint>> small;
  std::vector<int> alone;
  for (int i = 0; i < 40; i++) {
    small.push_back(z.Menge());
    alone.push_back(Loesen(small.back()));
  }
  std::vector<Constraint> large;
  for (int i = 0; i < 60; i++) large.push_back({z.Term(3), z.Term(3), GE});
  Loesen(large);
  for (size_t i = 0; i < small.size(); i++) EXPECT_EQ(Loesen(small[i]), alone[i]) << Text(small[i]);
}

// A call with more distinct subterms than a cell's mark can number ends with an error
// instead of wrapping the identifiers.
TEST_F(SuffSolver3, TooManySubtermsEndTheRunInsteadOfWrapping) {
  const KindErgebnis r = ImKindprozess([] {
    std::vector<SymbolT> symbols(66000, G);
    symbols.push_back(-1);
    TermzelleT *deep = TiefeTermzellen(symbols);
    EConsT *list = CO_newSingleEcons(deep, TO_Variablenterm(-1), CO_Gt);
    std::printf("%d", Suff_satisfiable3(list));
  });
  EXPECT_EQ(r.status, 4) << r.out;
  EXPECT_NE(r.out.find("SuffSolver"), std::string::npos) << r.out;
}

}  // namespace
