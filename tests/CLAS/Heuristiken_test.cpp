#include "CLAS/Heuristiken.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "CLAS/CPAnalyse.h"
#include "CLAS/Klassenhilfen.h"
#include "GOALS/Zielverwaltung.h"
#include "INF/Unifikation1.h"

namespace {

struct Formel {
  const char *name;
  KlassifikationsFktT f;
};
const Formel formeln[] = {
    {"addweight", CH_AddWeight}, {"ordweight", CH_OrdWeight}, {"gtweight", CH_GtWeight},
    {"mixweight", CH_MixWeight}, {"mixweight2", CH_MixWeight2}, {"maxweight", CH_MaxWeight},
    {"golem", CH_Golem},
};

struct Fall {
  const char *l, *r;
  int isCP;
  const char *cp, *cg;  // weight texts of the two tables
  bool existential;
  int64_t add, ord, gt, mix, mix2, max, golem;
};

// Every weight of the plain heuristics over one pair. The spec's equation
// f(x, a) = x puts f and a (and the internal "===") in equations; g, h, k, m, b, c
// are not.
TEST(Heuristiken, FormulaTable) {
  const Fall cases[] = {
      // left greater: b = 3, c = 1, g = 3
      {"f(x1, a)", "a", 1, "", "", false, 4, 4, 3, 4 + 3 * 5, 4 + 30, 3, 4},
      // b = 2, c = 1 with the left side greater: 11 and 23
      {"g(a)", "a", 1, "", "", false, 3, 3, 2, 11, 23, 2, 2},
      // right greater
      {"a", "g(a)", 1, "", "", false, 3, 3, 2, 11, 23, 2, 2},
      // incomparable: g = b + c
      {"f(x1, x2)", "f(x2, x1)", 1, "", "", false, 6, 6, 6, 6 + 6 * 7, 66, 3, 6},
      {"x1", "x2", 1, "", "", false, 2, 2, 2, 2 + 2 * 3, 22, 1, 2},
      // identical sides: g = b + c
      {"a", "a", 1, "", "", false, 2, 2, 2, 8, 22, 1, 2},
      // the critical-pair table; variables at VAR; the ordering table stays at 1
      {"f(x1, a)", "a", 1, "f=5:VAR=2", "", false, 9, 4, 8, 9 + 8 * 10, 89, 8, 9},
      // a fresh constant weighs as a variable
      {"g(#1)", "a", 1, "VAR=7", "", false, 9, 3, 8, 9 + 8 * 10, 89, 8, 2},
      // below a symbol of no equation nothing counts for golem
      {"h(k(a, b))", "a", 1, "", "", false, 5, 5, 4, 5 + 4 * 6, 45, 4, 2},
      {"f(h(k(x1, b)), x1)", "x1", 1, "h=3", "", false, 9, 7, 8, 9 + 8 * 10, 89, 8, 1 + 3 + 1 + 1},
      // a critical goal: its unwrapped arguments with the critical-goal table
      {"eq(f(x1, a), a)", "false", 0, "DEF=7", "DEF=2", true, 7, 4, 5, 7 + 5 * 8, 57, 5, 7},
      {"false", "eq(a, g(a))", 0, "", "VAR=3:g=4", true, 6, 3, 5, 6 + 5 * 7, 56, 5, 5},
      // marked as a critical goal but no wrapped inequation: weighed as a critical pair
      {"f(x1, a)", "a", 0, "f=5:VAR=2", "DEF=9", true, 9, 4, 8, 89, 89, 8, 9},
      {"f(x1, a)", "a", 0, "f=5:VAR=2", "DEF=9", false, 9, 4, 8, 89, 89, 8, 9},
      {"eq(a, b)", "a", 0, "", "DEF=9", true, 4, 4, 3, 4 + 3 * 5, 34, 3, 2},
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(std::string(c.l) + " = " + c.r + " isCP " + std::to_string(c.isCP) + " " + c.cp +
                 " / " + c.cg);
    KlasAufsetzen(c.existential, c.cp, c.cg);
    const int64_t expected[] = {c.add, c.ord, c.gt, c.mix, c.mix2, c.max, c.golem};
    for (size_t k = 0; k < std::size(formeln); k++) {
      Paar p(c.l, c.r, c.isCP);
      EXPECT_EQ(formeln[k].f(p.t()), expected[k]) << formeln[k].name;
    }
  }
}

// The golem column of the fresh-constant row, spelled out: g (in no equation) hides
// its argument, so g(#1) weighs 1; a weighs 1.
TEST(Heuristiken, GolemHidesTheArgumentsOfSymbolsOfNoEquation) {
  KlasAufsetzen(false, "VAR=7");
  Paar p("g(#1)", "a");
  EXPECT_EQ(CH_Golem(p.t()), 2);
  Paar q("f(#1, g(x1))", "x1");
  EXPECT_EQ(CH_Golem(q.t()), 1 + 7 + 1 + 7);
}

// The largest weights the texts allow: products wrap in 64 bits instead of being
// undefined.
TEST(Heuristiken, LargeWeightsWrap) {
  KlasAufsetzen(false, "DEF=2147483647:VAR=2147483647");
  const uint64_t w = 2147483647u, b = 4 * w, c = 2 * w;  // f(g(x1), a) = h(b)
  Paar p("f(g(x1), a)", "h(b)"), q("f(g(x1), a)", "h(b)");
  EXPECT_EQ(CH_MixWeight(p.t()), static_cast<int64_t>((b + c) + b * (b + c + 1)));
  EXPECT_EQ(CH_MixWeight2(q.t()), static_cast<int64_t>((b + c) + 10 * b));
}

TEST(Heuristiken, SidesOfAPair) {
  KlasAufsetzen(true);
  UTermT s, t;
  Paar cp("eq(a, b)", "false", 1);
  EXPECT_EQ(ch_Tid2LhsRhs(cp.t(), &s, &t), 1);
  EXPECT_EQ(s, cp.id.lhs);
  EXPECT_EQ(t, cp.id.rhs);
  Paar cg("false", "eq(g(a), b)", 0);
  EXPECT_EQ(ch_Tid2LhsRhs(cg.t(), &s, &t), 0);
  EXPECT_EQ(s, cg.id.rhs->Nachf);
  EXPECT_EQ(t, cg.id.rhs->Nachf->Ende->Nachf);
  // no eq side: the pair's own sides, never cells beyond a constant
  Paar plain("a", "x1", 0);
  EXPECT_EQ(ch_Tid2LhsRhs(plain.t(), &s, &t), 1);
  EXPECT_EQ(s, plain.id.lhs);
  EXPECT_EQ(t, plain.id.rhs);
  Paar half("eq(a, b)", "true", 0);
  EXPECT_EQ(ch_Tid2LhsRhs(half.t(), &s, &t), 1);
}

// Polynomial weights with k as the multiplication and f as the addition.
TEST(Heuristiken, PolyWeights) {
  KlasAufsetzen();
  Mal = 1;
  Plus = 0;
  struct PFall {
    const char *l, *r;
    int64_t poly, poly2;
  } cases[] = {
      // P = 3, D = 1, no variable: small; g = 7
      {"f(f(f(a, a), a), a)", "a", 7, 14},
      // five variables: too large for polyweight only
      {"f(x1, f(x2, f(x3, f(x4, x5))))", "x1", 90, 27},
      // seven variables: too large for both
      {"m(x1, x2, m(x3, x4, m(x5, x6, x7)))", "a", 100, 50},
      // D = 6 with P = 0: too large for both
      {"k(k(k(k(k(x1, x1), x1), x1), x1), x1)", "x1", 110, 55},
      // incomparable sides: g = b + c
      {"f(x1, x2)", "f(x2, x1)", 6, 12},
  };
  for (const PFall &c : cases) {
    SCOPED_TRACE(std::string(c.l) + " = " + c.r);
    Paar p(c.l, c.r), q(c.l, c.r);
    EXPECT_EQ(CH_PolyWeight(p.t()), c.poly);
    EXPECT_EQ(CH_PolyWeight2(q.t()), c.poly2);
  }
}

TEST(Heuristiken, FifoCountsCallsAndIgnoresThePair) {
  KlasAufsetzen();
  Paar p("a", "b");
  const int64_t first = CH_Fifo(p.t());
  EXPECT_GE(first, 0);
  for (int64_t k = 1; k < 5; k++) EXPECT_EQ(CH_Fifo(nullptr), first + k);
  // a new run does not restart the numbering
  KlasAufsetzen();
  EXPECT_EQ(CH_Fifo(p.t()), first + 5);
}

// Look-up rows: names, numbers and functions in table order.
TEST(Heuristiken, Table) {
  const struct {
    const char *name;
    int number;
    KlassifikationsFktT f;
  } rows[] = {
      {"addweight", 0, CH_AddWeight},      {"cpingoal", 1, CPinGoal},       {"glam", 2, nullptr},
      {"goalincp", 3, GoalinCP},           {"gtweight", 4, CH_GtWeight},    {"Mixweight", 5, CH_MixWeight2},
      {"mixweight2", 5, CH_MixWeight2},    {"mixweight", 6, CH_MixWeight},  {"maxweight", 7, CH_MaxWeight},
      {"ordweight", 8, CH_OrdWeight},      {"polyweight2", 10, CH_PolyWeight2},
      {"polyweight", 9, CH_PolyWeight},    {"unif", 11, CH_Unifikationsmass},
      {"cppatch", 12, CPA_CPPatch},        {"cgpatch", 13, CPA_CGPatch},    {"fifo", 14, CH_Fifo},
      {"Addweight", 15, CH_Golem},         {"golem", 15, CH_Golem},         {"", 16, nullptr},
  };
  for (size_t k = 0; k < std::size(rows); k++) {
    EXPECT_STREQ(CH_Heuristiken[k].Name, rows[k].name);
    EXPECT_EQ(CH_Heuristiken[k].Nummer, rows[k].number) << rows[k].name;
    EXPECT_EQ(CH_Heuristiken[k].Funktion, rows[k].f) << rows[k].name;
  }
}

TEST(Heuristiken, CIGICInitPrintsTheValuesUsed) {
  struct {
    int64_t sm, nm, ms;
    const char *out;
  } cases[] = {
      {0, 0, 0, "  Goal-CP/CP-Goal (sm=5, nm=50, ms=4)\n"},
      {7, 0, 2, "  Goal-CP/CP-Goal (sm=7, nm=50, ms=2)\n"},
      {1, -3, 0, "  Goal-CP/CP-Goal (sm=1, nm=-3, ms=4)\n"},
  };
  for (const auto &c : cases) {
    const KindErgebnis r = ImKindprozess([&] { CIGICInit(c.sm, c.nm, c.ms); });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.out);
  }
}

