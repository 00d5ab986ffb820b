#include "INF/KPVerwaltung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "INF/Axiome.h"
#include "INF/Tankstutzenhilfen.h"
#include "INF/Unifikation1.h"
#include "Kindprozess.h"

namespace {

std::string Ende(const std::string &text) { return "\n\n ERROR: " + text + " \n"; }

// ---- identifiers ----

// The weight is compared signed, the other words unsigned: -1 in them means "none" and
// sorts last; the unclassified weight sorts before "ultimate", which sorts before all.
TEST(KPIdentifikator, OrderIsSignedWeightThenUnsignedWords) {
  const WId ascending[] = {
      {WID_Unklassifiziert, 9, 9, 9},
      {WID_MinusUnendlich, 0, 0, 0},
      {-1, ~uint64_t{0}, 0, 0},
      {0, 0, 0, 1},
      {0, 0, 0, ~uint64_t{0}},
      {0, 0, 1, 0},
      {0, 1, 0, 0},
      {0, 2, 1, KPV_BIT_IN_I | 5},
      {0, 2, 1, KPV_BIT_IN_I | KPV_BIT_J_GEGEN | 0},
      {0, 2, 1, KPV_BIT_IN_I | KPV_BIT_I_GEGEN | 0},
      {0, ~uint64_t{0}, 0, 0},
      {1, 0, 0, 0},
      {WID_PlusUnendlich, 0, 0, 0},
  };
  for (size_t a = 0; a < std::size(ascending); a++)
    for (size_t b = 0; b < std::size(ascending); b++) {
      EXPECT_EQ(ascending[a] < ascending[b], a < b) << a << " " << b;
      EXPECT_EQ(WId_Groesser(ascending[a], ascending[b]), a > b) << a << " " << b;
    }
}

// ---- axioms ----

struct KPVAxiome : Einlass {
  void SetUp() override {
    Einlass::SetUp();
    AX_SoftCleanup();
  }
  void TearDown() override {
    AX_SoftCleanup();
    Einlass::TearDown();
  }
};

TEST_F(KPVAxiome, AxiomsAreCountedTwiceAndStoredInOrder) {
  const uint64_t axiome = Stat.Axiome, gesamt = Stat.AxiomeGesamt;
  KPV_Axiom(Term("g(a)"), Term("c"));
  KPV_Axiom(Term("f(x1,x2)"), Term("x1"));
  EXPECT_EQ(Stat.Axiome - axiome, 2u);
  EXPECT_EQ(Stat.AxiomeGesamt - gesamt, 2u);
  ASSERT_EQ(AX_AnzahlAxiome(), 2u);
  UTermT l, r;
  AX_AxiomKopieren(2, &l, &r);
  EXPECT_EQ(T(l), "f(x1,x2)");
  EXPECT_EQ(T(r), "x1");
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
}

// An axiom comes back as fresh copies, never normalised (the active rule g(x1) -> s(x1)
// would apply), with no parents and cleared flags, and the identifier in the record.
TEST_F(KPVAxiome, AnAxiomIsRebuiltAsFreshUnnormalisedCopies) {
  KPV_Axiom(Term("c"), Term("b"));
  KPV_Axiom(Term("g(a)"), Term("k(x1,g(x2),x1)"));
  for (int normalise : {0, 1}) {
    SCOPED_TRACE(normalise);
    TermpaarT dummy{};
    SelektierterKPT out{};
    out.Elter1 = out.Elter2 = &dummy;
    out.Richtung = 3;
    out.IstFIFO = out.IstGZFB = 1;
    const WId w{-4, 0, 0, 2};
    KPV_reconstruct(w, &out, normalise);
    EXPECT_EQ(T(out.lhs), "g(a)");
    EXPECT_EQ(T(out.rhs), "k(x1,g(x2),x1)");
    EXPECT_EQ(out.Elter1, nullptr);
    EXPECT_EQ(out.Elter2, nullptr);
    EXPECT_EQ(out.Richtung, 0);
    EXPECT_EQ(out.IstFIFO, 0);
    EXPECT_EQ(out.IstGZFB, 0);
    EXPECT_TRUE(WId_Gleich(out.wid, w));
    EXPECT_EQ(HK_AbsTime, 10u);
    // The store's own terms are untouched by what the consumer does with the copies.
    out.lhs->Symbol = baum::S;
    TO_TermLoeschen(out.lhs);
    TO_TermLoeschen(out.rhs);
  }
  UTermT l, r;
  AX_AxiomKopieren(2, &l, &r);
  EXPECT_EQ(T(l), "g(a)");
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
}

// Identifiers the store cannot rebuild end the run with their own text.
TEST_F(KPVAxiome, IdentifiersThatCannotBeRebuiltEndTheRun) {
  KPV_Axiom(Term("c"), Term("b"));
  KPV_Axiom(Term("g(a)"), Term("b"));
  struct Fall {
    WId w;
    const char *text;
  } cases[] = {
      {{0, 0, 0, 0}, "KPV_reconstruct: invalid Id given\n"},
      {{17, 0, 0, 0}, "KPV_reconstruct: invalid Id given\n"},
      {{0, 0, 0, 3}, "kpv_reconstructAxiom: invalid axiom number\n"},
      {{0, 0, 0, KPV_BIT_IN_I | 1}, "kpv_reconstructAxiom: invalid axiom number\n"},
      {{0, 0, 1, 0}, "KPV_reconstruct: Lemma reconstruction not yet implemented\n"},
      {{5, 0, 7, 3}, "KPV_reconstruct: Lemma reconstruction not yet implemented\n"},
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(c.text);
    const KindErgebnis k = ImKindprozess([&] {
      SelektierterKPT out{};
      KPV_reconstruct(c.w, &out, 1);
    });
    EXPECT_EQ(k.status, 4);
    EXPECT_TRUE(k.out.ends_with(Ende(c.text))) << k.out;
  }
}

TEST(KPVFacility, CountingLivePairsIsNotAvailable) {
  const KindErgebnis k = ImKindprozess([] { KPH_LebendeKPsZaehlen(); });
  EXPECT_EQ(k.status, 4);
  EXPECT_TRUE(k.out.ends_with(Ende("KPH_LebendeKPsZaehlen not yet implemented in KP Version ")))
      << k.out;
}

// ---- intake through the front ----

// A generated pair is counted as generated and goes through the intake to the necks.
// The self-test needs both parents, so a pair with a parent 0 skips it even when it is on.
TEST_F(Einlass, GeneratedPairsAreCountedAndHandedToTheIntake) {
  TA_TankstutzenAnmelden(&a.neck);
  KG(1, 0, 0, 0);
  for (int check : {0, 1}) {
    PA_Paras.doACGSKCheck = check;
    Angebote().clear();
    const uint64_t generated = Stat.KPsGeneriert;
    const TAZaehler before = TAZaehler::Jetzt();
    KPV_insertCP(Term("g(x2)"), Term("h(x2,x1)"), 4, 0, KPV_BIT_IN_I | 2);
    EXPECT_EQ(Stat.KPsGeneriert - generated, 1u);
    EXPECT_EQ((TAZaehler::Jetzt() - before).eingefuegt, 1u);
    const Angebot expected{"A", "s(x2)", "h(x2,x1)", 4, 0, KPV_BIT_IN_I | 2, -1, 10};
    EXPECT_EQ(Angebote(), std::vector<Angebot>{expected});
  }
}

TEST_F(Einlass, VictimsGoToTheIntake) {
  TA_TankstutzenAnmelden(&a.neck);
  KG(1, 0, 0, 0);
  int depth;
  TermpaarT *fact = NeuesPaar("g(b)", "c", &depth);
  fact->geburtsTag = 3;
  KPV_IROpferBehandeln(fact);
  const Angebot expected{"A", "s(b)", "c", 3, 10, 0, 1, 10};
  EXPECT_EQ(Angebote(), std::vector<Angebot>{expected});
}

TEST(KPVFacility, KillingAParentClearsBothAliveMarks) {
  TermpaarT rule{}, eq{}, mirror{};
  rule.lebendig = eq.lebendig = mirror.lebendig = 1;
  eq.Gegenrichtung = &mirror;
  mirror.Gegenrichtung = &eq;
  KPV_KillParent(&rule);
  EXPECT_EQ(rule.lebendig, 0);
  KPV_KillParent(&eq);
  EXPECT_EQ(eq.lebendig, 0);
  EXPECT_EQ(mirror.lebendig, 0);
}

// ---- with the fact store, generation, taps and the loop ----

// Facts by birthday in Activa, as the fact store keeps them: 1 the rule g(x1) -> s(x1),
// 2 the rule f(g(x1),x2) -> x2, 3 the equation h(x1,x2) = h(x2,x1) (symmetric),
// 4 the equation k(x1,x2,a) = k(x2,x1,b) (not symmetric), 5 the rule s(x1) -> a,
// 6 associativity f(f(x1,x2),x3) -> f(x1,f(x2,x3)).
struct KPVZusammen : Einlass {
  std::vector<TermpaarT *> slots;
  AktivaT gemerkteAktiva;
  void SetUp() override {
    Einlass::SetUp();
    U1_InitApriori();
    // The environment's facts are all born at 1; rebuild the table with its own.
    BO_BaumInitialisieren(&RE_Regelbaum);
    BO_BaumInitialisieren(&RE_Gleichungsbaum);
    paare.clear();
    regeln = gleichungen = 0;
    slots.push_back(Regel("g(x1)", "s(x1)", 1));
    slots.push_back(Regel("f(g(x1),x2)", "x2", 2));
    TermpaarT *h = Gleichung("h(x1,x2)", "h(x2,x1)", 3);
    h->IstSymmetrisch = h->Gegenrichtung->IstSymmetrisch = 1;
    slots.push_back(h);
    slots.push_back(Gleichung("k(x1,x2,a)", "k(x2,x1,b)", 4));
    slots.push_back(Regel("s(x1)", "a", 5));
    slots.push_back(Regel("f(f(x1,x2),x3)", "f(x1,f(x2,x3))", 6));
    for (TermpaarT *p : paare) p->lebendig = 1;
    gemerkteAktiva = Activa;
    Activa = {slots.data(), slots.size(), slots.size(), 0};
    HK_AbsTime = 10;
  }
  void TearDown() override {
    Activa = gemerkteAktiva;
    Einlass::TearDown();
  }
};

// A victim is the fact's sides as they stood when it died, renumbered; normalised at the
// clock of its death, when the younger rule s(x1) -> a (born 5) was not there yet.
TEST_F(KPVZusammen, AVictimIsRebuiltAtItsDeathTime) {
  KG(1, 0, 0, 0);
  TermpaarT *victim = slots[1];
  victim->todesTag = 4;
  for (int normalise : {0, 1}) {
    SelektierterKPT out{};
    out.Richtung = 1;
    out.IstFIFO = 1;
    const WId w{3, 2, 4, 0};
    KPV_reconstruct(w, &out, normalise);
    EXPECT_EQ(T(out.lhs), normalise ? "f(s(x1),x2)" : "f(g(x1),x2)");
    EXPECT_EQ(T(out.rhs), "x2");
    EXPECT_EQ(out.Elter1, victim);
    EXPECT_EQ(out.Elter2, nullptr);
    EXPECT_EQ(out.Richtung, 1);
    EXPECT_EQ(out.IstFIFO, 1);
    EXPECT_TRUE(WId_Gleich(out.wid, w));
    EXPECT_EQ(HK_AbsTime, 10u);
    TO_TermLoeschen(out.lhs);
    TO_TermLoeschen(out.rhs);
  }
  const KindErgebnis k = ImKindprozess([&] {
    SelektierterKPT out{};
    KPV_reconstruct(WId{3, 2, 5, 0}, &out, 1);
  });
  EXPECT_EQ(k.status, 4);
  EXPECT_TRUE(k.out.ends_with(Ende("KPV: reconstructIR: Todestag != j"))) << k.out;
}

// The overlap of f(g(x1),x2) -> x2 (fact 2, outer, bit 31) with g(x1) -> s(x1) (fact 1)
// at position 1, rebuilt at clock 2: the rule s(x1) -> a, born at 5, does not apply.
TEST_F(KPVZusammen, ACriticalPairIsRebuiltAtTheYoungerParentsBirthday) {
  KG(1, 0, 0, 0);
  for (int normalise : {0, 1}) {
    SelektierterKPT out{};
    const WId w{8, 2, 1, KPV_BIT_IN_I | 1};
    KPV_reconstruct(w, &out, normalise);
    EXPECT_EQ(T(out.lhs), "x1");
    EXPECT_EQ(T(out.rhs), "f(s(x2),x1)");
    EXPECT_EQ(out.Elter1, slots[1]);
    EXPECT_EQ(out.Elter2, slots[0]);
    EXPECT_TRUE(WId_Gleich(out.wid, w));
    EXPECT_EQ(HK_AbsTime, 10u);
    TO_TermLoeschen(out.lhs);
    TO_TermLoeschen(out.rhs);
  }
}

// A rule overlapping itself below the root (bit 31 clear: the position lies in fact j,
// which is fact i) is rebuilt with a variable-shifted copy of the rule as inner fact.
TEST_F(KPVZusammen, ASelfOverlapIsRebuiltWithAShiftedCopy) {
  KG(1, 0, 0, 0);
  for (int normalise : {0, 1}) {
    SelektierterKPT out{};
    KPV_reconstruct(WId{0, 6, 6, 1}, &out, normalise);
    if (normalise) {
      // At clock 6 associativity itself joins the two sides.
      EXPECT_EQ(T(out.lhs), "f(x1,f(x2,f(x3,x4)))");
      EXPECT_EQ(T(out.rhs), "f(x1,f(x2,f(x3,x4)))");
    } else {
      EXPECT_EQ(T(out.lhs), "f(f(x1,x2),f(x3,x4))");
      EXPECT_EQ(T(out.rhs), "f(f(x1,f(x2,x3)),x4)");
    }
    EXPECT_EQ(out.Elter1, slots[5]);
    EXPECT_EQ(out.Elter2, slots[5]);
    EXPECT_EQ(HK_AbsTime, 10u);
    TO_TermLoeschen(out.lhs);
    TO_TermLoeschen(out.rhs);
  }
}

// A new fact's pairs are generated at its birthday and reach the necks with it as i.
TEST_F(KPVZusammen, ANewFactsPairsAreGeneratedAtItsBirthday) {
  KG(1, 0, 0, 0);
  TA_TankstutzenAnmelden(&a.neck);
  const uint64_t generated = Stat.KPsGeneriert;
  KPV_insertASet(2);
  EXPECT_EQ(HK_AbsTime, 10u);
  EXPECT_GE(Stat.KPsGeneriert - generated, 1u);
  ASSERT_FALSE(Angebote().empty());
  for (const Angebot &o : Angebote()) {
    EXPECT_EQ(o.i, 2u);
    EXPECT_EQ(o.clock, 2u);
  }
}

// A flag for a mirror where the fact has none is an inconsistent identifier.
TEST_F(KPVZusammen, MirrorFlagsOfFactsWithoutAMirrorEndTheRun) {
  const WId cases[] = {
      {0, 2, 1, KPV_BIT_IN_I | KPV_BIT_I_GEGEN | 1},  // fact 2 is a rule
      {0, 2, 1, KPV_BIT_IN_I | KPV_BIT_J_GEGEN | 1},  // fact 1 is a rule
      {0, 4, 3, KPV_BIT_J_GEGEN | 1},                 // fact 3 is symmetric
  };
  for (const WId &w : cases) {
    const KindErgebnis k = ImKindprozess([&] {
      SelektierterKPT out{};
      KPV_reconstruct(w, &out, 0);
    });
    EXPECT_EQ(k.status, 4);
    EXPECT_TRUE(k.out.ends_with(Ende("kpv_reconstructCP: Unerlaubte Rechtsueberlappung"))) << k.out;
  }
}

// Under "-acgskcheck" a pair of a marked parent must be the pair its identifier rebuilds;
// one that is not prints both and ends the run.
TEST_F(KPVZusammen, TheSelfTestLetsTheTruePairThroughAndStopsAFalseOne) {
  KG(0, 0, 0, 0);
  TA_TankstutzenAnmelden(&a.neck);
  PA_Paras.doACGSKCheck = 1;
  slots[1]->ACGrundreduzibel = 1;
  KPV_insertCP(Term("x5"), Term("f(s(x4),x5)"), 2, 1, KPV_BIT_IN_I | 1);
  ASSERT_EQ(Angebote().size(), 1u);
  EXPECT_EQ(Angebote()[0].l, "x2");  // renamed in place, right side first
  EXPECT_EQ(Angebote()[0].r, "f(s(x1),x2)");
  const KindErgebnis k = ImKindprozess(
      [&] { KPV_insertCP(Term("x5"), Term("f(g(x4),x5)"), 2, 1, KPV_BIT_IN_I | 1); });
  EXPECT_EQ(k.status, 4);
  EXPECT_EQ(k.out.rfind("orig: x2 = f(g(x1),x2)\nrepr: x2 = f(s(x1),x2)\n\n"
                        "orig: x1 = f(g(x2),x1)\nrepr: x1 = f(s(x2),x1)\nWid = <0,2,1,[1,0,0,1]>\n",
                        0),
            0u)
      << k.out;
  EXPECT_TRUE(k.out.ends_with(Ende("peng"))) << k.out;
}

// The installation with the default weights of "-sue", "-pq" and "-cg"; axioms unweighed.
struct KPVAuswahlZusammen : KPVZusammen {
  void SetUp() override {
    KPVZusammen::SetUp();
    PA_Paras.WeightAxiom = 0;
    PA_Paras.modulo = 2;
    PA_Paras.threshold = 1;
    PA_Paras.moduloCP = PA_Paras.moduloCG = 1;
    PA_Paras.thresholdCP = PA_Paras.thresholdCG = 0;
    AX_SoftCleanup();
    KPV_InitAposteriori();
  }
  void TearDown() override {
    KPV_SOFTCLEANUP();
    KPVZusammen::TearDown();
  }
};

// Axioms come in input order. The trivial one, the AC-redundant one ("-ks" p) and the one
// subsumed by the active equation k(x1,x2,a) = k(x2,x1,b) ("-ks" s, incomparable) are
// dropped, each in its own counter; the next is normalised with the rules and kept.
TEST_F(KPVAuswahlZusammen, SelectionDropsByTheSwitchesAndKeepsTheRest) {
  PA_Paras.SelR = 1;
  PA_Paras.SelE = 0;
  PA_Paras.SelS = 1;
  PA_Paras.SelP = 1;
  KPV_Axiom(Term("a"), Term("a"));
  KPV_Axiom(Term("f(a,f(b,c))"), Term("f(c,f(a,b))"));
  KPV_Axiom(Term("k(x1,x2,a)"), Term("k(x2,x1,b)"));
  KPV_Axiom(Term("g(x1)"), Term("c"));
  KPV_Axiom(Term("f(x1,x2)"), Term("f(x2,x1)"));  // an AC law stays
  const StatistikT before = Stat;
  SelektierterKPT out{};
  ASSERT_EQ(KPV_Select(&out), 1);
  EXPECT_EQ(T(out.lhs), "a");  // g(x1) -> s(x1) -> a: both rules are alive at clock 10
  EXPECT_EQ(T(out.rhs), "c");
  EXPECT_EQ(out.Richtung, 0);
  EXPECT_EQ(out.wid.i, 0u);
  EXPECT_EQ(out.wid.j, 0u);
  EXPECT_EQ(out.wid.posWord, 4u);
  EXPECT_EQ(Stat.SelTrivial - before.SelTrivial, 1u);
  EXPECT_EQ(Stat.SelACRedundant - before.SelACRedundant, 1u);
  EXPECT_EQ(Stat.SelSubsummiert - before.SelSubsummiert, 1u);
  TO_TermLoeschen(out.lhs);
  TO_TermLoeschen(out.rhs);
  ASSERT_EQ(KPV_Select(&out), 1);
  EXPECT_EQ(T(out.lhs), "f(x1,x2)");
  EXPECT_EQ(out.Richtung, 3);
  EXPECT_EQ(out.wid.posWord, 5u);
  TO_TermLoeschen(out.lhs);
  TO_TermLoeschen(out.rhs);
  EXPECT_EQ(KPV_Select(&out), 0);
}

// Without "-ks" s and p only the identity drops a pair.
TEST_F(KPVAuswahlZusammen, WithoutSAndPOnlyTrivialPairsAreDropped) {
  PA_Paras.SelR = 1;
  PA_Paras.SelE = PA_Paras.SelS = PA_Paras.SelP = 0;
  KPV_Axiom(Term("g(b)"), Term("s(b)"));  // equal once normalised
  KPV_Axiom(Term("f(a,f(b,c))"), Term("f(c,f(a,b))"));
  const StatistikT before = Stat;
  SelektierterKPT out{};
  ASSERT_EQ(KPV_Select(&out), 1);
  EXPECT_EQ(T(out.lhs), "f(a,f(b,c))");
  EXPECT_EQ(Stat.SelTrivial - before.SelTrivial, 1u);
  EXPECT_EQ(Stat.SelACRedundant - before.SelACRedundant, 0u);
  TO_TermLoeschen(out.lhs);
  TO_TermLoeschen(out.rhs);
}

// Draining the taps hands every delivered pair's cells back.
TEST_F(KPVAuswahlZusammen, ThrowingThePassivePairsAwayEmptiesEveryTap) {
  KPV_Axiom(Term("g(a)"), Term("c"));
  KPV_Axiom(Term("h(a,x1)"), Term("x1"));
  const long inUse = Belegt(TO_FreispeicherManager);
  KPV_PassiveFaktenWegwerfen();
  EXPECT_EQ(Belegt(TO_FreispeicherManager), inUse);
  SelektierterKPT out{};
  EXPECT_EQ(KPV_Select(&out), 0);
}

TEST_F(KPVZusammen, SelectionStatisticsSplitByTapKind) {
  SelektierterKPT sel{};
  sel.lhs = Term("g(a)");
  sel.rhs = Term("b");
  for (int fifo : {0, 1, 1}) {
    const StatistikT before = Stat;
    sel.IstFIFO = fifo;
    SUE_selectedCPRE(&sel);
    EXPECT_EQ(Stat.SelKPsFIFO - before.SelKPsFIFO, fifo ? 1u : 0u);
    EXPECT_EQ(Stat.SelKPsKlassifiziert - before.SelKPsKlassifiziert, fifo ? 0u : 1u);
    EXPECT_EQ(Stat.SelKGsFIFO - before.SelKGsFIFO, 0u);
    EXPECT_EQ(Stat.SelKGsKlassifiziert - before.SelKGsKlassifiziert, 0u);
    EXPECT_EQ(Stat.SelGesamt - before.SelGesamt, 1u);
  }
  TO_TermLoeschen(sel.lhs);
  TO_TermLoeschen(sel.rhs);
}

}  // namespace
