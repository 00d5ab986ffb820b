#include "MNF/MNFMenge.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "BASIC/Deque.h"
#include "INF/Matchhilfen.h"
#include "KORBASE/VariablenMengen.h"
#include "Kindprozess.h"
#include "MNF/MNFAusgaben.h"
#include "ORD/Ordnungen.h"
#include "RUN/KorvantheimII.h"
#include "RUN/Signale.h"

namespace {

using baum::A;
using baum::B;
using baum::C;
using baum::G;
using baum::H;
using baum::S;

// ---- a reference: breadth-first closure over symbol vectors ----

SymV Ersetzen(const SymV &t, size_t i, const SymV &inst) {
  SymV out(t.begin(), t.begin() + static_cast<long>(i));
  out.insert(out.end(), inst.begin(), inst.end());
  out.insert(out.end(), t.begin() + static_cast<long>(RefEnde(t, i)), t.end());
  return out;
}

std::set<SymbolT> Variablen(const SymV &t) {
  std::set<SymbolT> v;
  for (SymbolT s : t)
    if (s < 0) v.insert(s);
  return v;
}

struct RefRegel {
  SymV l, r;
};

// Every one-step successor by the rules, and by the equations (both directions) where
// the step goes down in the ordering and brings no new variable.
std::vector<SymV> Nachfolger(const SymV &t, const std::vector<RefRegel> &rules,
                             const std::vector<RefRegel> &equations) {
  std::vector<SymV> out;
  for (size_t i = 0; i < t.size(); i++) {
    if (t[i] < 0) continue;
    for (const RefRegel &rule : rules) {
      std::map<SymbolT, SymV> sigma;
      if (RefMatch(rule.l, t, i, sigma)) out.push_back(Ersetzen(t, i, RefInstanz(rule.r, sigma)));
    }
    for (const RefRegel &e : equations)
      for (int dir = 0; dir < 2; dir++) {
        const SymV &l = dir == 0 ? e.l : e.r, &r = dir == 0 ? e.r : e.l;
        std::map<SymbolT, SymV> sigma;
        if (!RefMatch(l, t, i, sigma)) continue;
        SymV u = Ersetzen(t, i, RefInstanz(r, sigma));
        const std::set<SymbolT> vu = Variablen(u), vt = Variablen(t);
        if (!std::includes(vt.begin(), vt.end(), vu.begin(), vu.end())) continue;
        TermzelleT *a = AusVek(t), *b = AusVek(u);
        const VergleichT rel = ORD_VergleicheTerme(a, b);
        TO_TermLoeschen(a);
        TO_TermLoeschen(b);
        if (rel == Groesser) out.push_back(u);
      }
  }
  return out;
}

std::set<SymV> Huelle(const SymV &start, const std::vector<RefRegel> &rules,
                      const std::vector<RefRegel> &equations) {
  std::set<SymV> seen{start};
  std::deque<SymV> todo{start};
  while (!todo.empty()) {
    SymV t = todo.front();
    todo.pop_front();
    for (SymV &u : Nachfolger(t, rules, equations))
      if (seen.insert(u).second) todo.push_back(u);
  }
  return seen;
}

std::vector<ColTermT *> Inhalt(NMengeT *set) {
  std::vector<ColTermT *> out;
  HashEntryT *c;
  void *item;
  for (HA_InitTraverseN(&set->tabelle, &c); !HA_EndTraverseN(c);) {
    HA_NextTraverseN(&c, &item);
    out.push_back(static_cast<ColTermT *>(item));
  }
  return out;
}

std::set<SymV> Farbe(NMengeT *set, int colour) {
  std::set<SymV> out;
  for (ColTermT *c : Inhalt(set))
    if (MNF_Farbe(c) == colour) out.insert(Vek(c->term));
  return out;
}

ColTermT *MitNummer(NMengeT *set, int64_t serial) {
  for (ColTermT *c : Inhalt(set))
    if (c->nummer == serial) return c;
  return nullptr;
}

// Every derivation step recorded in the set replays: the parent exists and is nearer
// its root, and a fact step rewrites the parent at the recorded place into the term.
std::string AbleitungenPruefen(NMengeT *set) {
  std::set<int64_t> serials;
  for (ColTermT *c : Inhalt(set)) {
    if (!serials.insert(c->nummer).second) return "serial twice: " + T(c->term);
    if (c->vater == 0) {
      if (c->tiefe != 0 || c->faktum != nullptr) return "odd root " + T(c->term);
      continue;
    }
    ColTermT *p = MitNummer(set, c->vater);
    if (p == nullptr) return "no parent for " + T(c->term);
    if (MNF_Farbe(p) != MNF_Farbe(c)) return "parent of other colour: " + T(c->term);
    if (p->tiefe >= c->tiefe) return "parent not nearer the root: " + T(c->term);
    if (c->faktNummer == 0) continue;  // a normal-form step
    if (c->faktum == nullptr || c->faktum->Nummer != c->faktNummer) return "fact number " + T(c->term);
    const bool anti = c->faktNummer > 0 && c->richtung == 1;
    const SymV l = Vek(anti ? c->faktum->rechteSeite : c->faktum->linkeSeite);
    const SymV r = Vek(anti ? c->faktum->linkeSeite : c->faktum->rechteSeite);
    const SymV pv = Vek(p->term);
    const size_t i = static_cast<size_t>(TO_StelleVonTeilterm(c->position, p->term));
    std::map<SymbolT, SymV> sigma;
    if (!RefMatch(l, pv, i, sigma)) return "no match at the position: " + T(c->term);
    // Variables of r that l does not bind stay free only in anti-rule instances.
    const SymV inst = RefInstanz(r, sigma);
    const SymV want = Ersetzen(pv, i, inst);
    const SymV got = Vek(c->term);
    if (want.size() != got.size()) return "replay differs: " + T(c->term);
    for (size_t k = 0; k < got.size(); k++)
      if (want[k] != got[k] && !(want[k] < 0 && anti)) return "replay differs: " + T(c->term);
  }
  return "";
}

struct MNFMenge : MatchUmgebung {
  void SetUp() override {
    MatchUmgebung::SetUp();
    VM_InitApriori();
    PA_Paras.useE = 1;
    PA_Paras.useR = 1;
    PA_Paras.PQ_Art = 0;
    PA_Paras.MNFmaxSize = 0;
    PA_Paras.maxGlSchritte = 0;
    PA_Paras.TryAllElements = 1;
    PA_Paras.maxAntiRSchritte = 0;
    PA_Paras.antiKind = 0;
    PA_Paras.useAnalyse = 0;
    PA_Paras.SwitchIrred = PA_Paras.SwitchNF = PA_Paras.CountNF = 0;
    MNF_InitAposteriori();
    IO_AusgabeLevelSetzen(1);
  }
  NMengeT *Menge(const std::string &l, const std::string &r) {
    TermzelleT *a = Term(l), *b = Term(r);
    NMengeT *set = MNF_InitNMenge(a, b);
    TO_TermLoeschen(a);
    TO_TermLoeschen(b);
    return set;
  }
};

TEST_F(MNFMenge, IdenticalSidesAreJoinedAtCreation) {
  for (int kind : {0, 1, 2}) {
    PA_Paras.PQ_Art = kind;
    NMengeT *set = Menge("h(g(a),b)", "h(g(a),b)");
    EXPECT_EQ(MNF_JoinedNMenge(set), 1);
    EXPECT_EQ(MNF_GetSize(set), 1u);
    TermzelleT *l, *r;
    MNF_GetJoinedTermpair(set, &l, &r);
    EXPECT_EQ(T(l), "h(g(a),b)");
    EXPECT_EQ(T(r), "h(g(a),b)");
    EXPECT_EQ(MNF_Farbe(set->join1), 2);
    EXPECT_EQ(MNF_Farbe(set->join2), 1);
    MNF_DeleteNMenge(set);
  }
}

TEST_F(MNFMenge, RulesJoinThroughACommonTerm) {
  Regel("g(a)", "c");
  Regel("s(b)", "c");
  NMengeT *set = Menge("h(g(a),b)", "h(c,b)");
  EXPECT_EQ(MNF_JoinedNMenge(set), 0);
  MNF_ExpandNMenge(set);
  EXPECT_EQ(MNF_JoinedNMenge(set), 1);
  EXPECT_EQ(T(MNF_GetJoinedTerm(set)), "h(c,b)");
  EXPECT_EQ(AbleitungenPruefen(set), "");
  MNF_DeleteNMenge(set);

  set = Menge("g(a)", "s(b)");
  MNF_ExpandNMenge(set);
  EXPECT_EQ(MNF_JoinedNMenge(set), 1);
  TermzelleT *l, *r;
  MNF_GetJoinedTermpair(set, &l, &r);
  EXPECT_EQ(T(l), "c");
  EXPECT_EQ(T(r), "c");
  MNF_DeleteNMenge(set);
}

// Closures against the breadth-first reference, for sides that do not join (the set then
// explores everything) and for sides that do.
TEST_F(MNFMenge, ReachedTermsEqualBreadthFirstClosure) {
  std::mt19937 rng(5);
  const SymbolT unary[] = {G, S}, consts[] = {A, B, C};
  std::function<SymV(int, bool)> zufall = [&](int depth, bool vars) -> SymV {
    const int pick = static_cast<int>(rng() % 10);
    if (depth == 0 || pick < 4) {
      if (vars && pick < 2) return SymV{static_cast<SymbolT>(-1 - static_cast<int>(rng() % 2))};
      return SymV{consts[rng() % 3]};
    }
    if (pick < 8) {
      SymV t{unary[rng() % 2]};
      SymV a = zufall(depth - 1, vars);
      t.insert(t.end(), a.begin(), a.end());
      return t;
    }
    SymV t{H};
    for (int k = 0; k < 2; k++) {
      SymV a = zufall(depth - 1, vars);
      t.insert(t.end(), a.begin(), a.end());
    }
    return t;
  };
  int joinedCases = 0, openCases = 0;
  for (int round = 0; round < 60; round++) {
    SCOPED_TRACE(round);
    TearDown();
    SetUp();
    std::vector<RefRegel> rules, equations;
    const int useMode = round % 3;  // 0 both, 1 rules only, 2 equations only
    PA_Paras.useR = useMode != 2;
    PA_Paras.useE = useMode != 1;
    PA_Paras.PQ_Art = round % 3;
    for (int k = 0; k < 4; k++) {
      SymV l = zufall(2, true), r = zufall(2, true);
      if (l[0] < 0) continue;
      TermzelleT *lt = AusVek(l), *rt = AusVek(r);
      const VergleichT rel = ORD_VergleicheTerme(lt, rt);
      TO_TermLoeschen(lt);
      TO_TermLoeschen(rt);
      const std::set<SymbolT> vl = Variablen(l), vr = Variablen(r);
      if (k % 2 == 0 && rel == Groesser && std::includes(vl.begin(), vl.end(), vr.begin(), vr.end())) {
        TermpaarT *p = Regel(T(AusVek(l)), T(AusVek(r)));
        rules.push_back({Vek(p->linkeSeite), Vek(p->rechteSeite)});
      } else if (k % 2 == 1 && r[0] >= 0) {
        TermpaarT *p = Gleichung(T(AusVek(l)), T(AusVek(r)));
        equations.push_back({Vek(p->linkeSeite), Vek(p->rechteSeite)});
      }
    }
    if (useMode == 2) rules.clear();
    if (useMode == 1) equations.clear();
    const SymV s = zufall(3, false);
    const std::set<SymV> hs = Huelle(s, rules, equations);
    SymV t = zufall(3, false);
    if (round % 2 == 0 && hs.size() > 1) {
      // A side taken from s's closure, so that the two closures meet.
      auto it = hs.begin();
      std::advance(it, static_cast<long>(rng() % hs.size()));
      t = *it;
    }
    const std::set<SymV> ht = Huelle(t, rules, equations);
    bool meet = false;
    for (const SymV &u : hs) meet = meet || ht.count(u);
    NMengeT *set = MNF_InitNMenge(AusVek(s), AusVek(t));
    if (!MNF_JoinedNMenge(set)) MNF_ExpandNMenge(set);
    EXPECT_EQ(MNF_JoinedNMenge(set), meet ? 1 : 0);
    EXPECT_EQ(AbleitungenPruefen(set), "");
    if (meet) {
      joinedCases++;
      TermzelleT *l, *r;
      MNF_GetJoinedTermpair(set, &l, &r);
      EXPECT_TRUE(TO_TermeGleich(l, r));
      EXPECT_TRUE(hs.count(Vek(l)));
    } else {
      openCases++;
      EXPECT_EQ(Farbe(set, 2), hs);
      EXPECT_EQ(Farbe(set, 1), ht);
      EXPECT_EQ(MNF_GetSize(set), hs.size() + ht.size());
    }
    MNF_DeleteNMenge(set);
  }
  // Both outcomes occur among the rounds.
  EXPECT_GT(joinedCases, 0);
  EXPECT_GT(openCases, 0);
}

TEST_F(MNFMenge, EquationStepsIntroducingVariablesAreNotTaken) {
  PA_Paras.useR = 0;
  Gleichung("g(a)", "h(x1,x1)");  // g(a) -> h(x, x) would bring x
  NMengeT *set = Menge("s(g(a))", "b");
  MNF_ExpandNMenge(set);
  EXPECT_EQ(MNF_JoinedNMenge(set), 0);
  EXPECT_EQ(MNF_GetSize(set), 2u);
  MNF_DeleteNMenge(set);
}

// Up steps: h(a,b) < g(b) under the path ordering; a -> up -> down path joins only with
// at least one up step allowed.
TEST_F(MNFMenge, UpStepsAreBoundedPerPath) {
  Gleichung("g(b)", "h(a,b)");
  Regel("g(b)", "c");
  for (unsigned up : {0u, 1u}) {
    SCOPED_TRACE(up);
    PA_Paras.maxGlSchritte = up;
    NMengeT *set = Menge("h(a,b)", "c");
    MNF_ExpandNMenge(set);
    EXPECT_EQ(MNF_JoinedNMenge(set), up == 1 ? 1 : 0);
    EXPECT_EQ(AbleitungenPruefen(set), "");
    if (up == 1) {
      ColTermT *j = MNF_Farbe(set->join1) == 2 ? set->join1 : set->join2;
      EXPECT_EQ(j->glSchritte, 1);
    }
    MNF_DeleteNMenge(set);
  }
}

TEST_F(MNFMenge, ShorterDerivationTakesOverAndKeepsTheSerial) {
  PA_Paras.useE = 0;
  PA_Paras.PQ_Art = 2;
  Regel("s(s(a))", "s(b)");
  Regel("s(b)", "g(c)");
  NMengeT *set = Menge("s(s(a))", "h(c,c)");
  MNF_ExpandNMenge(set);
  ColTermT *gc = nullptr;
  for (ColTermT *c : Inhalt(set))
    if (T(c->term) == "g(c)") gc = c;
  ASSERT_NE(gc, nullptr);
  EXPECT_EQ(gc->tiefe, 2);
  const int64_t serial = gc->nummer;
  const unsigned count = MNF_GetSize(set);
  // A new rule reaches g(c) from the root in one step.
  HK_AbsTime = 11;
  TermpaarT *direct = Regel("s(s(a))", "g(c)", 11);
  MNF_AddRegelNM(set, direct);
  EXPECT_EQ(gc->tiefe, 1);
  EXPECT_EQ(gc->nummer, serial);
  EXPECT_EQ(gc->vater, set->linkeWurzel->nummer);
  EXPECT_EQ(gc->faktNummer, direct->Nummer);
  EXPECT_EQ(gc->faktum, direct);
  EXPECT_EQ(gc->zeit, 11);
  EXPECT_EQ(MNF_GetSize(set), count);
  EXPECT_EQ(AbleitungenPruefen(set), "");
  MNF_DeleteNMenge(set);
}

TEST_F(MNFMenge, MaxSizeStopsTheExpansion) {
  PA_Paras.useE = 0;
  PA_Paras.MNFmaxSize = 5;
  // s(x) -> g(x) anywhere in a tower of six s: 64 terms.
  Regel("s(x1)", "g(x1)");
  NMengeT *set = Menge("s(s(s(s(s(s(a))))))", "b");
  MNF_ExpandNMenge(set);
  EXPECT_EQ(MNF_JoinedNMenge(set), 0);
  EXPECT_GT(MNF_GetSize(set), 5u);
  EXPECT_LE(MNF_GetSize(set), 5u + 8u);  // stopped after the round that passed the limit
  PA_Paras.MNFmaxSize = 0;
  NMengeT *all = Menge("s(s(s(s(s(s(a))))))", "b");
  MNF_ExpandNMenge(all);
  EXPECT_EQ(MNF_GetSize(all), 64u + 1u);  // every mix of s and g over a, plus b
  MNF_DeleteNMenge(set);
  MNF_DeleteNMenge(all);
}

TEST_F(MNFMenge, AnalysisSwitchesTryAllOffAndThenToNormalForms) {
  PA_Paras.useE = 0;
  PA_Paras.useAnalyse = 1;
  PA_Paras.SwitchIrred = 10;
  PA_Paras.SwitchNF = 30;
  PA_Paras.CountNF = 3;
  Regel("s(x1)", "g(x1)");
  NMengeT *set = Menge("s(s(s(s(s(s(a))))))", "c");
  EXPECT_EQ(set->tryAll, 1);
  MNF_ExpandNMenge(set);
  EXPECT_EQ(set->tryAll, 0);
  EXPECT_EQ(set->phase, 4);
  EXPECT_GT(MNF_GetSize(set), 30u);
  // The open list keeps the roots and at most two irreducible terms per colour.
  int roots = 0, others[3] = {0, 0, 0};
  HashEntryT *cur, *prev;
  void *item;
  HA_InitTraverseOffen(&set->tabelle, &cur, &prev);
  for (HA_NextTraverseOffen(&set->tabelle, &cur, &prev, &item); !HA_EndTraverseOffen(&set->tabelle, cur, prev);
       HA_NextTraverseOffen(&set->tabelle, &cur, &prev, &item)) {
    ColTermT *c = static_cast<ColTermT *>(item);
    if (c->vater == 0) {
      roots++;
    } else {
      EXPECT_TRUE(c->flags & MNF_IRREDUZIBEL);
      others[MNF_Farbe(c)]++;
    }
  }
  EXPECT_EQ(roots, 2);
  EXPECT_LE(others[1], 2);
  EXPECT_LE(others[2], 2);
  // New facts are ignored in normal-form mode; a pass normalises the open terms with
  // the facts alive now: g(g(...(a))) -> c joins the sides.
  const unsigned before = MNF_GetSize(set);
  HK_AbsTime = 12;
  TermpaarT *rule = Regel("g(x1)", "x1", 12);
  MNF_AddRegelNM(set, rule);
  EXPECT_EQ(MNF_GetSize(set), before);
  Regel("a", "c", 12);
  MNF_ExpandNMenge(set);
  EXPECT_EQ(MNF_JoinedNMenge(set), 1);
  EXPECT_EQ(T(MNF_GetJoinedTerm(set)), "c");
  EXPECT_EQ(set->join2->faktNummer, 0);
  EXPECT_EQ(set->freeJoin2, 1);
  MNF_DeleteNMenge(set);
}

TEST_F(MNFMenge, SmallSwitchSizesActAtCreation) {
  PA_Paras.useAnalyse = 1;
  PA_Paras.SwitchIrred = 1;
  PA_Paras.SwitchNF = 5;
  NMengeT *set = Menge("g(a)", "b");
  EXPECT_EQ(set->tryAll, 0);
  EXPECT_EQ(set->phase, 0);
  MNF_DeleteNMenge(set);
  PA_Paras.SwitchNF = 1;
  set = Menge("g(a)", "b");
  EXPECT_EQ(set->phase, 4);
  MNF_DeleteNMenge(set);
}

// A join in the second table of normal-form mode: join 1 becomes a private copy.
TEST_F(MNFMenge, NormalFormModeJoinInTheSecondTableOwnsItsCopies) {
  PA_Paras.useAnalyse = 1;
  PA_Paras.SwitchIrred = 1;
  PA_Paras.SwitchNF = 1;
  PA_Paras.CountNF = 1;
  Regel("g(x1)", "c");
  Regel("s(x1)", "c");
  const long cellsBefore = Belegt(TO_FreispeicherManager);
  NMengeT *set = Menge("g(a)", "s(b)");
  EXPECT_EQ(set->phase, 4);
  MNF_ExpandNMenge(set);
  EXPECT_EQ(MNF_JoinedNMenge(set), 1);
  EXPECT_EQ(set->freeJoin1, 1);
  EXPECT_EQ(set->freeJoin2, 1);
  EXPECT_EQ(set->join1->position, nullptr);
  TermzelleT *l, *r;
  MNF_GetJoinedTermpair(set, &l, &r);
  EXPECT_EQ(T(l), "c");
  EXPECT_EQ(T(r), "c");
  MNF_DeleteNMenge(set);
  EXPECT_EQ(Belegt(TO_FreispeicherManager), cellsBefore);
}

TEST_F(MNFMenge, DeleteReturnsEveryCell) {
  Regel("g(x1)", "s(x1)");
  Gleichung("h(x1,x2)", "h(x2,x1)");
  const long cellsBefore = Belegt(TO_FreispeicherManager);
  const long dequeBefore = Belegt(DQ_FreispeicherManager);
  for (int kind : {0, 1, 2}) {
    PA_Paras.PQ_Art = kind;
    NMengeT *set = Menge("h(g(a),g(b))", "h(s(b),s(c))");
    MNF_ExpandNMenge(set);
    MNF_DeleteNMenge(set);
    EXPECT_EQ(Belegt(TO_FreispeicherManager), cellsBefore);
    EXPECT_EQ(Belegt(DQ_FreispeicherManager), dequeBefore);
  }
}

// New facts: with try all every expanded term gets them; without, terms that are
// neither irreducible nor roots leave the open list for good.
TEST_F(MNFMenge, NewFactsReachExpandedTerms) {
  PA_Paras.useE = 0;
  Regel("s(a)", "g(a)");
  for (int tryAll : {1, 0}) {
    SCOPED_TRACE(tryAll);
    PA_Paras.TryAllElements = tryAll;
    NMengeT *set = Menge("s(a)", "c");
    MNF_ExpandNMenge(set);
    ASSERT_EQ(MNF_GetSize(set), 3u);  // s(a), g(a), c
    HK_AbsTime = 20;
    TermpaarT *neu = Regel("s(x1)", "c", 20);
    MNF_AddRegelNM(set, neu);
    EXPECT_EQ(MNF_JoinedNMenge(set), 1);
    MNF_DeleteNMenge(set);
  }
  // A root that is reducible stays on the open list and gets later rules.
  for (int tryAll : {1, 0}) {
    SCOPED_TRACE(tryAll);
    TearDown();
    SetUp();
    PA_Paras.useE = 0;
    Regel("s(a)", "g(a)");
    PA_Paras.TryAllElements = tryAll;
    NMengeT *set = Menge("h(s(a),b)", "h(c,b)");
    MNF_ExpandNMenge(set);
    ASSERT_EQ(MNF_JoinedNMenge(set), 0);
    HK_AbsTime = 30;
    TermpaarT *neu = Regel("s(a)", "c", 30);
    MNF_AddRegelNM(set, neu);
    EXPECT_EQ(MNF_JoinedNMenge(set), 1);
    EXPECT_EQ(AbleitungenPruefen(set), "");
    MNF_DeleteNMenge(set);
  }
}

TEST_F(MNFMenge, WithoutTryAllReducibleInnerTermsNeverSeeLaterFacts) {
  PA_Paras.useE = 0;
  PA_Paras.TryAllElements = 0;
  Regel("s(a)", "g(a)");
  Regel("g(a)", "k(a,a,a)");
  NMengeT *set = Menge("s(a)", "c");
  MNF_ExpandNMenge(set);
  ASSERT_EQ(MNF_GetSize(set), 4u);
  HK_AbsTime = 40;
  // g(a) is reducible and no root: it leaves the open list; the new rule never meets it.
  MNF_AddRegelNM(set, Regel("g(x1)", "c", 40));
  EXPECT_EQ(MNF_JoinedNMenge(set), 0);
  MNF_DeleteNMenge(set);
  PA_Paras.TryAllElements = 1;
  set = Menge("s(a)", "c");
  MNF_ExpandNMenge(set);
  MNF_AddRegelNM(set, paare.back());
  EXPECT_EQ(MNF_JoinedNMenge(set), 1);
  MNF_DeleteNMenge(set);
}

TEST_F(MNFMenge, AntiRulesWithGroundAndBoundVariables) {
  PA_Paras.useE = 0;
  for (int kind : {1, 2}) {
    for (unsigned bound : {0u, 1u}) {
      SCOPED_TRACE(kind * 10 + bound);
      TearDown();
      SetUp();
      PA_Paras.useE = 0;
      PA_Paras.antiKind = kind;
      PA_Paras.maxAntiRSchritte = bound;
      Regel("h(a,b)", "c");
      Regel("g(h(a,b))", "s(a)");
      // g(c) ?= s(a): g(c) <-anti- g(h(a,b)) -> s(a)
      NMengeT *set = Menge("g(c)", "s(a)");
      MNF_ExpandNMenge(set);
      EXPECT_EQ(MNF_JoinedNMenge(set), 0);
      HK_AbsTime = 50;
      MNF_AddRegelNM(set, paare[0]);  // the anti-rule c -> h(a,b) comes with the fact
      if (!MNF_JoinedNMenge(set)) MNF_ExpandNMenge(set);
      EXPECT_EQ(MNF_JoinedNMenge(set), bound == 1 ? 1 : 0);
      EXPECT_EQ(AbleitungenPruefen(set), "");
      MNF_DeleteNMenge(set);
    }
  }
}

// The free-variable anti-rule puts only constants (arity 0) in place of its variables,
// and a unification with a term of the other colour does not count as a join.
TEST_F(MNFMenge, FreeVariableAntiRulesInstantiateConstantsOnly) {
  const KindErgebnis r = ImKindprozess([&] {
    PA_Paras.useE = 0;
    PA_Paras.antiKind = 3;
    PA_Paras.maxAntiRSchritte = 2;
    TermpaarT *rule = Regel("h(x1,b)", "c");  // backwards: c -> h(x, b), x free
    // The right side unifies with g(h(x, b)) but no instance of it is reached.
    NMengeT *set = Menge("g(c)", "g(h(x1,x2))");
    MNF_ExpandNMenge(set);
    HK_AbsTime = 60;
    MNF_AddRegelNM(set, rule);
    std::printf("@joined %d\n", MNF_JoinedNMenge(set));
    for (ColTermT *c : Inhalt(set)) {
      EXPECT_EQ(EndenPruefen(c->term), "");
      std::printf("@%s\n", T(c->term).c_str());
    }
    std::printf("@%s\n", AbleitungenPruefen(set).c_str());
    MNF_DeleteNMenge(set);
  });
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("@joined 0\n"), std::string::npos) << r.out;
  for (const char *t : {"@g(h(a,b))\n", "@g(h(b,b))\n", "@g(h(c,b))\n"})
    EXPECT_NE(r.out.find(t), std::string::npos) << t << r.out;
  // No symbol with arguments in a variable's place.
  for (const char *t : {"@g(h(g,b))", "@g(h(s,b))", "@g(h(h,b))", "@g(h(k,b))"})
    EXPECT_EQ(r.out.find(t), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Unifiziert!!!"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("@\n"), std::string::npos) << r.out;
}

TEST_F(MNFMenge, HashValuesTellVariablesAndSymbolsApart) {
  uint64_t a1, a2, b1, b2;
  TermzelleT *s = Term("h(x1,x2)"), *t = Term("h(x2,x1)"), *u = Term("h(a,b)"), *v = Term("h(b,a)");
  mnf_TermHashwerte(s, &a1, &a2);
  mnf_TermHashwerte(t, &b1, &b2);
  EXPECT_TRUE(a1 != b1 || a2 != b2);
  mnf_TermHashwerte(u, &a1, &a2);
  mnf_TermHashwerte(v, &b1, &b2);
  EXPECT_TRUE(a1 != b1 || a2 != b2);
  // h1 and h2 by their definitions: h(a,b) with h = 1, a = 5, b = 6.
  const uint64_t want1 = ((2 * 97 + 6) * 97 + 7) % 44278001, want2 = ((2 * 103 + 6) * 103 + 7) % 41698703;
  EXPECT_EQ(a1 == want1 || b1 == want1, true);
  mnf_TermHashwerte(u, &a1, &a2);
  EXPECT_EQ(a1, want1);
  EXPECT_EQ(a2, want2);
  for (TermzelleT *x : {s, t, u, v}) TO_TermLoeschen(x);
}

TEST_F(MNFMenge, QueueDisciplines) {
  int items[3];
  const struct {
    int kind, flag;
    std::vector<int> order;
  } rows[] = {{0, 0, {2, 1, 0}}, {0, 1, {2, 1, 0}}, {1, 0, {2, 1, 0}},
              {1, 1, {0, 1, 2}}, {2, 0, {0, 1, 2}}, {2, 1, {0, 1, 2}}};
  for (const auto &row : rows) {
    SCOPED_TRACE(row.kind * 10 + row.flag);
    NMengeT set{};
    set.pqArt = row.kind;
    MNFPQ_InitMenge(&set);
    void *q = set.pqNeu();
    EXPECT_EQ(set.pqLeer(q), 1);
    for (int k = 0; k < 3; k++) set.pqPush(q, &items[k]);
    std::vector<int> got;
    while (!set.pqLeer(q)) got.push_back(static_cast<int>(static_cast<int *>(set.pqPop(q, row.flag)) - items));
    EXPECT_EQ(got, row.order);
    set.pqPush(q, &items[0]);
    set.pqLeeren(q);
    EXPECT_EQ(set.pqLeer(q), 1);
    set.pqLoeschen(q);
  }
}

TEST_F(MNFMenge, PrintedDerivationOfAJoin) {
  PA_Paras.useE = 1;
  Regel("g(a)", "c");
  Gleichung("s(b)", "c");
  NMengeT *set = Menge("h(g(a),b)", "h(s(b),b)");
  MNF_ExpandNMenge(set);
  ASSERT_EQ(MNF_JoinedNMenge(set), 1);
  const int64_t base = set->linkeWurzel->nummer;
  const KindErgebnis r = ImKindprozess([&] { MNF_PrintJoinedComplete(set); });
  ASSERT_EQ(r.status, 0) << r.err;
  // The right side is expanded first: h(s(b),b) -> h(c,b) by equation -1 is stored, and
  // the left step h(g(a),b) -> h(c,b) by rule 1 meets it.
  ASSERT_EQ(MNF_Farbe(set->join1), 1);
  char want[600];
  std::snprintf(want, sizeof want,
                "\nJoined/Subsumed term:\n"
                "Term no %lu (from: %4lu with equation    -1 order:  greater): h(c,b)\nPosition: s(b)\n"
                "Term no. %lu (initial): h(s(b),b)\n"
                "\nJoined/Subsumed term - other side:\n"
                "Term no %lu (from: %4lu with rule     1 order:  greater): h(c,b)\nPosition: g(a)\n"
                "Term no. %lu (initial): h(g(a),b)\n",
                static_cast<unsigned long>(base + 2), static_cast<unsigned long>(base + 1),
                static_cast<unsigned long>(base + 1), static_cast<unsigned long>(base + 3),
                static_cast<unsigned long>(base), static_cast<unsigned long>(base));
  EXPECT_EQ(r.out, want);
  MNF_DeleteNMenge(set);
  NMengeT *open = Menge("a", "b");
  const KindErgebnis q = ImKindprozess([&] { MNF_PrintJoinedComplete(open); });
  EXPECT_EQ(q.out, "Elements are not joinable -> no Output from MNF_PrintJoinedInternal\n");
  MNF_DeleteNMenge(open);
}

// A SIGTERM that arrives while a new fact is applied to a set is noticed in the walk
// over the set: the run ends with the timeout report, not by the emergency exit a
// second later with nothing but a line on standard error. A fact that rewrites no term
// of the set adds nothing, so there only the walk itself can notice the signal.
TEST_F(MNFMenge, ASigtermDuringANewFactEndsWithTheTimeoutReport) {
  const struct {
    bool rule;
    int tryAll;
    bool rewrites;
  } rows[] = {{true, 1, true},  {true, 0, true},  {false, 1, true},  {false, 0, true},
              {true, 1, false}, {true, 0, false}, {false, 1, false}, {false, 0, false}};
  for (const auto &row : rows) {
    SCOPED_TRACE(std::to_string(row.rule) + std::to_string(row.tryAll) +
                 std::to_string(row.rewrites));
    TearDown();
    SetUp();
    PA_Paras.useE = 0;
    PA_Paras.TryAllElements = row.tryAll;
    Regel("s(a)", "g(a)");
    NMengeT *set = Menge("s(a)", "c");
    MNF_ExpandNMenge(set);
    ASSERT_EQ(MNF_GetSize(set), 3u);
    HK_AbsTime = 20;
    // Neither side of h(x1,x2) = k(x1,x2,x2) occurs in s(a), g(a) and c.
    const std::string left = row.rewrites ? "g(x1)" : "h(x1,x2)";
    const std::string right = row.rewrites ? "c" : "k(x1,x2,x2)";
    TermpaarT *fact = row.rule ? Regel(left, right, 20) : Gleichung(left, right, 20);
    const KindErgebnis r = ImKindprozess([&] {
      PA_Paras.Zeitlimit = PA_Paras.RealZeitlimit = PA_Paras.Memlimit = 0;
      KV_LaufBeendet = 0;
      SI_SignalsSetzen();
      std::raise(SIGTERM);
      if (row.rule)
        MNF_AddRegelNM(set, fact);
      else
        MNF_AddGleichungNM(set, fact);
      std::printf("@the walk ended, joined %d\n", MNF_JoinedNMenge(set));
    });
    EXPECT_EQ(r.status, 2) << r.out << r.err;
    EXPECT_EQ(r.out.find("@the walk ended"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n\n TIMEOUT: Got SIGTERM\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
    if (!row.rewrites) {
      // Without the signal the fact indeed leaves the set as it is.
      if (row.rule)
        MNF_AddRegelNM(set, fact);
      else
        MNF_AddGleichungNM(set, fact);
      EXPECT_EQ(MNF_GetSize(set), 3u);
      EXPECT_EQ(MNF_JoinedNMenge(set), 0);
    }
    MNF_DeleteNMenge(set);
  }
}

// Normal forms decide nothing and need not exist unless the ordering is a reduction
// ordering (under col3 a constant may rewrite to a term that holds it: a -> g(a)).
// There the sides are not compared by their normal forms, and a set never switches to
// normal-form mode: it keeps to single steps and explores as far as without analysis.
TEST_F(MNFMenge, NormalFormsOnlyUnderAReductionOrdering) {
  const struct {
    int ordering;
    bool reduction;
  } rows[] = {{ordering_lpo, true},
              {ordering_col3, false},
              {ordering_col4, false},
              {ordering_empty, false}};
  for (const auto &row : rows) {
    SCOPED_TRACE(row.ordering);
    const KindErgebnis r = ImKindprozess([&] {
      alarm(60);  // ends an endless normalisation, should one be begun
      ORD_OrdnungUmstellen(row.ordering);
      PA_Paras.useR = 0;
      PA_Paras.useE = 0;
      Regel("k(a,b,a)", "c");
      NMengeT *set = Menge("k(a,b,a)", "c");
      MNF_NormalformenVergleichen(set);
      std::printf("@compared %d\n", MNF_JoinedNMenge(set));
      MNF_DeleteNMenge(set);
      if (!row.reduction) {
        Regel("a", "g(a)");
        set = Menge("a", "b");
        MNF_NormalformenVergleichen(set);
        std::printf("@endless %d\n", MNF_JoinedNMenge(set));
        MNF_DeleteNMenge(set);
      }
      // Normal-form mode at creation, and in the expansion above 30 terms.
      PA_Paras.useR = 1;
      PA_Paras.useAnalyse = 1;
      PA_Paras.SwitchIrred = 1;
      PA_Paras.SwitchNF = 1;
      PA_Paras.CountNF = 3;
      set = Menge("s(b)", "h(c,c)");
      std::printf("@phase at creation %d\n", set->phase);
      MNF_DeleteNMenge(set);
      PA_Paras.SwitchNF = 30;
      Regel("s(x1)", "g(x1)");
      set = Menge("s(s(s(s(s(s(b))))))", "h(c,c)");
      MNF_ExpandNMenge(set);
      std::printf("@phase %d, %u terms\n", set->phase, MNF_GetSize(set));
      MNF_DeleteNMenge(set);
    });
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    if (r.status != 0) continue;
    if (row.reduction) {
      EXPECT_NE(r.out.find("@compared 1\n@phase at creation 4\n@phase 4, "), std::string::npos)
          << r.out;
    } else {
      // Every mix of s and g over b, and the right side.
      EXPECT_NE(r.out.find("@compared 0\n@endless 0\n@phase at creation 0\n@phase 0, 65 terms\n"),
                std::string::npos)
          << r.out;
    }
  }
}

}  // namespace
