#include "INF/Unifikation1.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "INF/Generierung.h"
#include "INF/Kernkonsultation.h"
#include "Kindprozess.h"

namespace {

using Gen = GenUmgebung;

constexpr uint64_t B31 = KPV_BIT_IN_I, B30 = KPV_BIT_I_GEGEN, B29 = KPV_BIT_J_GEGEN;
constexpr int VERSATZ = -20;  // the reference's renaming apart

// ---- the brute-force reference ----

struct RefSatz {
  TermpaarT *p;
  SymV l, r;
};

static bool RefBrauchbar(const TermpaarT *p) {
  return TP_LebtZumZeitpunkt(p, static_cast<int64_t>(HK_AbsTime)) && p->lebendig && !p->Redundant &&
         !p->ACGrundreduzibel && !(PA_doSK() && p->StrengKonsistent);
}

static bool refNusfu = false;

// p strictly inside a subterm whose root symbol occurs in no equation.
static bool RefNusfuVerwirft(const SymV &oL, size_t p) {
  for (size_t q = 0; q < p; q++)
    if (oL[q] >= 0 && oL[q] <= SO_LetzteFVar && !SO_SymbolInfo[oL[q]].InGleichungen &&
        p < RefEnde(oL, q))
      return true;
  return false;
}

// One overlap: inner left side unified into the outer left side at p.
static void RefUeberlappung(const SymV &oL, const SymV &oR, bool outerEq, size_t p, const SymV &iL,
                            const SymV &iR, bool innerEq, uint64_t i, uint64_t j, uint64_t pos,
                            std::multiset<KPEintrag> &out) {
  if (refNusfu && RefNusfuVerwirft(oL, p)) return;
  RefSubst s;
  if (!RefUnifizieren(RefTeil(oL, p), iL, s)) return;
  const SymV lhs = RefAnwenden(oR, s), rhs = RefAnwenden(RefErsetzen(oL, p, iR), s);
  if (outerEq && RefGroesser(lhs, RefAnwenden(oL, s))) return;
  if (innerEq && RefGroesser(RefAnwenden(iR, s), RefAnwenden(iL, s))) return;
  if (lhs == rhs) return;  // the intake drops trivial pairs
  out.insert(Eintrag(i, j, pos, lhs, rhs));
}

// Every critical pair of N with the facts in the trees, straight from the definition:
// all visible facts, all non-variable positions, no index.
static std::multiset<KPEintrag> Referenz(TermpaarT *N, const std::vector<TermpaarT *> &rules,
                                         const std::vector<TermpaarT *> &eqRecords) {
  std::multiset<KPEintrag> out;
  if (!(TP_LebtZumZeitpunkt(N, static_cast<int64_t>(HK_AbsTime)) && N->lebendig)) return out;
  const uint64_t i = static_cast<uint64_t>(N->geburtsTag);
  std::vector<RefSatz> all;
  for (TermpaarT *p : rules) all.push_back({p, Symbole(p->linkeSeite), Symbole(p->rechteSeite)});
  for (TermpaarT *p : eqRecords) all.push_back({p, Symbole(p->linkeSeite), Symbole(p->rechteSeite)});
  // Only the newest rule of equal left sides is met by the forward pass.
  auto newestOfItsLeaf = [&](TermpaarT *R) {
    bool seen = false;
    for (TermpaarT *q : rules) {
      if (q == R) seen = true;
      else if (seen && TO_TermeGleich(q->linkeSeite, R->linkeSeite)) return false;
    }
    return true;
  };
  std::vector<TermpaarT *> phases{N};
  if (N->Nummer < 0 && !N->IstSymmetrisch) phases.push_back(N->Gegenrichtung);
  const bool nEq = N->Nummer < 0;
  for (TermpaarT *X : phases) {
    const uint64_t b30 = X->IstPrimaer ? 0 : B30;
    const SymV xl = RefVerschoben(Symbole(X->linkeSeite), VERSATZ);
    const SymV xr = RefVerschoben(Symbole(X->rechteSeite), VERSATZ);
    for (size_t p = 0; p < xl.size(); p++) {
      if (xl[p] < 0) continue;
      for (const RefSatz &R : all) {
        if (R.p == N || R.p == N->Gegenrichtung || !RefBrauchbar(R.p)) continue;
        if (R.p->Nummer > 0 && !newestOfItsLeaf(R.p)) continue;
        RefUeberlappung(xl, xr, nEq, p, R.l, R.r, R.p->Nummer < 0, i,
                        static_cast<uint64_t>(R.p->geburtsTag),
                        p | B31 | b30 | (R.p->IstPrimaer ? 0 : B29), out);
      }
    }
    for (const RefSatz &F : all) {
      if (!RefBrauchbar(F.p)) continue;
      for (size_t p = 1; p < F.l.size(); p++) {
        if (F.l[p] < 0) continue;
        RefUeberlappung(F.l, F.r, F.p->Nummer < 0, p, xl, xr, nEq, i,
                        static_cast<uint64_t>(F.p->geburtsTag),
                        p | b30 | (F.p->IstPrimaer ? 0 : B29), out);
      }
    }
    if (!nEq || !RefBrauchbar(N)) continue;
    std::vector<TermpaarT *> inners{N};
    if (X != N) inners.push_back(X);
    for (TermpaarT *I : inners)
      RefUeberlappung(xl, xr, true, 0, Symbole(I->linkeSeite), Symbole(I->rechteSeite), true, i, i,
                      B31 | b30 | (I->IstPrimaer ? 0 : B29), out);
  }
  return out;
}

static std::string Zeigen(const std::multiset<KPEintrag> &s) {
  std::string text;
  for (const KPEintrag &e : s) {
    TermzelleT *l = AusVek(e.l), *r = AusVek(e.r);
    text += std::to_string(e.i) + "," + std::to_string(e.j) + "," + std::to_string(e.pos & KPV_POS_MASKE) +
            "/" + std::to_string(e.pos >> 29) + ": " + T(l) + " = " + T(r) + "\n";
    TO_TermLoeschen(l);
    TO_TermLoeschen(r);
  }
  return text;
}

// ---- systems ----

struct FaktText {
  char art;  // 'R' rule, 'E' equation
  const char *l, *r;
};

struct System {
  const char *name;
  std::vector<FaktText> fakten;
};

static const std::vector<System> &Systeme() {
  static const std::vector<System> systems{
      {"rule with itself", {{'R', "f(f(x1,x2),x3)", "f(x1,f(x2,x3))"}}},
      {"unorientable equation with itself", {{'E', "f(x1,a)", "f(a,x1)"}}},
      {"symmetric equation", {{'E', "h(x1,x2)", "h(x2,x1)"}, {'R', "h(a,g(x1))", "g(x1)"}}},
      {"equation with extra variable",
       {{'E', "f(x1,g(x2))", "h(x2,x1)"}, {'E', "k(x1,x2,a)", "k(x2,x1,b)"}, {'R', "g(g(x1))", "s(x1)"}}},
      {"mixed",
       {{'R', "g(s(x1))", "s(g(x1))"},
        {'E', "f(x1,x2)", "f(x2,x1)"},
        {'R', "f(x1,x1)", "x1"},
        {'R', "f(g(x1),x1)", "a"},
        {'E', "k(x1,x2,x3)", "k(x3,x2,x1)"},
        {'R', "k(x1,g(x1),x2)", "x2"}}},
      {"shared prefixes and jumps",
       {{'R', "f(g(a),b)", "c"},
        {'R', "f(g(x1),a)", "b"},
        {'R', "f(g(g(x1)),x2)", "a"},
        {'R', "f(s(x1),g(x1))", "c"},
        {'R', "f(k(x1,x2,x3),x3)", "a"},
        {'E', "f(x1,x2)", "h(x2,x1)"},
        {'R', "h(f(x1,g(x2)),x2)", "x1"},
        {'E', "k(f(x1,x2),x2,x3)", "k(x3,x1,x1)"}}},
      {"variable left side of a mirror", {{'E', "h(x1,a)", "x2"}, {'R', "h(g(x1),x1)", "x1"}}},
      {"equal left sides", {{'R', "g(x1)", "a"}, {'R', "s(g(a))", "c"}, {'R', "g(x1)", "b"}}},
      {"bindings shared by several leaves",
       {{'R', "f(g(x1),a)", "b"},
        {'R', "f(g(x1),b)", "c"},
        {'E', "k(x1,x2,a)", "k(x2,x1,b)"},
        {'E', "k(x1,x2,a)", "h(x1,x2)"},
        {'R', "s(f(x1,x2))", "h(x1,x2)"},
        {'R', "g(k(x1,g(x2),x3))", "x3"}}},
      {"occurs checks",
       {{'R', "f(x1,g(x1))", "a"}, {'R', "f(g(x1),x1)", "b"}, {'E', "h(x1,f(x1,x2))", "h(x2,x1)"}}},
  };
  return systems;
}

struct GenTest : Gen {
  std::vector<TermpaarT *> primaer;
  void Aufbauen(const System &s) {
    for (const FaktText &f : s.fakten)
      primaer.push_back(f.art == 'R' ? NeueRegel(f.l, f.r) : NeueGleichung(f.l, f.r));
  }
  // Generation for N at its birthday against the reference; the clock is left as found.
  void Vergleichen(TermpaarT *N, const std::string &what) {
    const uint64_t now = HK_AbsTime;
    HK_AbsTime = static_cast<uint64_t>(N->geburtsTag);
    Aufgezeichnet().clear();
    U1_KPsBildenZuFaktum(N);
    EXPECT_EQ(HK_AbsTime, static_cast<uint64_t>(N->geburtsTag));
    const std::multiset<KPEintrag> expected = Referenz(N, regelnEingefuegt, gleichungsSaetze);
    EXPECT_EQ(Zeigen(Aufgezeichnet()), Zeigen(expected)) << what << ", fact " << N->geburtsTag;
    if (std::getenv("KORV_ZEIGEN")) std::printf("%s %ld:\n%s", what.c_str(), static_cast<long>(N->geburtsTag), Zeigen(Aufgezeichnet()).c_str());
    HK_AbsTime = now;
  }
  // Every recorded pair rebuilt from its identifier as reconstruction does it.
  void Rundreise(const std::string &what) {
    const uint64_t now = HK_AbsTime;
    for (const KPEintrag &e : Aufgezeichnet()) {
      ASSERT_GE(e.i, e.j);
      ASSERT_GT(e.j, 0u);
      TermpaarT *p1 = RE_getActiveWithBirthday(e.i);
      TermpaarT *p2 = RE_getActiveWithBirthday(e.j);
      if (e.pos & B30) p1 = p1->Gegenrichtung;
      if (e.pos & B29) p2 = p2->Gegenrichtung;
      ASSERT_NE(p1, nullptr);
      ASSERT_NE(p2, nullptr);
      HK_AbsTime = e.i;
      UTermT l, r;
      if (e.pos & B31)
        U1_KPRekonstruieren(p1, e.pos, p2, &l, &r);
      else
        U1_KPRekonstruieren(p2, e.pos, p1, &l, &r);
      HK_AbsTime = now;
      EXPECT_EQ(EndenPruefen(l), "");
      EXPECT_EQ(EndenPruefen(r), "");
      const KPEintrag back = Eintrag(e.i, e.j, e.pos, Symbole(l), Symbole(r));
      EXPECT_TRUE(back == e) << what << ": " << Zeigen({e}) << "rebuilt " << Zeigen({back});
      TO_TermLoeschen(l);
      TO_TermLoeschen(r);
    }
    EXPECT_EQ(HK_AbsTime, now);
  }
};

TEST_F(GenTest, EveryFactOfEverySystemAgreesWithTheReferenceAndRoundTrips) {
  size_t total = 0;
  for (const System &s : Systeme()) {
    SCOPED_TRACE(s.name);
    primaer.clear();
    regelnEingefuegt.clear();
    gleichungsSaetze.clear();
    BO_BaumInitialisieren(&RE_Regelbaum);
    BO_BaumInitialisieren(&RE_Gleichungsbaum);
    Aufbauen(s);
    // Each fact at its own birthday: the later ones are not born yet.
    for (TermpaarT *N : primaer) {
      Vergleichen(N, s.name);
      total += Aufgezeichnet().size();
      Rundreise(s.name);
    }
  }
  EXPECT_GT(total, 30u);  // the table is not vacuous
}

// Random small systems: terms of depth at most 3 over f/2 h/2 g/1 s/1 k/3 a b c with
// the variables x1 to x3, each fact generated at its birthday.
static std::string ZufallsTerm(std::mt19937 &rng, int depth) {
  static const char *const leaves[] = {"a", "b", "x1", "x2", "x3", "x1", "x2"};
  static const char *const fun[] = {"f", "h", "g", "s", "k"};
  static const int arity[] = {2, 2, 1, 1, 3};
  if (depth == 0 || rng() % 3 == 0) return leaves[rng() % 7];
  const int k = static_cast<int>(rng() % 5);
  std::string t = std::string(fun[k]) + "(";
  for (int a = 0; a < arity[k]; a++) t += (a ? "," : "") + ZufallsTerm(rng, depth - 1);
  return t + ")";
}

TEST_F(GenTest, RandomSystemsAgreeWithTheReference) {
  std::mt19937 rng(4711);
  size_t total = 0;
  for (int round = 0; round < 60; round++) {
    // The last third with the default criterion that spares symbols outside the equations.
    refNusfu = round >= 40;
    PA_Paras.NusfuAn = refNusfu;
    U1_InitAposteriori();
    primaer.clear();
    regelnEingefuegt.clear();
    gleichungsSaetze.clear();
    BO_BaumInitialisieren(&RE_Regelbaum);
    BO_BaumInitialisieren(&RE_Gleichungsbaum);
    for (int k = 0; k < 7; k++) {
      std::string l = ZufallsTerm(rng, 3), r = ZufallsTerm(rng, 2);
      if (l == r || l[0] == 'x') continue;
      primaer.push_back(rng() % 2 ? NeueRegel(l, r) : NeueGleichung(l, r));
    }
    if (round % 4 == 3 && primaer.size() > 2) Toeten(primaer[1], primaer.back()->geburtsTag);
    for (TermpaarT *N : primaer) {
      Vergleichen(N, "round " + std::to_string(round));
      total += Aufgezeichnet().size();
      Rundreise("round " + std::to_string(round));
    }
  }
  refNusfu = false;
  EXPECT_GT(total, 250u);
}

TEST_F(GenTest, DeadRedundantAndUnbornPartnersWithTheClockSetBack) {
  TermpaarT *a = NeueRegel("g(a)", "b");
  TermpaarT *dead = NeueRegel("f(g(x1),x2)", "x2");
  TermpaarT *redundant = NeueRegel("s(g(x1))", "a");
  TermpaarT *n = NeueGleichung("f(x1,g(x2))", "f(g(x2),x1)");
  TermpaarT *later = NeueRegel("k(g(x1),x1,x1)", "g(a)");
  TermpaarT *killedLater = NeueRegel("h(g(x1),g(a))", "c");
  (void)a;
  (void)later;
  Toeten(dead, 3);
  redundant->Redundant = 1;
  killedLater->todesTag = 9;  // dead from 9 on; the alive mark is cleared at once
  killedLater->lebendig = 0;
  for (TermpaarT *N : {n, later, killedLater, a}) {
    Vergleichen(N, "partners");
    Rundreise("partners");
  }
  // The clock beyond the death: the dead fact is no partner any more.
  HK_AbsTime = 20;
  Vergleichen(n, "late");
}

TEST_F(GenTest, NoRootOverlapOfARuleWithItselfAndThreeForAnEquation) {
  TermpaarT *r = NeueRegel("g(x1)", "s(x1)");
  Vergleichen(r, "rule");
  EXPECT_TRUE(Aufgezeichnet().empty()) << Zeigen(Aufgezeichnet());
  TermpaarT *e = NeueGleichung("k(x1,x2,a)", "k(x2,b,x3)");
  HK_AbsTime = static_cast<uint64_t>(e->geburtsTag);
  Aufgezeichnet().clear();
  U1_KPsBildenZuFaktum(e);
  std::set<uint64_t> roots;
  for (const KPEintrag &k : Aufgezeichnet())
    if ((k.pos & KPV_POS_MASKE) == 0 && k.i == k.j) roots.insert(k.pos >> 29);
  EXPECT_EQ(roots, (std::set<uint64_t>{4, 6, 7})) << Zeigen(Aufgezeichnet());
}

TEST_F(GenTest, GroundJoinableFactsFormNothing) {
  NeueRegel("f(x1,a)", "a");
  TermpaarT *n = NeueRegel("f(a,x1)", "x1");
  n->GrundZusammenfuehrbar = n->Redundant = 1;
  HK_AbsTime = static_cast<uint64_t>(n->geburtsTag);
  U1_KPsBildenZuFaktum(n);
  EXPECT_TRUE(Aufgezeichnet().empty());
  EXPECT_EQ(HK_fair, 1);
}

// Extension pairs need an ACC-active symbol; none is recorded before the AC detector
// runs, so an AC-marked fact forms nothing at all, and fairness is given up.
TEST_F(GenTest, AcMarkedFactsFormOnlyExtensionPairsAndClearFairness) {
  NeueRegel("f(x1,a)", "a");
  TermpaarT *n = NeueRegel("f(a,x1)", "x1");
  n->ACGrundreduzibel = n->Redundant = 1;
  HK_AbsTime = static_cast<uint64_t>(n->geburtsTag);
  U1_KPsBildenZuFaktum(n);
  EXPECT_TRUE(Aufgezeichnet().empty());
  EXPECT_EQ(HK_fair, 0);
}

// The variable banks grow while a walk holds bindings (a classification normalising a
// pair with more variables than any before): the walk goes on with its bindings.
TEST_F(GenTest, GrowthOfTheVariableArraysInTheMiddleOfAWalkKeepsTheBindings) {
  int growths = 0;
  // Always below every bank so far, so that the arrays of unification grow each time.
  static int lowest = -1000;
  BeimEinfuegen() = [&growths] {
    lowest -= 8;
    BO_VariablenbaenkeAnpassen(lowest);
    growths++;
  };
  for (const System &s : Systeme()) {
    primaer.clear();
    regelnEingefuegt.clear();
    gleichungsSaetze.clear();
    BO_BaumInitialisieren(&RE_Regelbaum);
    BO_BaumInitialisieren(&RE_Gleichungsbaum);
    BO_InitApriori();
    Aufbauen(s);
    for (TermpaarT *N : primaer) Vergleichen(N, std::string("growth, ") + s.name);
  }
  EXPECT_GT(growths, 20);
}

// A unifiability test from inside an insertion leaves the walk's bindings in force.
TEST_F(GenTest, NestedUnifiabilityTestDuringAWalk) {
  Aufbauen(Systeme()[5]);
  int calls = 0;
  BeimEinfuegen() = [&calls] {
    TermzelleT *s = Term("f(x15,g(x15))"), *t = Term("f(a,x16)"), *u = Term("f(x15,x15)");
    EXPECT_EQ(U1_TermeUnifizierbar(s, t), 1);
    EXPECT_EQ(U1_TermeUnifizierbar(u, s), 0);
    TO_TermLoeschen(s);
    TO_TermLoeschen(t);
    TO_TermLoeschen(u);
    calls++;
  };
  for (TermpaarT *N : primaer) Vergleichen(N, "nested");
  EXPECT_GT(calls, 0);
}

TEST_F(GenTest, PositionWordsAndParentOrder) {
  TermpaarT *r = NeueRegel("g(a)", "b");
  TermpaarT *n = NeueRegel("s(g(x1))", "x1");
  HK_AbsTime = 2;
  U1_KPsBildenZuFaktum(n);
  ASSERT_EQ(Aufgezeichnet().size(), 1u);
  const KPEintrag &e = *Aufgezeichnet().begin();
  EXPECT_EQ(e.i, 2u);
  EXPECT_EQ(e.j, 1u);
  EXPECT_EQ(e.pos, B31 | 1u);  // the position lies in the new fact
  EXPECT_EQ(T(AusVek(e.l)), "a");
  EXPECT_EQ(T(AusVek(e.r)), "s(b)");
  // The other way round: the old fact is the outer one.
  Aufgezeichnet().clear();
  TermpaarT *m = NeueRegel("h(x1,s(x1))", "x1");
  TermpaarT *inner = NeueRegel("s(x1)", "a");
  (void)m;
  HK_AbsTime = 4;
  U1_KPsBildenZuFaktum(inner);
  std::set<std::pair<uint64_t, uint64_t>> seen;
  for (const KPEintrag &k : Aufgezeichnet()) seen.insert({k.j, k.pos});
  EXPECT_TRUE(seen.count({3, 2})) << Zeigen(Aufgezeichnet());  // h(x1,s(x1)) at 2, bit 31 clear
  EXPECT_TRUE(seen.count({2, B31})) << Zeigen(Aufgezeichnet());  // s(g(x1)) at its root
  (void)r;
}

TEST_F(GenTest, AnOlderCurrentRecordIsAnError) {
  TermpaarT *n = NeueRegel("g(x1)", "a");
  NeueRegel("s(g(x1))", "b");
  HK_AbsTime = 2;  // the partner would be usable, but n is the older one
  const auto r = ImKindprozess([&] { U1_KPsBildenZuFaktum(n); });
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("############## ActualParent ist nicht A[i]\n"), std::string::npos) << r.out;
}

