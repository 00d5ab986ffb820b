#include "NF/NFBildung.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "INF/Matchhilfen.h"
#include "Kindprozess.h"

namespace {

struct Strategie {
  const char *name;
  NF_StrategieT fn;
};
const Strategie kStrategien[] = {
    {"outermost", NF_Outermost},   {"innermost", NF_Innermost},
    {"mixmost", NF_Mixmost},       {"mixmost2", NF_Mixmost2},
    {"mixmost3", NF_Mixmost3},     {"foutermost", NF_OutermostFlags},
    {"finnermost", NF_InnermostFlags},
};

struct NF : MatchUmgebung {
  // Normalises a copy of text with strategy s; checks the ends and irreducibility.
  std::string Normal(NF_StrategieT s, const std::string &text, int *changed = nullptr) {
    TermzelleT *t = Term(text);
    const int c = s(1, 1, t);
    if (changed != nullptr) *changed = c;
    EXPECT_EQ(EndenPruefen(t), "");
    EXPECT_EQ(NF_TermReduzibel(1, 1, t), 0) << T(t);
    return T(t);
  }
};

TEST_F(NF, OutermostRestartsAtTheRootAfterAStepBelow) {
  Regel("a", "b");
  Regel("g(b)", "c");
  for (const Strategie &s : kStrategien) EXPECT_EQ(Normal(s.fn, "g(a)"), "c") << s.name;
}

TEST_F(NF, RulesAndOrderedEquationsAgreeAcrossStrategies) {
  Gleichung("g(x1)", "s(x1)");  // g > s: g(x) -> s(x) is the ordered direction
  Regel("f(x1,x2)", "h(x1,x2)");
  for (const Strategie &s : kStrategien) {
    int changed = 0;
    EXPECT_EQ(Normal(s.fn, "g(f(a,b))", &changed), "s(h(a,b))") << s.name;
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Normal(s.fn, "s(h(a,b))", &changed), "s(h(a,b))") << s.name;
    EXPECT_EQ(changed, 0);
  }
}

// An equation redex left of a rule redex: after the rule step, the scan for equations
// must look at the subterms that the rule scans passed.
TEST_F(NF, EquationRedexBeforeTheRuleRedexIsFound) {
  Gleichung("g(x1)", "s(x1)");
  Regel("f(x1,x2)", "x1");
  for (const Strategie &s : kStrategien)
    EXPECT_EQ(Normal(s.fn, "h(g(a),h(f(b,c),g(c)))"), "h(s(a),h(b,s(c)))") << s.name;
}

TEST_F(NF, CommutativityOrdersArguments) {
  Gleichung("f(x1,x2)", "f(x2,x1)");
  for (const Strategie &s : kStrategien)
    EXPECT_EQ(Normal(s.fn, "g(f(f(a,b),c))"), "g(f(c,f(b,a)))") << s.name;
}

// ---- against a textbook normaliser on random orthogonal terminating systems ----

SymV RefNormal(const SymV &t, const std::vector<std::pair<SymV, SymV>> &rules) {
  // Arguments first, then the root, until nothing applies.
  SymV cur = t;
  for (;;) {
    SymV out;
    out.push_back(cur[0]);
    size_t i = 1;
    for (int a = 0; a < SO_Stelligkeit(cur[0]); a++) {
      const size_t e = RefEnde(cur, i);
      const SymV arg = RefNormal(SymV(cur.begin() + static_cast<long>(i), cur.begin() + static_cast<long>(e)), rules);
      out.insert(out.end(), arg.begin(), arg.end());
      i = e;
    }
    bool stepped = false;
    for (const auto &rule : rules) {
      std::map<SymbolT, SymV> sigma;
      if (RefMatch(rule.first, out, 0, sigma)) {
        cur = RefInstanz(rule.second, sigma);
        stepped = true;
        break;
      }
    }
    if (!stepped) return out;
  }
}

