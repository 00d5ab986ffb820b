#include "INF/ConfluenceTrees.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "INF/ConstraintSolver.h"
#include "INF/Constraints.h"
#include "INF/Matchhilfen.h"
#include "Kindprozess.h"

namespace {

// The standard signature under "cons" with the precedence f > g > h > s > k > a > b > c,
// rules and equations straight in the trees of the active facts.
struct CTrees : MatchUmgebung {
  void SetUp() override {
    MatchUmgebung::SetUp();
    ASSERT_EQ(ORD_InitAposteriori("", "cons:prec=f.g.h.s.k.a.b.c"), 1);
    ASSERT_EQ(ORD_OrdIstcLPO(), 1);
    BO_Variablenbankgrenze = -4;
    CO_InitAposteriori();
    CO_setCurrentContext(nullptr);
    PA_Paras.maxNodeCount = 0;
    PA_Paras.CTreeS = 1;
    PA_Paras.CTreeP = 1;
    PA_Paras.sortDCons = 0;
    PA_Paras.optDCons = 0;
    PA_Paras.preferD1 = 0;
  }
  void TearDown() override {
    CO_setCurrentContext(nullptr);
    MatchUmgebung::TearDown();
  }
  // Runs the version on the two terms in a child and returns what it printed; the
  // result goes to *result.
  KindErgebnis Lauf(int version, const std::string &s, const std::string &t) {
    TermzelleT *l = Term(s), *r = Term(t);
    KindErgebnis k = ImKindprozess([&] {
      const uint64_t result = CO_GroundJoinable(version, l, r);
      std::printf("=%d\n", static_cast<int>(result));
    });
    TO_TermLoeschen(l);
    TO_TermLoeschen(r);
    return k;
  }
};

// Replaces the number of every "\ctree{n}" by "#": the counters count on across the
// tests that ran before in this process.
std::string OhneBaumnummer(std::string text) {
  for (size_t i = text.find("\\ctree{"); i != std::string::npos; i = text.find("\\ctree{", i + 1)) {
    const size_t a = i + 7, b = text.find('}', a);
    text.replace(a, b - a, "#");
  }
  return text;
}

int Baumnummer(const std::string &text, size_t from = 0) {
  const size_t i = text.find("\\ctree{", from);
  return i == std::string::npos ? -1 : std::atoi(text.c_str() + i + 7);
}

// ---- the dispatcher ----

TEST_F(CTrees, VersionZeroAndOtherOrderingsRunNothing) {
  KindErgebnis k = Lauf(0, "f(x1,a)", "g(x1)");
  EXPECT_EQ(k.status, 0);
  EXPECT_EQ(k.out, "=0\n");
  ASSERT_EQ(ORD_InitAposteriori("", "lpo:prec=f.g.h.s.k.a.b.c"), 1);
  for (int version : {62, 8, 9, 4, -1}) {
    k = Lauf(version, "f(x1,a)", "g(x1)");
    EXPECT_EQ(k.status, 0) << version;
    EXPECT_EQ(k.out, "=0\n") << version;
  }
  TermzelleT *l = Term("a"), *r = Term("b");
  TermzelleT *wl = l, *wr = r;
  EXPECT_EQ(CO_GroundJoinableWithWitnesses(62, l, r, &wl, &wr), 0u);
  EXPECT_EQ(wl, nullptr);
  EXPECT_EQ(wr, nullptr);
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
}

TEST_F(CTrees, UnsupportedVersionsEndTheRun) {
  for (int version : {9, 13, 19, 23, 29, 33, 39, 43, 49, 53, 59, 63, 69, 73, 77, 79, 81, 4566, -1}) {
    KindErgebnis k = Lauf(version, "a", "b");
    EXPECT_EQ(k.status, 4) << version;
    EXPECT_NE(k.out.find("unsupported version!"), std::string::npos) << version << k.out;
  }
  KindErgebnis k = ImKindprozess([] { CO_HandleGoal(); });
  EXPECT_EQ(k.status, 4);
  EXPECT_NE(k.out.find("no longer use for CO_HandleGoal"), std::string::npos) << k.out;
}

TEST_F(CTrees, WitnessesAreAlwaysNull) {
  TermzelleT *l = Term("g(x1)"), *r = Term("g(x1)");
  KindErgebnis k = ImKindprozess([&] {
    TermzelleT *wl = l, *wr = r;
    const uint32_t result = CO_GroundJoinableWithWitnesses(62, l, r, &wl, &wr);
    std::printf("=%u %d %d\n", result, wl == nullptr, wr == nullptr);
  });
  EXPECT_EQ(k.status, 0);
  EXPECT_NE(k.out.find("=0 1 1\n"), std::string::npos) << k.out;
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
}

// Versions 10 to 12 and 20 to 22 run version 1 or 2 with a limit that is reset
// afterwards; with no equation matching either side nothing is expanded.
TEST_F(CTrees, LimitsAreSetAroundTheSilentVersions) {
  TermzelleT *l = Term("f(x1,a)"), *r = Term("g(x1)");
  KindErgebnis k = ImKindprozess([&] {
    for (int v : {1, 2, 10, 11, 12, 20, 21, 22})
      std::printf("%d:%d %d %d\n", v, static_cast<int>(CO_GroundJoinable(v, l, r)), length_limit,
                  depth_limit);
  });
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
  EXPECT_EQ(k.status, 0) << k.err;
  EXPECT_EQ(k.out, "1:0 0 0\n2:0 0 0\n10:0 0 0\n11:0 0 0\n12:0 0 0\n20:0 0 0\n21:0 0 0\n22:0 0 0\n");
}

// ---- version 62 without constrained steps ----

// The root makes no leaf test: identical sides with no equation end in "\GiveUp".
TEST_F(CTrees, IdenticalSidesWithoutEquationsGiveUp) {
  Regel("g(x1)", "a");
  KindErgebnis k = Lauf(62, "g(x1)", "g(x1)");
  EXPECT_EQ(k.status, 0);
  EXPECT_EQ(OhneBaumnummer(k.out),
            "\\ctree{#}{%\n"
            "  \\Node{g(x1)}{g(x1)}{;;}{%\n"
            "    \\GiveUp%\n"
            "  }%\n"
            "}{\\Fail}%\n"
            "=0\n");
}

TEST_F(CTrees, TreeCounterCountsOnAndVersionEightHasItsOwn) {
  TermzelleT *l = Term("f(x1,a)"), *r = Term("g(x1)");
  KindErgebnis k = ImKindprozess([&] {
    CO_GroundJoinable(62, l, r);
    CO_GroundJoinable(8, l, r);
    CO_GroundJoinable(62, l, r);
    CO_GroundJoinable(8, l, r);
  });
  EXPECT_EQ(k.status, 0);
  const size_t second = k.out.find("\\ctree{", 1);
  const size_t third = k.out.find("\\ctree{", second + 1);
  const size_t fourth = k.out.find("\\ctree{", third + 1);
  ASSERT_NE(fourth, std::string::npos) << k.out;
  EXPECT_EQ(Baumnummer(k.out, third), Baumnummer(k.out) + 1);
  EXPECT_EQ(Baumnummer(k.out, fourth), Baumnummer(k.out, second) + 1);
  // The same tree text apart from the numbers.
  EXPECT_EQ(OhneBaumnummer(k.out.substr(0, second)), OhneBaumnummer(k.out.substr(second, third - second)));
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
}

TEST_F(CTrees, NodeLimitOneStopsAtTheRoot) {
  Gleichung("f(x1,x2)", "f(x2,x1)");
  PA_Paras.maxNodeCount = 1;
  KindErgebnis k = Lauf(62, "f(x1,x2)", "f(x2,x1)");
  EXPECT_EQ(k.status, 0);
  EXPECT_EQ(OhneBaumnummer(k.out),
            "\\ctree{#}{%\n"
            "  \\Node{f(x1,x2)}{f(x2,x1)}{;;}{%\n"
            "    \\ToManyNodes%\n"
            "  }%\n"
            "}{\\Fail}%\n"
            "=0\n");
}

TEST_F(CTrees, DefaultNodeLimit) {
  EXPECT_EQ(CO_Knotengrenze(), CO_StandardKnotengrenze);
  PA_Paras.maxNodeCount = 7;
  EXPECT_EQ(CO_Knotengrenze(), 7u);
}


// Version 80 backtracks: when the first rule that applies leads to a dead end, the
// next one is tried. In one of the two rule sets the first match fails; version 50
// stops there, version 80 goes on and succeeds.
TEST_F(CTrees, Version80TriesTheNextAlternative) {
  bool deadEndSeen = false;
  for (int order = 0; order < 2; order++) {
    BO_BaumInitialisieren(&RE_Regelbaum);
    // Two leaves of the rule index, the dead end once under each.
    if (order == 0) {
      Regel("s(x1)", "a");
      Regel("s(b)", "b");
    } else {
      Regel("s(x1)", "x1");
      Regel("s(b)", "a");
    }
    KindErgebnis k50 = Lauf(50, "s(b)", "b");
    KindErgebnis k80 = Lauf(80, "s(b)", "b");
    EXPECT_EQ(k80.status, 0) << k80.err;
    EXPECT_NE(k80.out.find("}{\\Success}%\n=1\n"), std::string::npos) << k80.out;
    EXPECT_EQ(k80.out.find("testing s(b) = b...\n\\ctree{"), 0u) << k80.out;
    if (k50.out.find("=0\n") != std::string::npos) {
      deadEndSeen = true;
      const size_t giveUp = k80.out.find("\\GiveUp%");
      ASSERT_NE(giveUp, std::string::npos) << k80.out;
      // The dead end is closed and the second rule's child follows it.
      EXPECT_NE(k80.out.find("\\Node{b}{b}{;;}{%", giveUp), std::string::npos) << k80.out;
    }
  }
  EXPECT_TRUE(deadEndSeen);
}

// ---- with the constraint solver ----


// The redex is above its contractum in every case: the unchanged branch is
// unsatisfiable, the rewritten one closes at once.
TEST_F(CTrees, GoldenConstrainedStepWithUnsatBranch) {
  Gleichung("g(g(x1))", "g(x1)");
  KindErgebnis k = Lauf(62, "g(g(x1))", "g(x1)");
  EXPECT_EQ(k.status, 0) << k.err;
  EXPECT_EQ(OhneBaumnummer(k.out),
            "\\ctree{#}{%\n"
            "  \\Node{g(g(x1))}{g(x1)}{;;}{%\n"
            "    \\CRewrite{1}{L}{%\n"
            "      \\Node{g(g(x1))}{g(x1)}{g(x1) :>= g(g(x1));;}{%\n"
            "        \\Unsat%\n"
            "      }%\n"
            "      \\Node{g(x1)}{g(x1)}{g(g(x1)) :>: g(x1);;}{%\n"
            "        \\Equal%\n"
            "      }%\n"
            "    }%\n"
            "  }%\n"
            "}{\\Success}%\n"
            "=1\n");
}

// Below the root: the rewritten child splits on its decided constraint into one
// empty case, which rewrites by a rule from position 1 and closes.
TEST_F(CTrees, GoldenSplitThenRuleStep) {
  Gleichung("g(g(x1))", "g(x1)");
  Regel("s(x1)", "x1");
  KindErgebnis k = Lauf(62, "s(g(g(x1)))", "g(x1)");
  EXPECT_EQ(k.status, 0) << k.err;
  EXPECT_EQ(OhneBaumnummer(k.out),
            "\\ctree{#}{%\n"
            "  \\Node{s(g(g(x1)))}{g(x1)}{;;}{%\n"
            "    \\CRewrite{1}{L.1}{%\n"
            "      \\Node{s(g(g(x1)))}{g(x1)}{g(x1) :>= g(g(x1));;}{%\n"
            "        \\Unsat%\n"
            "      }%\n"
            "      \\Node{s(g(x1))}{g(x1)}{g(g(x1)) :>: g(x1);;}{%\n"
            "        \\Split{%\n"
            "          \\Node{s(g(x1))}{g(x1)}{;;}{%\n"
            "            \\Rewrite{R}{1}{L}{%\n"
            "              \\Node{g(x1)}{g(x1)}{;;}{%\n"
            "                \\Equal%\n"
            "              }%\n"
            "            }%\n"
            "          }%\n"
            "        }%\n"
            "      }%\n"
            "    }%\n"
            "  }%\n"
            "}{\\Success}%\n"
            "=1\n");
}

// Version 7: the rewritten child comes first, and a split dumps its solutions.
TEST_F(CTrees, GoldenVersion7WithSolutionDump) {
  Gleichung("g(g(x1))", "g(x1)");
  Regel("s(x1)", "x1");
  KindErgebnis k = Lauf(7, "s(g(g(x1)))", "g(x1)");
  EXPECT_EQ(k.status, 0) << k.err;
  EXPECT_EQ(OhneBaumnummer(k.out),
            "\\ctree{#}{%\n"
            "  \\Node{s(g(g(x1)))}{g(x1)}{;;}{%\n"
            "    \\CRewrite{1}{L.1}{%\n"
            "      \\Node{s(g(x1))}{g(x1)}{g(g(x1)) :>: g(x1);;}{%\n"
            "% ####################START\n"
            "% 1: ;\n"
            "% ####################STOP\n"
            "        \\Split{%\n"
            "          \\Node{s(g(x1))}{g(x1)}{;;}{%\n"
            "            \\Rewrite{R}{1}{L}{%\n"
            "              \\Node{g(x1)}{g(x1)}{;;}{%\n"
            "                \\Equal%\n"
            "              }%\n"
            "            }%\n"
            "          }%\n"
            "        }%\n"
            "      }%\n"
            "      \\Node{s(g(g(x1)))}{g(x1)}{g(x1) :>= g(g(x1));;}{%\n"
            "        \\Unsat%\n"
            "      }%\n"
            "    }%\n"
            "  }%\n"
            "}{\\Success}%\n"
            "=1\n");
}

// ---- brute force over ground instances ----

struct GBaum {
  SymbolT f;
  std::vector<GBaum> a;
  bool operator<(const GBaum &o) const {
    if (f != o.f) return f < o.f;
    return a < o.a;
  }
  bool operator==(const GBaum &o) const = default;
};

GBaum AusSymbolen(const std::vector<SymbolT> &v, size_t &i) {
  GBaum t{v[i++], {}};
  const int n = t.f < 0 ? 0 : SO_Stelligkeit(t.f);
  for (int j = 0; j < n; j++) t.a.push_back(AusSymbolen(v, i));
  return t;
}
GBaum Baum(const std::string &text) {
  const std::vector<SymbolT> v = Symbolfolge(text);
  size_t i = 0;
  return AusSymbolen(v, i);
}

// The precedence installed in the fixture: f > g > h > s > k > a > b > c.
int Rang(SymbolT f) {
  static const std::map<SymbolT, int> rang = {{baum::F, 0}, {baum::G, 1}, {baum::H, 2},
                                               {baum::S, 3}, {baum::K, 4}, {baum::A, 5},
                                               {baum::B, 6}, {baum::C, 7}};
  return rang.at(f);
}

// Textbook path ordering on ground terms.
bool Groesser(const GBaum &s, const GBaum &t) {
  for (const GBaum &x : s.a)
    if (x == t || Groesser(x, t)) return true;
  auto ueberAllen = [&] {
    for (const GBaum &y : t.a)
      if (!Groesser(s, y)) return false;
    return true;
  };
  if (s.f != t.f) return Rang(s.f) < Rang(t.f) && ueberAllen();
  for (size_t i = 0; i < s.a.size(); i++)
    if (!(s.a[i] == t.a[i])) return Groesser(s.a[i], t.a[i]) && ueberAllen();
  return false;
}

bool Passt(const GBaum &p, const GBaum &t, std::map<SymbolT, GBaum> &sigma) {
  if (p.f < 0) {
    auto it = sigma.find(p.f);
    if (it == sigma.end()) {
      sigma[p.f] = t;
      return true;
    }
    return it->second == t;
  }
  if (p.f != t.f) return false;
  for (size_t i = 0; i < p.a.size(); i++)
    if (!Passt(p.a[i], t.a[i], sigma)) return false;
  return true;
}

GBaum Einsetzen(const GBaum &t, const std::map<SymbolT, GBaum> &sigma) {
  if (t.f < 0) return sigma.at(t.f);
  GBaum r{t.f, {}};
  for (const GBaum &x : t.a) r.a.push_back(Einsetzen(x, sigma));
  return r;
}

using Gleichungen = std::vector<std::pair<GBaum, GBaum>>;

// Every term one ordered step below t.
void Nachfolger(const GBaum &t, const Gleichungen &e, std::vector<GBaum> &out) {
  for (const auto &[l, r] : e) {
    for (int dir = 0; dir < 2; dir++) {
      const GBaum &u = dir ? r : l, &w = dir ? l : r;
      std::map<SymbolT, GBaum> sigma;
      if (!Passt(u, t, sigma)) continue;
      GBaum c = Einsetzen(w, sigma);
      if (Groesser(t, c)) out.push_back(c);
    }
  }
  for (size_t i = 0; i < t.a.size(); i++) {
    std::vector<GBaum> sub;
    Nachfolger(t.a[i], e, sub);
    for (GBaum &x : sub) {
      GBaum c = t;
      c.a[i] = std::move(x);
      out.push_back(std::move(c));
    }
  }
}

// All ordered reducts of t; false when there are too many to tell.
bool Redukte(const GBaum &t, const Gleichungen &e, std::set<GBaum> &seen) {
  std::vector<GBaum> todo{t};
  seen.insert(t);
  while (!todo.empty()) {
    GBaum x = todo.back();
    todo.pop_back();
    std::vector<GBaum> next;
    Nachfolger(x, e, next);
    for (GBaum &y : next)
      if (seen.insert(y).second) todo.push_back(y);
    if (seen.size() > 3000) return false;
  }
  return true;
}

// Whether the ground terms s and t have a common ordered reduct: 0 no, 1 yes, 2 too
// many reducts to tell.
int GemeinsamesRedukt(const GBaum &s, const GBaum &t, const Gleichungen &e) {
  std::set<GBaum> rs, rt;
  if (!Redukte(s, e, rs) || !Redukte(t, e, rt)) return 2;
  for (const GBaum &x : rs)
    if (rt.count(x)) return 1;
  return 0;
}

// Over every instance of the variables by the candidates: 0 when one has no common
// reduct (it goes to *zeuge), 1 when all have, 2 when some could not be told.
int JedeInstanz(const GBaum &s, const GBaum &t, const Gleichungen &e,
                const std::vector<SymbolT> &vars, const std::vector<GBaum> &kandidaten,
                std::map<SymbolT, GBaum> *zeuge = nullptr) {
  std::vector<size_t> wahl(vars.size(), 0);
  int answer = 1;
  for (;;) {
    std::map<SymbolT, GBaum> sigma;
    for (size_t i = 0; i < vars.size(); i++) sigma[vars[i]] = kandidaten[wahl[i]];
    const int r = GemeinsamesRedukt(Einsetzen(s, sigma), Einsetzen(t, sigma), e);
    if (r == 0) {
      if (zeuge != nullptr) *zeuge = sigma;
      return 0;
    }
    if (r == 2) answer = 2;
    size_t i = 0;
    while (i < wahl.size() && ++wahl[i] == kandidaten.size()) wahl[i++] = 0;
    if (i == wahl.size()) return answer;
  }
}

// 0: some instance over a, b, c has no common reduct; 1: all have; 2: unknown.
int GrundZusammenfuehrbar(const GBaum &s, const GBaum &t, const Gleichungen &e) {
  const std::vector<GBaum> consts = {GBaum{baum::A, {}}, GBaum{baum::B, {}}, GBaum{baum::C, {}}};
  return JedeInstanz(s, t, e, {-1, -2}, consts);
}

std::string ZufallsTerm(std::mt19937 &rng, int depth) {
  const int pick = static_cast<int>(rng() % (depth > 0 ? 6 : 4));
  switch (pick) {
    case 0: return "x1";
    case 1: return "x2";
    case 2: return "a";
    case 3: return rng() % 2 ? "b" : "x1";
    case 4: return "g(" + ZufallsTerm(rng, depth - 1) + ")";
    default: return "f(" + ZufallsTerm(rng, depth - 1) + "," + ZufallsTerm(rng, depth - 1) + ")";
  }
}

std::set<SymbolT> Vars(const GBaum &t) {
  std::set<SymbolT> v;
  if (t.f < 0) v.insert(t.f);
  for (const GBaum &x : t.a) {
    std::set<SymbolT> w = Vars(x);
    v.insert(w.begin(), w.end());
  }
  return v;
}

// Every pair a version calls joinable is joinable in every ground instance over
// a, b and c under ordered rewriting with the active equations.
TEST_F(CTrees, JoinableAnswersHoldInEveryGroundInstance) {
  const int versions[] = {1, 2, 3, 4, 5, 6, 7, 8, 30, 31, 32, 40, 41, 42, 50, 51, 52,
                          60, 61, 62, 70, 71, 72, 78, 80, 4567, 10, 20};
  PA_Paras.maxNodeCount = 400;
  std::mt19937 rng(4711);
  int joinable = 0;
  for (int round = 0; round < 150; round++) {
    BO_BaumInitialisieren(&RE_Gleichungsbaum);
    Gleichungen e;
    const int n = 1 + static_cast<int>(rng() % 2);
    while (static_cast<int>(e.size()) < n) {
      const std::string l = ZufallsTerm(rng, 2), r = ZufallsTerm(rng, 2);
      GBaum bl = Baum(l), br = Baum(r);
      if (bl == br || bl.f < 0 || br.f < 0 || Vars(bl) != Vars(br)) continue;
      Gleichung(l, r);
      e.push_back({bl, br});
    }
    const std::string s = ZufallsTerm(rng, 2), t = ZufallsTerm(rng, 2);
    const int truth = GrundZusammenfuehrbar(Baum(s), Baum(t), e);
    TermzelleT *ls = Term(s), *rt = Term(t);
    KindErgebnis k = ImKindprozess([&] {
      for (int v : versions)
        std::fprintf(stderr, "%d:%d\n", v, static_cast<int>(CO_GroundJoinable(v, ls, rt)));
    });
    TO_TermLoeschen(ls);
    TO_TermLoeschen(rt);
    ASSERT_EQ(k.status, 0) << s << " = " << t << "\n" << k.err;
    std::map<int, int> answers;
    for (size_t at = 0; at < k.err.size();) {
      const size_t end = k.err.find('\n', at);
      int v = 0, answer = 0;
      if (std::sscanf(k.err.c_str() + at, "%d:%d", &v, &answer) == 2) answers[v] = answer;
      at = end == std::string::npos ? k.err.size() : end + 1;
    }
    for (int v : versions) {
      ASSERT_TRUE(answers.count(v)) << v;
      const int answer = answers[v];
      if (answer == 1) joinable++;
      if (answer == 1 && truth == 0) ADD_FAILURE() << "version " << v << " calls " << s << " = " << t << " joinable";
    }
  }
  // The sample must reach the joinable answers it checks.
  EXPECT_GT(joinable, 0);
}


// The versions' answers on s = t, one run in a child; the trees go to its stdout.
std::map<int, int> Antworten(const std::vector<int> &versions, TermzelleT *s, TermzelleT *t,
                             KindErgebnis *k) {
  *k = ImKindprozess([&] {
    for (int v : versions)
      std::fprintf(stderr, "%d:%d\n", v, static_cast<int>(CO_GroundJoinable(v, s, t)));
  });
  std::map<int, int> answers;
  for (size_t at = 0; at < k->err.size();) {
    const size_t end = k->err.find('\n', at);
    int v = 0, answer = 0;
    if (std::sscanf(k->err.c_str() + at, "%d:%d", &v, &answer) == 2) answers[v] = answer;
    at = end == std::string::npos ? k->err.size() : end + 1;
  }
  return answers;
}

const std::vector<int> alleVersionen = {1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12,
                                        20, 21, 22, 30, 31, 32, 40, 41, 42, 50, 51,
                                        52, 60, 61, 62, 70, 71, 72, 78, 80, 4567};

// Every version answers "not joinable" on s = t.
void KeineVersionFuehrtZusammen(const std::string &s, const std::string &t) {
  TermzelleT *l = Term(s), *r = Term(t);
  KindErgebnis k;
  std::map<int, int> answers = Antworten(alleVersionen, l, r, &k);
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
  ASSERT_EQ(k.status, 0) << k.err;
  for (int v : alleVersionen) {
    ASSERT_TRUE(answers.count(v)) << v;
    EXPECT_EQ(answers[v], 0) << "version " << v;
  }
}

// A constrained step whose complementary case has many solutions: the ground instance
// x2 = x3 = a lies in a late one (x3 = x2, x2 above c), and there the two sides have
// different irreducible forms. Every version that looks at all cases must fail.
TEST_F(CTrees, EveryCaseOfTheComplementaryConstraintIsTested) {
  const char *e1l = "h(s(x2),f(x3,c))", *e1r = "h(s(b),f(x2,x3))";
  const char *e2l = "h(s(b),f(x2,x3))", *e2r = "h(h(a,x3),f(b,x2))";
  Gleichung(e1l, e1r);
  Gleichung(e2l, e2r);
  const Gleichungen e = {{Baum(e1l), Baum(e1r)}, {Baum(e2l), Baum(e2r)}};
  const std::string s = "h(s(x2),f(x3,c))", t = "h(h(a,x3),f(b,x2))";
  const std::map<SymbolT, GBaum> sigma = {{-2, Baum("a")}, {-3, Baum("a")}};
  ASSERT_EQ(GemeinsamesRedukt(Einsetzen(Baum(s), sigma), Einsetzen(Baum(t), sigma), e), 0);
  PA_Paras.maxNodeCount = 400;
  KeineVersionFuehrtZusammen(s, t);
}

// A split whose first case closes and whose second does not. The root's constrained
// step reads h(a,x1) = h(x1,x1) from right to left at h(x1,x1); its unrewritten case
// h(a,x1) :>= h(x1,x1) splits into x1 = a (the instance h(a,a) = h(a,a) is equal) and
// a above x1 (h(x1,x1) = h(x1,a) has no step left, and at x1 = b both sides are
// irreducible). The rewritten case would close by commutativity; the failing second
// case of the split must fail the tree.
TEST_F(CTrees, GoldenSplitWithAFailingSecondCase) {
  const char *e1l = "h(x1,x2)", *e1r = "h(x2,x1)", *e2l = "h(a,x1)", *e2r = "h(x1,x1)";
  Gleichung(e1l, e1r);
  Gleichung(e2l, e2r);
  const Gleichungen e = {{Baum(e1l), Baum(e1r)}, {Baum(e2l), Baum(e2r)}};
  const std::map<SymbolT, GBaum> sigma = {{-1, Baum("b")}};
  ASSERT_EQ(GemeinsamesRedukt(Einsetzen(Baum("h(x1,x1)"), sigma),
                              Einsetzen(Baum("h(x1,a)"), sigma), e), 0);
  KindErgebnis k = Lauf(62, "h(x1,x1)", "h(x1,a)");
  EXPECT_EQ(k.status, 0) << k.err;
  EXPECT_EQ(OhneBaumnummer(k.out),
            "\\ctree{#}{%\n"
            "  \\Node{h(x1,x1)}{h(x1,a)}{;;}{%\n"
            "    \\CRewrite{2'}{L}{%\n"
            "      \\Node{h(x1,x1)}{h(x1,a)}{h(a,x1) :>= h(x1,x1);;}{%\n"
            "        \\Split{%\n"
            "          \\Node{h(x1,x1)}{h(x1,a)}{;x1 = a;;}{%\n"
            "            \\Inst{%\n"
            "              \\Node{h(a,a)}{h(a,a)}{;;}{%\n"
            "                \\Equal%\n"
            "              }%\n"
            "            }%\n"
            "          }%\n"
            "          \\Node{h(x1,x1)}{h(x1,a)}{;a :>: x1;}{%\n"
            "            \\GiveUp%\n"
            "          }%\n"
            "        }%\n"
            "      }%\n"
            "    }%\n"
            "  }%\n"
            "}{\\Fail}%\n"
            "=0\n");
  KeineVersionFuehrtZusammen("h(x1,x1)", "h(x1,a)");
}

std::string BlattHS(std::mt19937 &rng) {
  static const char *const blatt[] = {"x1", "x2", "x3", "x1", "x2", "x3", "a", "b", "c"};
  return blatt[rng() % 9];
}

std::string ArgumentHS(std::mt19937 &rng) {
  switch (rng() % 5) {
    case 0: return "s(" + BlattHS(rng) + ")";
    case 1: return "f(" + BlattHS(rng) + "," + BlattHS(rng) + ")";
    case 2: return "h(" + BlattHS(rng) + "," + BlattHS(rng) + ")";
    default: return BlattHS(rng);
  }
}

// h(_, f(_, _)): two sides of this shape compare lexicographically in many cases.
std::string ZufallsTermHS(std::mt19937 &rng) {
  return "h(" + ArgumentHS(rng) + ",f(" + BlattHS(rng) + "," + BlattHS(rng) + "))";
}

// Equations u = v and v = w with the same variables, and the pair u = w that they make
// equal: every version that calls the pair joinable must be right in every instance of
// the variables by a, b, c and s(c). One child runs every round; the trees are dropped.
TEST_F(CTrees, JoinableAnswersOnChainsHoldInEveryGroundInstance) {
  struct Runde {
    std::string u, v, w;
  };
  std::vector<Runde> runden;
  std::mt19937 rng(3);
  while (runden.size() < 300) {
    Runde r{ZufallsTermHS(rng), ZufallsTermHS(rng), ZufallsTermHS(rng)};
    const GBaum bu = Baum(r.u), bv = Baum(r.v), bw = Baum(r.w);
    if (bu == bv || bv == bw || bu == bw || Vars(bu) != Vars(bv) || Vars(bv) != Vars(bw)) continue;
    runden.push_back(r);
  }
  PA_Paras.maxNodeCount = 400;
  KindErgebnis k = ImKindprozess([&] {
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::_Exit(9);
    for (size_t i = 0; i < runden.size(); i++) {
      BO_BaumInitialisieren(&RE_Gleichungsbaum);
      Gleichung(runden[i].u, runden[i].v);
      Gleichung(runden[i].v, runden[i].w);
      TermzelleT *l = Term(runden[i].u), *r = Term(runden[i].w);
      for (int v : alleVersionen)
        std::fprintf(stderr, "%zu %d %d\n", i, v, static_cast<int>(CO_GroundJoinable(v, l, r)));
      TO_TermLoeschen(l);
      TO_TermLoeschen(r);
    }
  });
  ASSERT_EQ(k.status, 0) << k.err;
  std::vector<std::vector<int>> joinableBy(runden.size());
  size_t answers = 0;
  for (size_t at = 0; at < k.err.size();) {
    size_t i = 0;
    int v = 0, answer = 0;
    if (std::sscanf(k.err.c_str() + at, "%zu %d %d", &i, &v, &answer) == 3 && i < runden.size()) {
      answers++;
      if (answer == 1) joinableBy[i].push_back(v);
    }
    const size_t end = k.err.find('\n', at);
    at = end == std::string::npos ? k.err.size() : end + 1;
  }
  ASSERT_EQ(answers, runden.size() * alleVersionen.size()) << k.err;
  const std::vector<GBaum> kandidaten = {Baum("a"), Baum("b"), Baum("c"), Baum("s(c)")};
  int joinable = 0;
  for (size_t i = 0; i < runden.size(); i++) {
    if (joinableBy[i].empty()) continue;
    joinable += static_cast<int>(joinableBy[i].size());
    const GBaum bu = Baum(runden[i].u), bv = Baum(runden[i].v), bw = Baum(runden[i].w);
    const std::set<SymbolT> vs = Vars(bu);
    std::map<SymbolT, GBaum> zeuge;
    if (JedeInstanz(bu, bw, {{bu, bv}, {bv, bw}}, {vs.begin(), vs.end()}, kandidaten, &zeuge) != 0)
      continue;
    static const char *const namen[] = {"a", "b", "c", "s(c)"};
    std::string instanz;
    for (const auto &[x, g] : zeuge)
      for (size_t j = 0; j < kandidaten.size(); j++)
        if (g == kandidaten[j]) instanz += " x" + std::to_string(-x) + "=" + namen[j];
    for (int v : joinableBy[i])
      ADD_FAILURE() << "version " << v << " calls " << runden[i].u << " = " << runden[i].w
                    << " joinable with " << runden[i].u << " = " << runden[i].v << ", "
                    << runden[i].v << " = " << runden[i].w << "; not at" << instanz;
  }
  EXPECT_GT(joinable, 0);
}

// Identical sides with no equation: the versions that test the root close it; the
// others start with their rewriting steps and give up.
TEST_F(CTrees, IdenticalSidesPerVersion) {
  struct Fall {
    int version;
    const char *leaf;
    int result;
  };
  const Fall faelle[] = {{3, "\\Equal", 1},   {4, "\\Equal", 1},   {5, "\\GiveUp", 0},
                         {6, "\\GiveUp", 0},  {7, "\\GiveUp", 0},  {8, "\\GiveUp", 0},
                         {30, "\\Equal", 1},  {31, "\\GiveUp", 0}, {32, "\\GiveUp", 0},
                         {40, "\\Equal", 1},  {41, "\\GiveUp", 0}, {42, "\\GiveUp", 0},
                         {50, "\\Equal", 1},  {51, "\\GiveUp", 0}, {52, "\\GiveUp", 0},
                         {60, "\\Equal", 1},  {61, "\\GiveUp", 0}, {62, "\\GiveUp", 0},
                         {70, "\\Equal", 1},  {71, "\\GiveUp", 0}, {72, "\\GiveUp", 0},
                         {80, "\\Equal", 1},  {1, "", 0},           {2, "", 0}};
  for (const Fall &f : faelle) {
    KindErgebnis k = Lauf(f.version, "f(x1,g(a))", "f(x1,g(a))");
    EXPECT_EQ(k.status, 0) << f.version << k.err;
    EXPECT_NE(k.out.find("=" + std::to_string(f.result) + "\n"), std::string::npos) << f.version;
    if (*f.leaf == 0) {
      EXPECT_EQ(k.out, "=0\n") << f.version;
      continue;
    }
    const std::string node = "  \\Node{f(x1,g(a))}{f(x1,g(a))}{;;}{%\n";
    const std::string text = (f.version == 80 ? "testing f(x1,g(a)) = f(x1,g(a))...\n" : "") +
                             std::string("\\ctree{#}{%\n") + node + "    " + f.leaf +
                             "%\n  }%\n}{" + (f.result ? "\\Success" : "\\Fail") + "}%\n=" +
                             std::to_string(f.result) + "\n";
    EXPECT_EQ(OhneBaumnummer(k.out), text) << f.version;
  }
}

// "-preferD1" puts the rewritten child of a constrained step first.
TEST_F(CTrees, PreferD1OrdersTheChildren) {
  Gleichung("g(g(x1))", "g(x1)");
  PA_Paras.preferD1 = 1;
  KindErgebnis k = Lauf(62, "g(g(x1))", "g(x1)");
  const size_t rewritten = k.out.find("{g(g(x1)) :>: g(x1);;}");
  const size_t unchanged = k.out.find("{g(x1) :>= g(g(x1));;}");
  ASSERT_NE(rewritten, std::string::npos) << k.out;
  ASSERT_NE(unchanged, std::string::npos) << k.out;
  EXPECT_LT(rewritten, unchanged);
  EXPECT_NE(k.out.find("=1\n"), std::string::npos);
}

// Subsumption leaves only under "-CTreeS": below the root the pair is an instance of
// the active equation.
TEST_F(CTrees, SubsumptionLeafFollowsItsOption) {
  Gleichung("g(g(x1))", "g(x1)");
  Gleichung("h(x1,a)", "h(a,x1)");
  KindErgebnis k = Lauf(30, "h(b,a)", "h(a,b)");
  EXPECT_NE(k.out.find("\\Subsumed{2}%"), std::string::npos) << k.out;
  EXPECT_NE(k.out.find("=1\n"), std::string::npos) << k.out;
  PA_Paras.CTreeS = 0;
  k = Lauf(30, "h(b,a)", "h(a,b)");
  EXPECT_EQ(k.out.find("\\Subsumed"), std::string::npos) << k.out;
}

// Version 78 with both versions agreeing prints two trees and returns their result;
// 4567 prints the trees of 4, 5, 6 and 7.
TEST_F(CTrees, CombinedVersions) {
  Gleichung("g(g(x1))", "g(x1)");
  KindErgebnis k = Lauf(78, "g(g(x1))", "g(x1)");
  EXPECT_EQ(k.status, 0) << k.err;
  int trees = 0;
  for (size_t i = k.out.find("\\ctree{"); i != std::string::npos; i = k.out.find("\\ctree{", i + 1)) trees++;
  EXPECT_EQ(trees, 2) << k.out;
  EXPECT_NE(k.out.find("=1\n"), std::string::npos);
  k = Lauf(4567, "g(g(x1))", "g(x1)");
  trees = 0;
  for (size_t i = k.out.find("\\ctree{"); i != std::string::npos; i = k.out.find("\\ctree{", i + 1)) trees++;
  EXPECT_EQ(trees, 4) << k.out;
  EXPECT_NE(k.out.find("=1\n"), std::string::npos);
}

// Version 41 prints "Hallo" once, right after the head of its 50th tree.
TEST_F(CTrees, Version41GreetsItsFiftiethTree) {
  TermzelleT *l = Term("a"), *r = Term("b");
  KindErgebnis k = ImKindprozess([&] {
    for (int i = 0; i < 60; i++) CO_GroundJoinable(41, l, r);
  });
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
  EXPECT_EQ(k.status, 0);
  const size_t at = k.out.find("Hallo\n");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(k.out.find("Hallo", at + 1), std::string::npos);
  EXPECT_EQ(k.out.rfind("\\ctree{", at), k.out.rfind("\\ctree{50}{%\n", at));
  EXPECT_EQ(k.out.substr(at - 13, 13), "\\ctree{50}{%\n");
}

// After a run the term cells are back and no context is left current.
TEST_F(CTrees, EveryRunGivesBackItsCells) {
  Gleichung("g(g(x1))", "g(x1)");
  Gleichung("f(x1,x2)", "f(x2,x1)");
  Regel("s(x1)", "x1");
  PA_Paras.maxNodeCount = 300;
  TermzelleT *l = Term("f(s(g(g(x1))),x2)"), *r = Term("f(x2,g(x1))");
  KindErgebnis k = ImKindprozess([&] {
    for (int v : {3, 4, 5, 6, 7, 8, 30, 31, 32, 40, 41, 42, 50, 51, 52, 60, 61, 62, 70, 71, 72, 80}) {
      CO_GroundJoinable(v, l, r);
      const size_t before = FreilistenLaenge();
      CO_GroundJoinable(v, l, r);
      std::fprintf(stderr, "%d %d %d\n", v, FreilistenLaenge() == before,
                   CO_getCurrentContext() == nullptr);
    }
  });
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
  EXPECT_EQ(k.status, 0) << k.err;
  for (size_t at = 0; at < k.err.size();) {
    int v = 0, same = 0, none = 0;
    if (std::sscanf(k.err.c_str() + at, "%d %d %d", &v, &same, &none) == 3) {
      EXPECT_EQ(same, 1) << "version " << v;
      EXPECT_EQ(none, 1) << "version " << v;
    }
    const size_t end = k.err.find('\n', at);
    at = end == std::string::npos ? k.err.size() : end + 1;
  }
}

}  // namespace