// ---- criteria ----

TEST_F(GenTest, InstalledCriteriaFollowTheOptions) {
  struct Fall {
    const char *name;
    std::function<void()> set;
    std::vector<int (*)(TermpaarT *, TermzelleT *, TermpaarT *)> list;
  };
  const std::vector<Fall> cases{
      {"default", [] {}, {U1_KritElternBrauchbar, U1_KritAussenGeordnet, U1_KritInnenGeordnet}},
      {"nusfu", [] { PA_Paras.NusfuAn = 1; },
       {U1_KritElternBrauchbar, U1_KritAussenGeordnet, U1_KritInnenGeordnet, U1_KritNusfu}},
      {"subcon r", [] { PA_Paras.SubconR = 1; },
       {U1_KritElternBrauchbar, U1_KritAussenGeordnet, U1_KritInnenGeordnet, U1_KritSubcon}},
      {"subcon e subst", [] { PA_Paras.SubconE = PA_Paras.SubconSubst = PA_Paras.SubconP = 1; },
       {U1_KritElternBrauchbar, U1_KritAussenGeordnet, U1_KritInnenGeordnet, U1_KritSubconSubst}},
      {"subcon p, einsstern, nusfu",
       [] { PA_Paras.SubconP = PA_Paras.EinsSternAn = PA_Paras.NusfuAn = 1; },
       {U1_KritElternBrauchbar, U1_KritAussenGeordnet, U1_KritInnenGeordnet, U1_KritSubconP,
        U1_KritEinsStern, U1_KritNusfu}},
  };
  for (const Fall &f : cases) {
    PA_Paras.NusfuAn = PA_Paras.EinsSternAn = 0;
    PA_Paras.SubconR = PA_Paras.SubconE = PA_Paras.SubconP = PA_Paras.SubconSubst = 0;
    f.set();
    U1_InitAposteriori();
    ASSERT_EQ(U1_AnzahlKriterien(), static_cast<int>(f.list.size())) << f.name;
    for (size_t k = 0; k < f.list.size(); k++)
      EXPECT_EQ(U1_Kriterium(static_cast<int>(k)), f.list[k]) << f.name << " " << k;
  }
}