TEST_F(NF, EveryStrategyAgreesWithTheTextbookNormaliser) {
  std::mt19937 rng(11);
  const SymbolT funcs[] = {0, 1, 2, 3, 4};  // f h g s k
  const SymbolT consts[] = {5, 6, 7};      // a b c
  std::function<void(SymV &, int, int)> zufall = [&](SymV &out, int depth, int vars) {
    const int pick = static_cast<int>(rng() % 10);
    if (depth == 0 || pick < 3) {
      if (vars > 0 && pick < 2)
        out.push_back(static_cast<SymbolT>(-1 - static_cast<int>(rng() % vars)));
      else
        out.push_back(consts[rng() % 3]);
      return;
    }
    const SymbolT f = funcs[rng() % 5];
    out.push_back(f);
    for (int i = 0; i < SO_Stelligkeit(f); i++) zufall(out, depth - 1, vars);
  };
  for (int round = 0; round < 30; round++) {
    BO_BaumInitialisieren(&RE_Regelbaum);
    std::vector<std::pair<SymV, SymV>> rules;
    // Constant rules first; their constants then stay out of other left sides.
    const bool aRule = rng() % 2;
    if (aRule) {
      Regel("a", "c");
      rules.push_back({{5}, {7}});
    }
    for (SymbolT f : funcs) {
      if (rng() % 3 == 0) continue;
      for (int attempt = 0; attempt < 10; attempt++) {
        SymV l = {f};
        int vars = 0;
        for (int i = 0; i < SO_Stelligkeit(f); i++) {
          if (rng() % 3 == 0)
            l.push_back(aRule ? consts[1 + rng() % 2] : consts[rng() % 3]);
          else
            l.push_back(static_cast<SymbolT>(-++vars));
        }
        SymV r;
        zufall(r, 2, vars);
        TermzelleT *lt = AusVek(l), *rt = AusVek(r);
        if (!ORD_TermGroesserRed(lt, rt)) continue;
        int depth;
        TermpaarT *p = NeuesPaar(EinzelzellKopie(lt), EinzelzellKopie(rt), &depth);
        p->Nummer = ++regeln;
        p->geburtsTag = 1;
        BO_TermpaarEinfuegen(&RE_Regelbaum, p, depth);
        rules.push_back({Vek(p->linkeSeite), Vek(p->rechteSeite)});
        break;
      }
    }
    for (int q = 0; q < 15; q++) {
      SymV tv;
      zufall(tv, 4, 0);
      const SymV expected = RefNormal(tv, rules);
      for (const Strategie &s : kStrategien) {
        TermzelleT *t = AusVek(tv);
        TermzelleT *root = t;
        const size_t freeBefore = FreilistenLaenge();
        const int changed = s.fn(1, 1, t);
        ASSERT_EQ(Vek(t), expected) << s.name << " on " << T(AusVek(tv));
        EXPECT_EQ(t, root);
        EXPECT_EQ(changed, expected != tv ? 1 : 0) << s.name;
        EXPECT_EQ(EndenPruefen(t), "");
        EXPECT_EQ(TO_TermKonsistent(t), 1);
        // Cells taken minus cells given back is the change in size (no new block in
        // between: compare only when the free list did not run dry).
        const long taken = static_cast<long>(freeBefore) - static_cast<long>(FreilistenLaenge());
        if (static_cast<long>(freeBefore) > 200) {
          EXPECT_EQ(taken, static_cast<long>(expected.size()) - static_cast<long>(tv.size()));
        }
        TO_TermLoeschen(t);
      }
    }
  }
}

// With ordered equations the normal form depends on the strategy; each result must
// still be irreducible and well formed, and every strategy must reach one.
TEST_F(NF, WithOrderedEquationsEveryStrategyEndsIrreducible) {
  std::mt19937 rng(5);
  Gleichung("h(x1,x2)", "h(x2,x1)");
  Gleichung("h(h(x1,x2),x3)", "h(x1,h(x2,x3))");
  Gleichung("h(x1,h(x2,x3))", "h(x2,h(x1,x3))");
  Gleichung("s(g(x1))", "g(s(x1))");
  Regel("f(x1,a)", "x1");
  Regel("k(x1,x2,x3)", "h(x3,x1)");
  const SymbolT symbols[] = {0, 1, 2, 3, 4, 5, 6, 7};
  std::function<void(SymV &, int)> zufall = [&](SymV &out, int depth) {
    const SymbolT f = depth == 0 ? symbols[5 + rng() % 3] : symbols[rng() % 8];
    out.push_back(f);
    for (int i = 0; i < SO_Stelligkeit(f); i++) zufall(out, depth - 1);
  };
  for (int q = 0; q < 150; q++) {
    SymV tv;
    zufall(tv, 4);
    for (const Strategie &s : kStrategien) {
      TermzelleT *t = AusVek(tv);
      s.fn(1, 1, t);
      ASSERT_EQ(NF_TermReduzibel(1, 1, t), 0) << s.name << " on " << T(AusVek(tv)) << ": " << T(t);
      ASSERT_EQ(EndenPruefen(t), "");
      ASSERT_EQ(TO_TermKonsistent(t), 1);
      TO_TermLoeschen(t);
    }
  }
}