// ---- with neighbours ----

// Unifiable sides weigh 0; otherwise the measure times b + c.
TEST(HeuristikenZusammen, Unifikationsmass) {
  KlasAufsetzen();
  Paar p("f(x1, a)", "f(b, x2)");
  EXPECT_EQ(CH_Unifikationsmass(p.t()), 0);
  Paar q("f(x1, a)", "g(b)");
  UTermT l = Term("f(x1, a)"), r = Term("g(b)");
  EXPECT_EQ(CH_Unifikationsmass(q.t()), static_cast<int64_t>(U1_Unifikationsmass(l, r)) * 5);
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
}

// ---- goal-directed heuristics ----

// Goals g(f(a, b)) = f(b, a) and, for the least over goals, h(f(a, b)) = c.
const char *const zielTexte[][2] = {{"g(f(a, b))", "f(b, a)"}, {"h(f(a, b))", "c"}};

struct ZFall {
  int goals;
  const char *l, *r;
  int64_t weight;
};
// All weights 1 and the default factors 5, 50, 4.
const ZFall cpInGoal[] = {
    // no open goal: the no-match value 50 * (phi l + phi r)
    {0, "f(x1, b)", "c", 200},
    // nothing matches
    {1, "k(x1, x1)", "h(c)", 250},
    // f(a, b) in the goal's left side is an instance of f(x1, b): (4 + 3 - 3) * 5
    {1, "f(x1, b)", "c", 20},
    {1, "c", "f(x1, b)", 20},
    // both sides under one substitution: 4 - 3, beating the single match 20
    {1, "f(x1, x2)", "f(x2, x1)", 1},
    // a occurs in the goal: (4 + 3 - 1) * 5
    {1, "a", "k(x1, x1)", 30},
    // a single match only in the goal's right side, f(b, a): (4 + 3 - 3) * 5
    {1, "f(b, x1)", "c", 20},
    // the least over both goals: the second gives a double match 2 - 1
    {2, "f(x1, b)", "c", 1},
};