TEST_F(GenTest, UsableParentsTable) {
  TermpaarT *o = NeueRegel("g(x1)", "a");
  TermpaarT *i = NeueRegel("s(x1)", "b");
  HK_AbsTime = 5;
  struct Fall {
    const char *name;
    std::function<void(TermpaarT *)> set;
    int doSK;
    int expected;
  };
  const std::vector<Fall> cases{
      {"fine", [](TermpaarT *) {}, 0, 1},
      {"redundant", [](TermpaarT *p) { p->Redundant = 1; }, 0, 0},
      {"unborn", [](TermpaarT *p) { p->geburtsTag = 6; }, 0, 0},
      {"born now", [](TermpaarT *p) { p->geburtsTag = 5; }, 0, 1},
      {"dies now", [](TermpaarT *p) { p->todesTag = 5; }, 0, 0},
      {"dies later", [](TermpaarT *p) { p->todesTag = 6; }, 0, 1},
      {"alive mark cleared", [](TermpaarT *p) { p->lebendig = 0; }, 0, 0},
      {"ac ground reducible", [](TermpaarT *p) { p->ACGrundreduzibel = 1; }, 0, 0},
      {"strongly consistent without -sk", [](TermpaarT *p) { p->StrengKonsistent = 1; }, 0, 1},
      {"strongly consistent with -sk", [](TermpaarT *p) { p->StrengKonsistent = 1; }, 1, 0},
  };
  for (const Fall &f : cases)
    for (int side = 0; side < 2; side++) {
      TermpaarT oc = *o, ic = *i;
      f.set(side == 0 ? &oc : &ic);
      PA_Paras.doSK = f.doSK;
      EXPECT_EQ(U1_KritElternBrauchbar(&oc, oc.linkeSeite, &ic), f.expected) << f.name << side;
    }
}

