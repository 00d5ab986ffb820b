#include "INF/Grundzusammenfuehrung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <set>

#include "INF/ACErkennung.h"
#include "INF/ACGrundreduzibilitaet.h"
#include "INF/Generierung.h"
#include "Kindprozess.h"
#include "NF/NFBildung.h"

namespace {

// Standard signature: f/2 h/2 g/1 s/1 k/3 a b c, LPO f > g > h > s > k > a > b > c.
struct GZ : GenUmgebung {
  void SetUp() override {
    GenUmgebung::SetUp();
    // The cases print their trace while it is on; the tests expect it off, as the
    // program start has it.
    ASSERT_EQ(GZ_TraceAn, 0) << "the ground-joinability trace is on at the start of the test";
    PA_Paras.doGZFB = 1;
    NF_Normalform = NF_Mixmost;
  }
  void TearDown() override {
    PA_Paras.doGZFB = 0;
    GenUmgebung::TearDown();
  }

  // A record as fact creation leaves it, but not in any tree.
  static TermpaarT *Lose(const std::string &l, const std::string &r, bool equation) {
    int depth;
    TermpaarT *p = NeuesPaar(l, r, &depth);
    p->Nummer = equation ? -99 : 99;
    p->GZStatus = GZ_Ungetestet;
    if (equation) p->Gegenrichtung = p;  // only the presence of a partner is read
    return p;
  }
};

std::string Zeuge(const TermpaarT *p) {
  if (p->ZeugeLinks == nullptr) return "-";
  return T(p->ZeugeLinks) + " / " + T(p->ZeugeRechts);
}

// Which facts are analysed at all, and the status each one gets.
TEST_F(GZ, ForwardClassification) {
  struct Fall {
    const char *l, *r;
    int result, status;
  } cases[] = {
      {"f(x1, x2)", "f(x2, x1)", 0, GZ_ACGesetz},
      {"f(f(x1, x2), x3)", "f(x1, f(x2, x3))", 0, GZ_ACGesetz},
      {"f(x1, f(x2, x3))", "f(x2, f(x1, x3))", 0, GZ_ACGesetz},
      {"f(a, b)", "f(b, a)", 0, GZ_ZuWenigeVariablen},
      {"f(x1, a)", "f(a, x1)", 0, GZ_ZuWenigeVariablen},
      {"k(f(x1, x2), f(x3, x4), f(x5, x6))", "k(f(x6, x5), f(x4, x3), f(x2, x1))", 0, GZ_ZuVieleVariablen},
      // five variables are analysed; nothing joins this one
      {"k(f(x1, x2), f(x3, x4), x5)", "k(f(x5, x4), f(x3, x2), x1)", 0, GZ_Gescheitert},
      {"f(x1, g(x2))", "f(x2, g(x1))", 0, GZ_Gescheitert},
  };
  for (const Fall &c : cases) {
    TermpaarT *p = Lose(c.l, c.r, true);
    EXPECT_EQ(GZ_GrundzusammenfuehrbarVorwaerts(p), c.result) << c.l << " = " << c.r;
    EXPECT_EQ(p->GZStatus, c.status) << c.l << " = " << c.r;
    EXPECT_EQ(p->ZeugeLinks != nullptr, c.status == GZ_Gescheitert) << c.l;
  }
  // without "-gj" nothing is touched
  PA_Paras.doGZFB = 0;
  TermpaarT *p = Lose("f(x1, g(x2))", "f(x2, g(x1))", true);
  EXPECT_EQ(GZ_GrundzusammenfuehrbarVorwaerts(p), 0);
  EXPECT_EQ(GZ_GrundzusammenfuehrbarRueckwaerts(p, p), 0);
  EXPECT_EQ(p->GZStatus, GZ_Ungetestet);
  EXPECT_EQ(p->ZeugeLinks, nullptr);
  TermzelleT *s = Term("f(x3, g(x2))"), *t = Term("f(x2, g(x3))");
  EXPECT_EQ(GZ_TermpaarGrundzusammenfuehrbar(s, t), 0);
  EXPECT_EQ(T(s), "f(x1,g(x2))");  // renamed even so
  TO_TermLoeschen(s);
  TO_TermLoeschen(t);
}

// The first failing case in the prescribed order is the witness: x1 becomes c1, then
// x2 goes below it (x1 shifts to c2); fresh constants print as c<i>.
TEST_F(GZ, WitnessIsTheFirstFailingCase) {
  TermpaarT *p = Lose("f(x1, g(x2))", "f(x2, g(x1))", true);
  EXPECT_EQ(GZ_GrundzusammenfuehrbarVorwaerts(p), 0);
  EXPECT_EQ(p->GZStatus, GZ_Gescheitert);
  EXPECT_EQ(Zeuge(p), "f(c2,g(c1)) / f(c1,g(c2))");
}

// Joined only by splitting: commutativity orients f(c2, c1) but not f(x1, x2).
TEST_F(GZ, JoinedByCaseAnalysisAndCompareFirst) {
  NeueGleichung("f(x1, x2)", "f(x2, x1)");
  for (bool kbo : {false, true}) {
    SCOPED_TRACE(kbo ? "kbo" : "lpo");
    if (kbo) ORD_InitAposteriori("", "kbo");
    TermpaarT *p = Lose("g(f(x1, x2))", "g(f(x2, x1))", true);
    // subsumed inside the context g(_) at depth 0
    EXPECT_EQ(GZ_GrundzusammenfuehrbarVorwaerts(p), 1);
    EXPECT_EQ(p->GZStatus, GZ_Zusammenfuehrbar);
    TermpaarT *q = Lose("h(f(x1, x2), f(x2, x1))", "h(f(x2, x1), f(x1, x2))", true);
    EXPECT_EQ(GZ_GrundzusammenfuehrbarVorwaerts(q), 1);
    EXPECT_EQ(q->GZStatus, GZ_Zusammenfuehrbar);
    EXPECT_EQ(q->ZeugeLinks, nullptr);
    // called directly: compare first meets the identified case once
    for (int flags : {7, 0}) {
      const KindErgebnis r = ImKindprozess([&] {
        TermpaarT *x = Lose("h(f(x1, x2), f(x2, x1))", "h(f(x2, x1), f(x1, x2))", true);
        const int joined = guteVariable(TO_TermkopieXX(x->linkeSeite), TO_TermkopieXX(x->rechteSeite), 0, x, flags);
        std::printf("result %d\n", joined);
      });
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.out, flags == 7 ? "traritrara\nresult 1\n" : "result 1\n") << flags;
    }
  }
}