// The goals of a test walk, handed to the observer in order.
std::vector<std::pair<UTermT, UTermT>> testZiele;
void TestDurchlauf(Z_BeobachtungsProzT observer) {
  unsigned number = 1;
  for (auto [l, r] : testZiele) observer(l, r, number++);
}

using Ziele = std::vector<std::pair<const char *, const char *>>;
struct TestZiele {
  explicit TestZiele(const Ziele &goals) {
    for (auto [l, r] : goals) testZiele.push_back({Term(l), Term(r)});
  }
  ~TestZiele() {
    for (auto [l, r] : testZiele) {
      TO_TermLoeschen(l);
      TO_TermLoeschen(r);
    }
    testZiele.clear();
  }
};

TEST(Heuristiken, CPinGoal) {
  for (const ZFall &c : cpInGoal) {
    SCOPED_TRACE(std::string(c.l) + " = " + c.r + " with " + std::to_string(c.goals) + " goals");
    KlasAufsetzen();
    CIGICInit(0, 0, 0);
    Ziele goals;
    for (int k = 0; k < c.goals; k++) goals.push_back({zielTexte[k][0], zielTexte[k][1]});
    TestZiele ziele(goals);
    Paar p(c.l, c.r);
    EXPECT_EQ(ch_CPinGoalUeber(p.t(), TestDurchlauf), c.weight);
    // the same pair again: the weight does not depend on the call before
    Paar q(c.l, c.r);
    EXPECT_EQ(ch_CPinGoalUeber(q.t(), TestDurchlauf), c.weight);
  }
}