TEST_F(GenTest, OrderedCriteriaRejectWhereTheEquationPointsUpwards) {
  // Without bindings the substituted sides are the sides themselves.
  TermpaarT *up = NeueGleichung("a", "g(a)");  // as an equation: the right side is greater
  TermpaarT *down = NeueGleichung("g(a)", "a");
  TermpaarT *rule = NeueRegel("a", "g(a)");
  struct Fall {
    int (*krit)(TermpaarT *, TermzelleT *, TermpaarT *);
    TermpaarT *o;
    TermzelleT *c;
    TermpaarT *i;
    int expected;
  };
  const std::vector<Fall> cases{
      {U1_KritAussenGeordnet, up, up->linkeSeite, down, 0},
      {U1_KritAussenGeordnet, down, down->linkeSeite, up, 1},
      {U1_KritAussenGeordnet, rule, rule->linkeSeite, up, 1},
      {U1_KritInnenGeordnet, down, down->linkeSeite->Nachf, up, 0},
      {U1_KritInnenGeordnet, up, up->linkeSeite, down, 1},
      {U1_KritInnenGeordnet, down, down->linkeSeite, rule, 1},
  };
  for (size_t k = 0; k < cases.size(); k++) {
    const Fall &f = cases[k];
    EXPECT_EQ(f.krit(f.o, f.c, f.i), f.expected) << k;
    U1_KandidatVerwerfen();
  }
}