TEST_F(NF, DeepTermsGrowTheMixmostPath) {
  Regel("g(g(x1))", "x1");
  std::string deep = "g(g(g(a)))", expected = "g(a)";
  for (int i = 0; i < 45; i++) {
    deep = "s(" + deep + ")";
    expected = "s(" + expected + ")";
  }
  for (const Strategie &s : kStrategien) {
    TermzelleT *t = Term(deep);
    s.fn(1, 1, t);
    EXPECT_EQ(TO_TermeGleich(t, Term(expected)), 1) << s.name;
    EXPECT_EQ(EndenPruefen(t), "");
  }
  EXPECT_GE(NF_AusdehnungNormalformPfad(), 40);
  std::string deeper = "a";
  for (int i = 0; i < 3000; i++) deeper = "s(" + deeper + ")";
  // Nested far deeper than a recursion would survive on a small stack.
  TermzelleT *tower = Term("a");
  for (int i = 0; i < 200000; i++) {
    TermzelleT *cell = TO_ZelleHolen();
    cell->Symbol = baum::S;
    cell->Nachf = tower;
    cell->Ende = tower->Ende;
    tower = cell;
  }
  EXPECT_TRUE(MitKleinemStapel([&] { NF_Innermost(1, 1, tower); }, 256 * 1024));
  EXPECT_EQ(EndenPruefen(tower), "");
  TO_TermLoeschen(tower);
  deeper = "g(g(" + deeper + "))";
  for (const Strategie &s : kStrategien) {
    TermzelleT *t = Term(deeper);
    s.fn(1, 1, t);
    EXPECT_EQ(TO_Termlaenge(t), 3001) << s.name;
    EXPECT_EQ(EndenPruefen(t), "");
  }
}

// ---- pairs with cancellation ----

TEST_F(NF, CancellationTable) {
  SO_SymbolInfo[baum::F].Kuerzbar = 1;
  SO_SymbolInfo[baum::K].Kuerzbar = 1;
  struct Fall {
    const char *s, *t, *sOut, *tOut;
    int changed;
  } cases[] = {
      {"f(a,b)", "f(a,c)", "b", "c", 1},
      {"f(g(a),b)", "f(c,b)", "g(a)", "c", 1},
      {"f(a,b)", "f(c,a)", "f(a,b)", "f(c,a)", 0},
      {"f(a,f(b,k(a,a,c)))", "f(a,f(b,k(a,a,b)))", "c", "b", 1},
      {"f(a,g(f(a,b)))", "f(a,g(f(a,c)))", "g(f(a,b))", "g(f(a,c))", 1},
      {"h(a,b)", "h(a,c)", "h(a,b)", "h(a,c)", 0},
      {"f(x1,b)", "f(x1,x2)", "b", "x2", 1},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(std::string(c.s) + " = " + c.t);
    TermzelleT *s = Term(c.s), *t = Term(c.t);
    TermzelleT *sRoot = s, *tRoot = t;
    const long before = TO_Termlaenge(s) + TO_Termlaenge(t);
    const size_t freeBefore = FreilistenLaenge();
    EXPECT_EQ(NF_Normalform2(1, 1, s, t), c.changed);
    EXPECT_EQ(T(s), c.sOut);
    EXPECT_EQ(T(t), c.tOut);
    EXPECT_EQ(s, sRoot);
    EXPECT_EQ(t, tRoot);
    EXPECT_EQ(EndenPruefen(s), "");
    EXPECT_EQ(EndenPruefen(t), "");
    EXPECT_EQ(static_cast<long>(FreilistenLaenge() - freeBefore),
              before - TO_Termlaenge(s) - TO_Termlaenge(t));
  }
  SO_SymbolInfo[baum::F].Kuerzbar = 0;
  SO_SymbolInfo[baum::K].Kuerzbar = 0;
}

// ---- the root exclusion, single facts, reducibility ----