// The right side matched first, the left one under its bindings: the pair's variables
// are then not numbered in order of first occurrence.
TEST(Heuristiken, CPinGoalRightSideFirst) {
  KlasAufsetzen();
  CIGICInit(0, 0, 0);
  {
    TestZiele ziele(Ziele{{"h(f(b, a))", "g(a)"}});
    // f(b, a) is an instance of f(x2, x1) with x1 = a, and g(a) of g(x1): 3 - 2
    Paar p("g(x1)", "f(x2, x1)");
    EXPECT_EQ(ch_CPinGoalUeber(p.t(), TestDurchlauf), 1);
  }
  {
    TestZiele ziele(Ziele{{"h(f(b, a))", "g(b)"}});
    // the bindings disagree: the single match (4 + 2 - 3) * 5 is the least
    Paar p("g(x1)", "f(x2, x1)");
    EXPECT_EQ(ch_CPinGoalUeber(p.t(), TestDurchlauf), 15);
  }
  {
    // a variable bound twice must meet equal subterms
    TestZiele ziele(Ziele{{"k(a, b)", "c"}});
    Paar p("k(x1, x1)", "c");
    EXPECT_EQ(ch_CPinGoalUeber(p.t(), TestDurchlauf), (3 + 1 - 1) * 5);
  }
  // the factors of the set-up
  CIGICInit(2, 7, 0);
  {
    TestZiele ziele(Ziele{{"k(a, b)", "c"}});
    Paar none("g(x1)", "h(x1)");
    EXPECT_EQ(ch_CPinGoalUeber(none.t(), TestDurchlauf), 4 * 7);
    Paar single("k(x1, x2)", "a");
    EXPECT_EQ(ch_CPinGoalUeber(single.t(), TestDurchlauf), (3 + 1 - 3) * 2);
  }
}

TEST(Heuristiken, GoalinCP) {
  KlasAufsetzen();
  TestZiele ziele(Ziele{{"f(g(a), b)", "g(a)"}});
  CIGICInit(0, 0, 0);
  // the goal's left side is an instance of the pair's left side: (4 + 2 - 4) * 5;
  // g(x1) weighs less than 4 and takes no part
  Paar p("f(g(x1), b)", "g(x1)");
  EXPECT_EQ(ch_GoalinCPUeber(p.t(), TestDurchlauf), 10);
  // with 2 as the least structure weight both sides match: 2 - 2
  CIGICInit(0, 0, 2);
  Paar q("f(g(x1), b)", "g(x1)");
  EXPECT_EQ(ch_GoalinCPUeber(q.t(), TestDurchlauf), 0);
  // a subterm of the pair's right side alone: (2 + 4 - 4) * 5
  CIGICInit(0, 0, 0);
  Paar r("g(x1)", "f(g(x2), b)");
  EXPECT_EQ(ch_GoalinCPUeber(r.t(), TestDurchlauf), 10);
  Paar none("k(x1, x1)", "c");
  EXPECT_EQ(ch_GoalinCPUeber(none.t(), TestDurchlauf), 50 * 4);
}