TEST_F(GenTest, NusfuRejectsBelowSymbolsOutsideTheEquations) {
  // Of the standard signature only f occurs in the specification's equations.
  TermpaarT *o = NeueRegel("f(g(a),s(b))", "a");
  TermzelleT *f = o->linkeSeite, *g = f->Nachf, *a = g->Nachf, *s = a->Nachf, *b = s->Nachf;
  EXPECT_EQ(U1_KritNusfu(o, f, o), 1);
  EXPECT_EQ(U1_KritNusfu(o, g, o), 1);
  EXPECT_EQ(U1_KritNusfu(o, a, o), 0);  // inside g
  EXPECT_EQ(U1_KritNusfu(o, s, o), 1);
  EXPECT_EQ(U1_KritNusfu(o, b, o), 0);  // inside s
}

TEST_F(GenTest, EinsSternPassesOnTheLeftmostPathOnly) {
  TermpaarT *o = NeueRegel("f(g(a),s(b))", "a");
  TermzelleT *f = o->linkeSeite, *g = f->Nachf, *a = g->Nachf, *s = a->Nachf;
  for (TermzelleT *c : {f, g, a}) {
    HK_fair = 1;
    EXPECT_EQ(U1_KritEinsStern(o, c, o), 1);
    EXPECT_EQ(HK_fair, 1);
  }
  HK_fair = 1;
  EXPECT_EQ(U1_KritEinsStern(o, s, o), 0);
  EXPECT_EQ(HK_fair, 0);
}