TEST_F(NF, WithoutRoot) {
  Regel("g(x1)", "x1");
  TermzelleT *t = Term("g(a)");
  EXPECT_EQ(NF_NormalformOhneWurzel(t), 0);
  EXPECT_EQ(T(t), "g(a)");
  // After the first step below, the root is free again.
  BO_BaumInitialisieren(&RE_Regelbaum);
  Regel("a", "b");
  Regel("g(b)", "c");
  TermzelleT *u = Term("g(a)");
  EXPECT_EQ(NF_NormalformOhneWurzel(u), 1);
  EXPECT_EQ(T(u), "c");
  EXPECT_EQ(MO_RegelGefunden(Term("g(b)")), 1);  // the exclusion is gone
}

TEST_F(NF, ReducibilityTests) {
  Regel("g(a)", "b");
  Gleichung("f(x1,x2)", "f(x2,x1)");
  EXPECT_EQ(NF_TermReduzibel(1, 1, Term("g(a)")), 1);
  EXPECT_EQ(NF_EchterTeiltermReduzibel(1, 1, Term("g(a)")), 0);
  EXPECT_EQ(NF_EchterTeiltermReduzibel(1, 1, Term("s(g(a))")), 1);
  EXPECT_EQ(NF_TermReduzibel(0, 1, Term("s(g(a))")), 0);
  EXPECT_EQ(NF_TermReduzibel(0, 1, Term("s(f(a,b))")), 1);
  EXPECT_EQ(NF_TermReduzibel(1, 0, Term("s(f(a,b))")), 0);
  EXPECT_EQ(NF_EchterTeiltermReduzibel(1, 1, Term("a")), 0);
}

TEST_F(NF, GivenFactFirst) {
  Regel("a", "c");
  TermpaarT *p = Regel("g(x1)", "h(x1,x1)");
  BO_BaumInitialisieren(&RE_Regelbaum);  // the fact applies without being in the tree
  Regel("a", "c");
  TermzelleT *t = Term("f(a,g(a))");
  EXPECT_EQ(NF_NormalformstRE(p, t), 1);
  EXPECT_EQ(T(t), "f(c,h(c,c))");
  EXPECT_EQ(NF_NormalformstRE(p, Term("f(a,b)")), 0);
}

TEST_F(NF, ObjektAnwendbarStopsWhenTheRestIsTooShort) {
  TermpaarT *p = Regel("k(x1,x2,g(x3))", "x1");
  p->laengeLinks = 5;
  p->laengeRechts = 1;
  EXPECT_EQ(NF_ObjektAnwendbar(p, Term("f(a,g(b))"), 4), 0);
  TermzelleT *t = Term("s(k(a,b,g(c)))");
  EXPECT_EQ(NF_ObjektAnwendbar(p, t, 6), 1);
  EXPECT_EQ(NF_TermpaarAnwendbar(Term("g(x1)"), Term("x1"), Term("f(a,g(b))")), 1);
  EXPECT_EQ(NF_TermpaarAnwendbar(Term("s(x1)"), Term("x1"), Term("f(a,g(b))")), 0);
}

// ---- set-up ----

TEST_F(NF, StrategyCodesInstallTheirStrategy) {
  for (int code = 0; code < 7; code++) {
    PA_Paras.NFStrategie = code;
    NF_InitAposteriori("");
    EXPECT_EQ(NF_Normalform, kStrategien[code].fn) << code;
  }
  PA_Paras.NFStrategie = 2;
  NF_InitAposteriori("f:h");
  EXPECT_EQ(SO_SymbolInfo[baum::F].Kuerzbar, 1);
  EXPECT_EQ(SO_SymbolInfo[baum::H].Kuerzbar, 1);
  EXPECT_EQ(SO_SymbolInfo[baum::G].Kuerzbar, 0);
  SO_SymbolInfo[baum::F].Kuerzbar = 0;
  SO_SymbolInfo[baum::H].Kuerzbar = 0;
}

TEST_F(NF, SetUpErrors) {
  struct Fall {
    int code;
    const char *cc, *text;
  } cases[] = {
      {2, "f:a", "no cancellation for constants"},
      {2, "f:zz", "illegal argument to -cc option"},
      {7, "", "violation of internal invariant (NF_InitAposteriori)"},
  };
  for (auto &c : cases) {
    const KindErgebnis k = ImKindprozess([&] {
      PA_Paras.NFStrategie = c.code;
      NF_InitAposteriori(c.cc);
    });
    EXPECT_EQ(k.status, 4) << c.text;
    EXPECT_NE((k.out + k.err).find(c.text), std::string::npos) << k.out << k.err;
  }
}

}  // namespace