// Every call frees its terms, or hands them over as the witness pair.
TEST_F(GZ, NoCellIsLost) {
  NeueGleichung("f(x1, x2)", "f(x2, x1)");
  NeueRegel("g(g(x1))", "x1");
  const auto frei = [] { return static_cast<long>(FreilistenLaenge()); };
  for (int round = 0; round < 2; round++) {
    const long before = frei();
    TermpaarT *p = Lose("h(f(x1, x2), f(x2, x1))", "h(f(x2, x1), f(x1, x2))", true);
    GZ_GrundzusammenfuehrbarVorwaerts(p);
    TermpaarT *q = Lose("f(x1, g(x2))", "f(x2, g(g(g(x1))))", true);
    EXPECT_EQ(GZ_GrundzusammenfuehrbarVorwaerts(q), 0);
    ASSERT_NE(q->ZeugeLinks, nullptr);
    const long witness = TO_Termlaenge(q->ZeugeLinks) + TO_Termlaenge(q->ZeugeRechts);
    if (round == 1) {
      EXPECT_EQ(frei(), before - witness);
    }
    TO_TermLoeschen(q->ZeugeLinks);
    TO_TermLoeschen(q->ZeugeRechts);
  }
}

// The retest gate: facts with status up to 2 are never retested; a failed fact with a
// witness pair is analysed again only when the new fact applies at a witness root.
TEST_F(GZ, RetestGate) {
  TermpaarT *c = NeueGleichung("f(x1, x2)", "f(x2, x1)");
  c->GZStatus = GZ_ACGesetz;
  struct Fall {
    const char *l, *r;
  } cases[] = {
      {"h(g(x1), x2)", "h(g(x2), x1)"},  // f occurs nowhere in the witness
      {"g(f(x1, x2))", "g(f(x2, x1))"},  // f only below the witness roots
  };
  for (const Fall &k : cases) {
    // analysed first as the newest fact, blocked against itself
    TermpaarT *x = NeueGleichung(k.l, k.r);
    x->GZStatus = GZ_Ungetestet;
    x->Blockiert = 1;
    c->Blockiert = 1;  // c is not there yet
    EXPECT_EQ(GZ_GrundzusammenfuehrbarRueckwaerts(x, x), 0);
    c->Blockiert = 0;
    ASSERT_EQ(x->GZStatus, GZ_Gescheitert);
    TermzelleT *l = x->ZeugeLinks, *r = x->ZeugeRechts;
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(GZ_GrundzusammenfuehrbarRueckwaerts(x, c), 0) << k.l;
    EXPECT_EQ(x->ZeugeLinks, l);
    EXPECT_EQ(x->ZeugeRechts, r);
    EXPECT_EQ(x->GZStatus, GZ_Gescheitert);
    Toeten(x, static_cast<int64_t>(HK_AbsTime));
  }
  for (int status : {GZ_Zusammenfuehrbar, GZ_ACGesetz, GZ_ZuWenigeVariablen}) {
    TermpaarT *y = NeueGleichung("h(x1, g(x2))", "h(x2, g(x1))");
    y->GZStatus = status;
    EXPECT_EQ(GZ_GrundzusammenfuehrbarRueckwaerts(y, c), 0);
    EXPECT_EQ(y->GZStatus, status);
    EXPECT_EQ(y->ZeugeLinks, nullptr);
    Toeten(y, static_cast<int64_t>(HK_AbsTime));
  }
  // Commutativity of h applies at the witness roots: the witness goes and the fact is
  // analysed again. The greater side keeps its guard, so it fails again, with a new
  // witness of the same case.
  TermpaarT *x = NeueGleichung("h(g(x1), x2)", "h(g(x2), x1)");
  x->GZStatus = GZ_Ungetestet;
  EXPECT_EQ(GZ_GrundzusammenfuehrbarRueckwaerts(x, x), 0);
  const std::string first = Zeuge(x);
  EXPECT_EQ(first, "h(g(c2),c1) / h(g(c1),c2)");
  TermpaarT *hc = NeueGleichung("h(x1, x2)", "h(x2, x1)");
  const long before = static_cast<long>(FreilistenLaenge());
  const long witness = TO_Termlaenge(x->ZeugeLinks) + TO_Termlaenge(x->ZeugeRechts);
  EXPECT_EQ(GZ_GrundzusammenfuehrbarRueckwaerts(x, hc), 0);
  EXPECT_EQ(x->GZStatus, GZ_Gescheitert);
  EXPECT_EQ(Zeuge(x), first);
  const long now = TO_Termlaenge(x->ZeugeLinks) + TO_Termlaenge(x->ZeugeRechts);
  EXPECT_EQ(static_cast<long>(FreilistenLaenge()), before + witness - now);
  EXPECT_EQ(x->Blockiert, 0);
  EXPECT_EQ(x->Gegenrichtung->Blockiert, 0);
}