// ---- reference of the goal-directed heuristics, on trees ----

// Weights of "VAR=2:f=3": f (symbol 0) 3, variables and fresh constants 2, others 1.
int64_t RefPhi(const BaumT &t) {
  int64_t w = t.f < 0 || t.f > SO_LetzteFVar ? 2 : t.f == 0 ? 3 : 1;
  for (const BaumT &a : t.args) w += RefPhi(a);
  return w;
}

void RefTeilterme(const BaumT &t, std::vector<const BaumT *> &out) {
  out.push_back(&t);
  for (const BaumT &a : t.args) RefTeilterme(a, out);
}

std::vector<const BaumT *> RefTeilterme(const BaumT &t) {
  std::vector<const BaumT *> out;
  RefTeilterme(t, out);
  return out;
}

using RefSigma = std::vector<std::pair<SymbolT, BaumT>>;
bool RefMatch(const BaumT &p, const BaumT &t, RefSigma &sigma) {
  if (p.f < 0) {
    for (const auto &[x, b] : sigma)
      if (x == p.f) return b == t;
    sigma.push_back({p.f, t});
    return true;
  }
  if (p.f != t.f) return false;
  for (size_t k = 0; k < p.args.size(); k++)
    if (!RefMatch(p.args[k], t.args[k], sigma)) return false;
  return true;
}

bool RefInstanz(const BaumT &p, const BaumT &t) {
  RefSigma sigma;
  return RefMatch(p, t, sigma);
}

struct RefErgebnis {
  int art = 0;
  int64_t wert = 0;
  void Einzel(int64_t v) {
    if (art == 2) return;
    if (art == 0 || v < wert) art = 1, wert = v;
  }
  void Doppelt(int64_t v) {
    if (art != 2 || v < wert) art = 2, wert = v;
  }
};

int64_t RefZielgerichtet(bool goalInCP, const BaumT &KL, const BaumT &KR,
                         const std::vector<std::pair<BaumT, BaumT>> &goals) {
  const int64_t none = (RefPhi(KL) + RefPhi(KR)) * 50;
  bool set = false;
  int64_t least = 0;
  for (const auto &[L, R] : goals) {
    RefErgebnis e;
    if (!goalInCP) {
      const int64_t a = RefPhi(L), c = RefPhi(R);
      for (const BaumT *p : RefTeilterme(L))
        for (auto [X, Y] : {std::pair{&KL, &KR}, std::pair{&KR, &KL}}) {
          RefSigma sigma;
          if (!RefMatch(*X, *p, sigma)) continue;
          const int64_t h = a + c - RefPhi(*p);
          e.Einzel(h * 5);
          for (const BaumT *l : RefTeilterme(R)) {
            RefSigma more = sigma;
            if (RefMatch(*Y, *l, more)) e.Doppelt(h - RefPhi(*l));
          }
        }
      if (e.art != 2)
        for (const BaumT *l : RefTeilterme(R))
          if (RefInstanz(KL, *l) || RefInstanz(KR, *l)) e.Einzel((a + c - RefPhi(*l)) * 5);
    } else {
      const int64_t a = RefPhi(KL), b = RefPhi(KR);
      for (const BaumT *S : RefTeilterme(KL)) {
        if (RefPhi(*S) < 4) continue;
        for (auto [X, Y] : {std::pair{&L, &R}, std::pair{&R, &L}}) {
          RefSigma sigma;
          if (!RefMatch(*S, *X, sigma)) continue;
          const int64_t f = a + b - RefPhi(*S);
          e.Einzel(f * 5);
          for (const BaumT *p3 : RefTeilterme(KR)) {
            RefSigma more = sigma;
            if (RefPhi(*p3) >= 4 && RefMatch(*p3, *Y, more)) e.Doppelt(f - RefPhi(*p3));
          }
        }
      }
      if (e.art != 2)
        for (const BaumT *p : RefTeilterme(KR))
          if (RefPhi(*p) >= 4 && (RefInstanz(*p, L) || RefInstanz(*p, R)))
            e.Einzel((a + b - RefPhi(*p)) * 5);
    }
    const int64_t v = e.art == 0 ? none : e.wert;
    if (!set || v < least) set = true, least = v;
  }
  return set ? least : none;
}