TEST_F(GenTest, SubconPNeverRejectsBelowSixCells) {
  TermpaarT *o = NeueRegel("f(g(a),s(b))", "a");
  TermpaarT *i = NeueRegel("g(a)", "b");
  EXPECT_EQ(U1_KritSubconP(o, o->linkeSeite->Nachf, i), 1);
}

// Without existential goals and without the combinator apparatus the kernel criterion
// decides by its stage alone, and gives up fairness on every call.
TEST_F(GenTest, KernelCriterionByStageAndBackwardCriterion) {
  TermpaarT *o = NeueRegel("s(g(x1))", "x1");
  TermpaarT *i = NeueRegel("g(a)", "b");
  struct Fall {
    int stage, expected;
  };
  const std::vector<Fall> cases{{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {12, 0}};
  const int saved = KO_Stufe;
  for (const Fall &f : cases) {
    KO_Stufe = f.stage;
    HK_fair = 1;
    EXPECT_EQ(U1_KritKern(o, o->linkeSeite->Nachf, i), f.expected) << f.stage;
    EXPECT_EQ(HK_fair, 0) << f.stage;
    U1_KandidatVerwerfen();
  }
  KO_Stufe = saved;
  HK_fair = 1;
  EXPECT_EQ(U1_KritBack(o, o->linkeSeite->Nachf, i), 0);
  EXPECT_EQ(HK_fair, 0);
  U1_KandidatVerwerfen();
}

// ---- rebuilding ----

TEST_F(GenTest, GenerationOrderTapRebuildRunsTheCriteria) {
  TermpaarT *o = NeueRegel("s(g(x1))", "x1");
  TermpaarT *i = NeueRegel("g(a)", "b");
  HK_AbsTime = 2;
  UTermT l, r;
  ASSERT_EQ(U1_KPAnStelle(o, 1, i, &l, &r), 1);
  EXPECT_EQ(T(l), "a");
  EXPECT_EQ(T(r), "s(b)");
  EXPECT_EQ(T(i->linkeSeite), "g(a)");  // shifted back
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
  EXPECT_EQ(U1_KPAnStelle(o, 2, i, &l, &r), 0);  // a variable
  EXPECT_EQ(U1_KPAnStelle(o, 0, i, &l, &r), 0);  // does not unify
  i->lebendig = 0;
  EXPECT_EQ(U1_KPAnStelle(o, 1, i, &l, &r), 0);  // a criterion rejects
  // The overlap of a fact with itself works on a copy.
  TermpaarT *self = NeueRegel("f(f(x1,x2),x3)", "f(x1,f(x2,x3))");
  HK_AbsTime = 3;
  ASSERT_EQ(U1_KPAnStelle(self, 1, self, &l, &r), 1);
  SymV sl = Symbole(l), sr = Symbole(r);
  Umbenennen(sl, sr);
  EXPECT_EQ(T(AusVek(sl)) + " = " + T(AusVek(sr)), "f(f(x1,x2),f(x3,x4)) = f(f(x1,f(x2,x3)),x4)");
  EXPECT_EQ(T(self->linkeSeite), "f(f(x1,x2),x3)");
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
}

TEST_F(GenTest, RebuildingFromTermsAndPrintingBindings) {
  TermzelleT *ol = Term("f(x1,g(x2))"), *orr = Term("x1"), *il = Term("g(a)"), *ir = Term("b");
  UTermT l, r;
  U1_KPRekonstruierenAusTermen(ol, orr, il, ir, 2, &l, &r);
  EXPECT_EQ(T(l), "x1");
  EXPECT_EQ(T(r), "f(x1,b)");
  const auto out = ImKindprozess([] {
    TermzelleT *s = Term("f(x1,x2)"), *t = Term("f(g(x2),a)");
    U1_TermeUnifizierbar(s, t);
    U1_DruckeBindungen();
    std::fflush(stdout);
  });
  EXPECT_EQ(out.out, "");  // nothing is left bound after a test
}

// ---- unification services ----

TEST_F(Gen, UnifiabilityTable) {
  struct Fall {
    const char *s, *t;
    int expected;
  };
  const std::vector<Fall> cases{
      {"x1", "x1", 1},
      {"x1", "f(x1,a)", 0},                       // occurs check
      {"f(x1,x2)", "f(x2,g(x1))", 0},             // occurs check through a binding chain
      {"f(x1,x2)", "f(x2,x1)", 1},                // a chain ending in the variable itself
      {"f(x1,x1)", "f(a,b)", 0},
      {"f(x1,x1)", "f(g(x2),g(a))", 1},
      {"k(x1,x2,x3)", "k(x2,x3,g(x1))", 0},
      {"k(x1,x2,x1)", "k(x2,x3,a)", 1},
      {"h(x1,g(x1))", "h(g(x2),x2)", 0},
      {"g(a)", "s(a)", 0},
      {"f(x21,x22)", "f(x22,a)", 1},              // shifted-range variables
  };
  for (const Fall &f : cases) {
    TermzelleT *s = Term(f.s), *t = Term(f.t);
    EXPECT_EQ(U1_TermeUnifizierbar(s, t), f.expected) << f.s << " ~ " << f.t;
    // Nothing stays bound: unifying again gives the same answer.
    EXPECT_EQ(U1_TermeUnifizierbar(s, t), f.expected) << f.s << " ~ " << f.t;
    TermzelleT *x1 = Term("x1"), *a = Term("a");
    EXPECT_EQ(U1_TermeUnifizierbar(x1, a), 1);
    TO_TermLoeschen(s);
    TO_TermLoeschen(t);
    TO_TermLoeschen(x1);
    TO_TermLoeschen(a);
  }
}

TEST_F(Gen, UnificationMeasureTable) {
  struct Fall {
    const char *s, *t;
    uint64_t expected;
  };
  const std::vector<Fall> cases{
      {"f(x1,a)", "f(b,x2)", 0},
      {"f(a,x1)", "f(a,x1)", 0},
      {"g(a)", "g(b)", 1},               // the clash in the second sweep, at cost 1
      {"a", "b", 1},
      {"f(a,g(b))", "f(b,g(a))", 2 + 1}, // depth 3: a clash at cost 2, one at cost 1
      {"x1", "g(x1)", 2 * 2},            // one occurrence at cost 2m, m = 2
      {"f(x1,x1)", "f(a,b)", 1},         // x1 := a, then a against b
      {"h(x1,f(x1,x1))", "h(g(x2),x2)", 2 * 2 * 2},  // x2 against f(g(x2),g(x2)) in sweep 2
  };
  for (const Fall &f : cases) {
    TermzelleT *s = Term(f.s), *t = Term(f.t);
    EXPECT_EQ(U1_Unifikationsmass(s, t), f.expected) << f.s << " ~ " << f.t;
    EXPECT_EQ(T(s), T(Term(f.s)));  // the terms are left alone
    TO_TermLoeschen(s);
    TO_TermLoeschen(t);
  }
}

TEST_F(Gen, GrowthKeepsBindingsInForce) {
  // x1 := g(x2) through a test that keeps nothing; then a growth far below.
  U1_VariablenfelderAnpassen(-200);
  TermzelleT *s = Term("f(x150,a)"), *t = Term("f(g(x1),x1)");
  EXPECT_EQ(U1_TermeUnifizierbar(s, t), 1);
  TO_TermLoeschen(s);
  TO_TermLoeschen(t);
}

// ---- extension pairs ----

TEST_F(Gen, ExtensionRebuildAtASymbolThatIsNotAcIsAnError) {
  TermpaarT *f = NeueRegel("f(a,b)", "c");
  const auto r = ImKindprozess([&] {
    SelektierterKPT out{};
    U1_CC_KPRekonstruieren(f, 0, 0, &out);
  });
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("links = c, rechts = f(a,b), pos = "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("U1_CC_KPRekonstruieren: die Position war kein AC-Symbol!\n"), std::string::npos)
      << r.out;
}

}  // namespace