// An equation must not be joined by itself in its own retest: it is alive and in the
// tree, and every unchanged case is an instance of it.
TEST_F(GZ, RetestNeverUsesTheFactItself) {
  TermpaarT *n = NeueRegel("s(a)", "a");
  for (const auto &[l, r] : std::vector<std::pair<const char *, const char *>>{
           {"f(x1, g(x2))", "f(x2, g(x1))"}, {"h(x1, f(x2, x3))", "h(x3, f(x2, x1))"}, {"k(x1, x2, a)", "k(x2, x1, b)"}}) {
    TermpaarT *x = NeueGleichung(l, r);
    x->GZStatus = GZ_Ungetestet;
    EXPECT_EQ(GZ_GrundzusammenfuehrbarRueckwaerts(x, n), 0) << l;
    EXPECT_EQ(x->GZStatus, GZ_Gescheitert) << l;
    EXPECT_EQ(x->Blockiert, 0);
    EXPECT_EQ(x->Gegenrichtung->Blockiert, 0);
  }
  // a rule is guarded on its left side only, and blocked as well
  TermpaarT *rule = NeueRegel("f(g(x1), g(x2))", "f(x2, x1)");
  rule->GZStatus = GZ_Ungetestet;
  EXPECT_EQ(GZ_GrundzusammenfuehrbarRueckwaerts(rule, n), 0);
  EXPECT_EQ(rule->GZStatus, GZ_Gescheitert);
}