// Random pairs against goals built around instances of their sides, so that single
// and double matches occur; both heuristics against the reference.
TEST(Heuristiken, GoalDirectedAgainstReference) {
  KlasAufsetzen(false, "VAR=2:f=3");
  CIGICInit(0, 0, 0);
  ZufallsTerme z(4711);
  z.maxDepth = 3;
  int matched[2] = {0, 0};
  for (int round = 0; round < 400; round++) {
    const BaumT KL = z.Term(1), KR = z.Term(1);
    const std::vector<BaumT> sigma = {z.Term(2), z.Term(2), z.Term(2)};
    auto around = [&](const BaumT &t) -> BaumT {
      switch (z.Zahl(0, 3)) {
        case 0: return z.Term();
        case 1: return Ersetzt(t, sigma);
        case 2: return BaumT{3, {Ersetzt(t, sigma)}};
        default: return BaumT{0, {z.Term(2), Ersetzt(t, sigma)}};
      }
    };
    std::vector<std::pair<BaumT, BaumT>> goals;
    const int count = z.Zahl(0, 2);
    for (int k = 0; k < count; k++) {
      // for GoalinCP the goal sides are instances of subterms of the pair
      if (round % 2) goals.push_back({around(KL), around(KR)});
      else goals.push_back({around(KR), around(KL)});
    }
    for (auto [l, r] : goals) testZiele.push_back({Zellen(l), Zellen(r)});
    for (int goalInCP = 0; goalInCP < 2; goalInCP++) {
      TId pair = {Zellen(KL), Zellen(KR), 0, 0, 0, 1};
      const int64_t got = goalInCP ? ch_GoalinCPUeber(&pair, TestDurchlauf)
                                   : ch_CPinGoalUeber(&pair, TestDurchlauf);
      const int64_t expected = RefZielgerichtet(goalInCP, KL, KR, goals);
      ASSERT_EQ(got, expected) << (goalInCP ? "GoalinCP " : "CPinGoal ") << Text(KL) << " = "
                               << Text(KR) << " against " << goals.size() << " goals, first "
                               << (goals.empty() ? "" : Text(goals[0].first) + " = " + Text(goals[0].second));
      matched[goalInCP] += expected != (RefPhi(KL) + RefPhi(KR)) * 50;
      TO_TermLoeschen(pair.lhs);
      TO_TermLoeschen(pair.rhs);
    }
    for (auto [l, r] : testZiele) {
      TO_TermLoeschen(l);
      TO_TermLoeschen(r);
    }
    testZiele.clear();
  }
  // the sample reaches the matching cases
  EXPECT_GT(matched[0], 100);
  EXPECT_GT(matched[1], 30);
}

// With the goal manager: normal goals inserted as the intake does.
TEST(HeuristikenZusammen, CPinGoal) {
  for (const ZFall &c : cpInGoal) {
    SCOPED_TRACE(std::string(c.l) + " = " + c.r + " with " + std::to_string(c.goals) + " goals");
    KlasAufsetzen();
    CIGICInit(0, 0, 0);
    Z_InitAposteriori();
    for (int k = 0; k < c.goals; k++)
      Z_EinZielEinfuegen(Term(zielTexte[k][0]), Term(zielTexte[k][1]), k + 1, 1);
    Paar p(c.l, c.r);
    EXPECT_EQ(CPinGoal(p.t()), c.weight);
  }
}

TEST(HeuristikenZusammen, GoalinCP) {
  KlasAufsetzen();
  Z_InitAposteriori();
  Z_EinZielEinfuegen(Term("f(g(a), b)"), Term("g(a)"), 1, 1);
  CIGICInit(0, 0, 0);
  Paar p("f(g(x1), b)", "g(x1)");
  EXPECT_EQ(GoalinCP(p.t()), 10);
  Paar none("k(x1, x1)", "c");
  EXPECT_EQ(GoalinCP(none.t()), 50 * 4);
}

}  // namespace