#include "INF/ACErkennung.h"

namespace {

// Extension pairs at a symbol whose A, C and C' laws are recorded, and their rebuilding.
TEST_F(GenUmgebung, ExtensionPairsRoundTripZusammen) {
  PA_Paras.doACG = 0;
  PA_Paras.PermLemmata = 0;
  PA_Paras.FullPermLemmata = 0;
  PA_Paras.IdempotenzLemmata = 0;
  PA_Paras.C_Lemma = 0;
  PA_Paras.acgRechts = 1;
  MM_untersuchen(NeueRegel("f(f(x1,x2),x3)", "f(x1,f(x2,x3))"));
  TermpaarT *c = NeueGleichung("f(x1,x2)", "f(x2,x1)");
  MM_untersuchen(c);
  TermpaarT *c_ = NeueGleichung("f(x1,f(x2,x3))", "f(x2,f(x1,x3))");
  MM_untersuchen(c_);
  ASSERT_EQ(MM_ACC_aktiviert(0), 1);
  TermpaarT *n = NeueRegel("f(b,f(a,x1))", "g(f(x1,c))");
  n->ACGrundreduzibel = n->Redundant = 1;
  HK_AbsTime = static_cast<uint64_t>(n->geburtsTag);
  HK_fair = 1;
  U1_KPsBildenZuFaktum(n);
  EXPECT_EQ(HK_fair, 0);
  std::string seen;
  for (const KPEintrag &e : Aufgezeichnet()) {
    EXPECT_EQ(e.j, 0u);
    const int side = (e.pos & KPV_BIT_I_GEGEN) ? 1 : 0;
    SelektierterKPT out{};
    U1_CC_KPRekonstruieren(n, e.pos, side, &out);
    SymV l = Symbole(out.lhs), r = Symbole(out.rhs);
    if (side == 1) std::swap(l, r);  // a right-side pair is generated the other way round
    const KPEintrag back = Eintrag(e.i, e.j, e.pos, l, r);
    EXPECT_TRUE(back == e);
    seen += std::to_string(e.pos & KPV_POS_MASKE) + "/" + std::to_string(e.pos >> 29) + " " +
            T(AusVek(e.l)) + " = " + T(AusVek(e.r)) + (out.Elter2 == c ? " C" : out.Elter2 == c_ ? " C'" : " ?") + "\n";
  }
  EXPECT_EQ(seen,
            "2/4 g(f(x1,c)) = f(b,f(x1,a)) C\n"    // f(a,x1) turned; f(b,f(a,..)) stays, a > b
            "1/6 g(f(c,x1)) = f(b,f(a,x1)) C\n")  // the right side, since the fact is AC-marked
      << seen;
  // The left-commutativity step at the root.
  TermpaarT *m = NeueRegel("f(a,f(b,x1))", "x1");
  m->ACGrundreduzibel = m->Redundant = 1;
  HK_AbsTime = static_cast<uint64_t>(m->geburtsTag);
  Aufgezeichnet().clear();
  U1_KPsBildenZuFaktum(m);
  ASSERT_EQ(Aufgezeichnet().size(), 2u);
  const KPEintrag &e = *Aufgezeichnet().begin();
  EXPECT_EQ(e.pos, KPV_BIT_IN_I | 0u);
  EXPECT_EQ(T(AusVek(e.r)), "f(b,f(a,x1))");
  SelektierterKPT out{};
  U1_CC_KPRekonstruieren(m, e.pos, 0, &out);
  EXPECT_EQ(T(out.rhs), "f(b,f(a,x1))");
  EXPECT_EQ(out.Elter2, c_);
}

}  // namespace