// Fresh constants beyond what the orderings hold end the run clearly.
TEST_F(GZ, TooManyFreshConstantsAreAnInternalError) {
  const KindErgebnis r = ImKindprozess([&] {
    TermpaarT *x = Lose("f(x1, x2)", "f(x2, x3)", true);
    guteVariable(TO_TermkopieXX(x->linkeSeite), TO_TermkopieXX(x->rechteSeite), 5, x, 0);
  });
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("more fresh constants than the orderings hold"), std::string::npos) << r.out;
}

// ---------------------------------------------------------------------------
// Differential test: every verdict "ground joinable" is checked by brute force. The
// fact's variables are replaced by all tuples of a few ground terms, and the two
// instances must have a common reduct under the other facts (rules always, equations
// where the instance is oriented), found by searching every reduct.

using Menge = std::set<SymV>;

struct RefFaktum {
  SymV l, r;
  bool regel;
};

SymV Vek(const std::string &text) {
  TermzelleT *t = Term(text);
  SymV v = Symbole(t);
  TO_TermLoeschen(t);
  return v;
}

// All terms reachable from t in at most limit terms; false if there were more.
bool Redukte(const SymV &t, const std::vector<RefFaktum> &facts, Menge &seen, size_t limit) {
  std::deque<SymV> todo{t};
  seen.insert(t);
  while (!todo.empty()) {
    const SymV u = todo.front();
    todo.pop_front();
    for (size_t i = 0; i < u.size(); i++)
      for (const RefFaktum &f : facts)
        for (int dir = 0; dir < (f.regel ? 1 : 2); dir++) {
          const SymV &pl = dir == 0 ? f.l : f.r, &pr = dir == 0 ? f.r : f.l;
          std::map<SymbolT, SymV> sigma;
          if (!RefMatch(pl, u, i, sigma)) continue;
          const SymV redex = RefTeil(u, i), contractum = RefInstanz(pr, sigma);
          if (!f.regel && !RefGroesser(redex, contractum)) continue;
          const SymV v = RefErsetzen(u, i, contractum);
          if (seen.insert(v).second) {
            if (seen.size() > limit) return false;
            todo.push_back(v);
          }
        }
  }
  return true;
}

// 1 joinable in every instance, 0 some instance is not, -1 the search was too big.
int RefGrundzusammenfuehrbar(const SymV &l, const SymV &r, const std::vector<RefFaktum> &facts,
                             const std::vector<SymV> &ground) {
  SymbolT lowest = 0;
  for (SymbolT s : l) lowest = std::min(lowest, s);
  for (SymbolT s : r) lowest = std::min(lowest, s);
  const int n = -lowest;
  std::vector<size_t> pick(static_cast<size_t>(n), 0);
  for (;;) {
    std::map<SymbolT, SymV> sigma;
    for (int v = 0; v < n; v++) sigma[static_cast<SymbolT>(-1 - v)] = ground[pick[static_cast<size_t>(v)]];
    Menge a, b;
    if (!Redukte(RefInstanz(l, sigma), facts, a, 3000) || !Redukte(RefInstanz(r, sigma), facts, b, 3000)) return -1;
    bool common = false;
    for (const SymV &u : a)
      if (b.count(u)) {
        common = true;
        break;
      }
    if (!common) return 0;
    int v = 0;
    while (v < n && ++pick[static_cast<size_t>(v)] == ground.size()) pick[static_cast<size_t>(v++)] = 0;
    if (v == n) return 1;
  }
}

// Random pools of laws over f, h, g and a, b; each candidate is a random equation
// with two or three variables, tested forward (not in the tree) and backward (in
// the tree, as the newest fact), each verdict "joinable" checked against the other
// facts by brute force over the ground terms a, b, g(a), f(a, b), h(b, a).
TEST_F(GZ, DifferentialAgainstBruteForce) {
  const std::vector<std::pair<const char *, const char *>> laws = {
      {"f(x1, x2)", "f(x2, x1)"},
      {"h(x1, x2)", "h(x2, x1)"},
      {"f(f(x1, x2), x3)", "f(x1, f(x2, x3))"},
      {"f(x1, f(x2, x3))", "f(x2, f(x1, x3))"},
      {"g(g(x1))", "x1"},
      {"g(f(x1, x2))", "f(g(x1), g(x2))"},
      {"h(x1, x1)", "x1"},
      {"f(x1, x1)", "x1"},
      {"h(a, x1)", "a"},
      {"f(x1, h(x1, x2))", "x1"},
      {"h(x1, f(x1, x2))", "x1"},
      {"h(f(x1, x2), x3)", "h(f(x2, x1), x3)"},
  };
  const std::vector<SymV> ground = {Vek("a"), Vek("b"), Vek("g(a)"), Vek("f(a, b)"), Vek("h(b, a)")};
  std::mt19937 rng(4711);
  auto zahl = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::function<std::string(int, int)> zufall = [&](int depth, int vars) -> std::string {
    const int r = zahl(0, 9);
    if (depth >= 3 || r < 3) {
      const int v = zahl(0, vars + 1);
      if (v < vars) return "x" + std::to_string(v + 1);
      return v == vars ? "a" : "b";
    }
    if (r < 5) return "g(" + zufall(depth + 1, vars) + ")";
    return std::string(r < 8 ? "f(" : "h(") + zufall(depth + 1, vars) + ", " + zufall(depth + 1, vars) + ")";
  };
  int joined = 0, checked = 0;
  for (int round = 0; round < 160; round++) {
    TearDown();
    SetUp();
    const bool kbo = round % 2 == 1;
    ORD_InitAposteriori("", kbo ? "kbo" : "lpo");
    std::vector<RefFaktum> facts;
    for (const auto &[l, r] : laws) {
      if (zahl(0, 2) != 0) continue;
      const SymV lv = Vek(l), rv = Vek(r);
      if (RefGroesser(lv, rv)) {
        NeueRegel(l, r);
        facts.push_back({lv, rv, true});
      } else {
        NeueGleichung(l, r);
        facts.push_back({lv, rv, false});
      }
    }
    for (int k = 0; k < 8; k++) {
      const int vars = zahl(2, 3);
      std::string ls = zufall(0, vars), rs;
      // a permutation of the variables of the left side, or a random side
      if (zahl(0, 1) == 0) {
        rs = ls;
        for (char &ch : rs)
          if (ch >= '1' && ch <= '0' + vars) ch = static_cast<char>('1' + (vars - (ch - '1') - 1) % vars);
      } else {
        rs = zufall(0, vars);
      }
      SymV lv = Vek(ls), rv = Vek(rs);
      if (lv == rv) continue;
      Umbenennen(lv, rv);
      for (bool backward : {false, true}) {
        SCOPED_TRACE(std::string(kbo ? "kbo " : "lpo ") + (backward ? "backward " : "forward ") + ls + " = " + rs);
        int verdict;
        TermpaarT *x;
        if (backward) {
          x = NeueGleichung(ls, rs);
          x->GZStatus = GZ_Ungetestet;
          verdict = GZ_GrundzusammenfuehrbarRueckwaerts(x, x);
          Toeten(x, static_cast<int64_t>(HK_AbsTime));
          HK_AbsTime++;  // dead from now on
        } else {
          x = Lose(ls, rs, true);
          verdict = GZ_GrundzusammenfuehrbarVorwaerts(x);
        }
        if (verdict != 1) continue;
        joined++;
        const int ref = RefGrundzusammenfuehrbar(lv, rv, facts, ground);
        if (ref < 0) continue;
        checked++;
        EXPECT_EQ(ref, 1);
      }
    }
  }
  // the test must have had something to check
  EXPECT_GT(checked, 10) << joined;
}

}  // namespace
