#include "INF/Tankstutzen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "INF/Tankstutzenhilfen.h"
#include "INF/Unifikation1.h"

namespace {

enum Ausgang { TRIVIAL, AC, SUBSUMIERT, EINGEFUEGT };

struct KGFall {
  const char *kg;
  int r, e, s, p;
};
const KGFall kSchalter[] = {
    {"", 0, 0, 0, 0}, {"r", 1, 0, 0, 0}, {"e", 0, 1, 0, 0}, {"s", 0, 0, 1, 0},
    {"p", 0, 0, 0, 1}, {"s:p", 0, 0, 1, 1}, {"r:s", 1, 0, 1, 0}, {"r:e:s:p", 1, 1, 1, 1},
};

struct PaarFall {
  const char *l, *r;
  Ausgang result[8];  // by the switches above
  const char *lNF, *rNF;  // the sides a neck sees with "-kg" r, or "" if dropped there
};
// Identity is tested first and always; then AC redundancy ("p"), then subsumption ("s").
const PaarFall kPaare[] = {
    {"a", "a", {TRIVIAL, TRIVIAL, TRIVIAL, TRIVIAL, TRIVIAL, TRIVIAL, TRIVIAL, TRIVIAL}, "", ""},
    {"g(a)", "s(a)",
     {EINGEFUEGT, TRIVIAL, EINGEFUEGT, EINGEFUEGT, EINGEFUEGT, EINGEFUEGT, TRIVIAL, TRIVIAL}, "", ""},
    {"f(a,b)", "f(b,a)", {EINGEFUEGT, EINGEFUEGT, TRIVIAL, SUBSUMIERT, AC, AC, SUBSUMIERT, TRIVIAL},
     "f(a,b)", "f(b,a)"},
    {"h(a,b)", "h(b,a)",
     {EINGEFUEGT, EINGEFUEGT, TRIVIAL, SUBSUMIERT, EINGEFUEGT, SUBSUMIERT, SUBSUMIERT, TRIVIAL},
     "h(a,b)", "h(b,a)"},
    {"g(h(a,b))", "g(h(b,a))",
     {EINGEFUEGT, EINGEFUEGT, TRIVIAL, SUBSUMIERT, EINGEFUEGT, SUBSUMIERT, SUBSUMIERT, TRIVIAL},
     "s(h(a,b))", "s(h(b,a))"},
    {"k(g(x1),x2,a)", "k(x2,g(x1),b)",
     {EINGEFUEGT, EINGEFUEGT, EINGEFUEGT, EINGEFUEGT, EINGEFUEGT, EINGEFUEGT, EINGEFUEGT, EINGEFUEGT},
     "k(s(x1),x2,a)", "k(x2,s(x1),b)"},
};

TAZaehler Erwartet(Ausgang a, uint64_t victims = 0) {
  return {1, a == TRIVIAL, a == AC, a == SUBSUMIERT, a == EINGEFUEGT, victims};
}

// Which counter moves and which necks see the pair, in registration order, for every
// pair and every choice of "-kg" switches; the intake consumes both terms.
TEST_F(Einlass, GeneratedPairsAreFilteredByTheSwitchesAndOfferedToEveryNeck) {
  TA_TankstutzenAnmelden(&a.neck);
  TA_TankstutzenAnmelden(&b.neck);
  for (const PaarFall &pf : kPaare) {
    for (int k = 0; k < 8; k++) {
      const KGFall &kg = kSchalter[k];
      SCOPED_TRACE(std::string(pf.l) + " = " + pf.r + " with -kg " + kg.kg);
      KG(kg.r, kg.e, kg.s, kg.p);
      Angebote().clear();
      const long inUse = Belegt(TO_FreispeicherManager);
      const TAZaehler before = TAZaehler::Jetzt();
      TA_insertCP(Term(pf.l), Term(pf.r), 7, 3, 0x80000002u);
      EXPECT_EQ(TAZaehler::Jetzt() - before, Erwartet(pf.result[k]));
      EXPECT_EQ(Belegt(TO_FreispeicherManager), inUse);
      if (pf.result[k] != EINGEFUEGT) {
        EXPECT_TRUE(Angebote().empty());
        continue;
      }
      ASSERT_EQ(Angebote().size(), 2u);
      EXPECT_EQ(Angebote()[0].neck, "A");
      EXPECT_EQ(Angebote()[1].neck, "B");
      for (const Angebot &o : Angebote()) {
        EXPECT_EQ(o.i, 7u);
        EXPECT_EQ(o.j, 3u);
        EXPECT_EQ(o.posWord, 0x80000002u);
        EXPECT_EQ(o.isCP, -1);
        if (kg.r == 1 && kg.e == 0) {
          EXPECT_EQ(o.l, pf.lNF);
          EXPECT_EQ(o.r, pf.rNF);
        }
      }
    }
  }
}

// A victim is filtered like a generated pair but on copies: the fact keeps its sides. Its
// identifier is (birthday, clock, 0), and a wrapped goal inequation is no critical pair.
TEST_F(Einlass, VictimsAreFilteredOnCopiesAndCarryBirthdayAndClock) {
  TA_TankstutzenAnmelden(&a.neck);
  TA_TankstutzenAnmelden(&b.neck);
  KG(1, 0, 0, 0);
  HK_AbsTime = 12;
  int depth;
  TermpaarT *fact = NeuesPaar("k(g(x3),x1,a)", "h(x1,g(b))", &depth);
  fact->geburtsTag = 4;
  fact->Nummer = 9;
  for (int wrapped : {0, 1}) {
    SCOPED_TRACE(wrapped);
    fact->IstGemantelteUngleichung = wrapped;
    Angebote().clear();
    const long inUse = Belegt(TO_FreispeicherManager);
    const TAZaehler before = TAZaehler::Jetzt();
    TA_IROpferMelden(fact);
    EXPECT_EQ(TAZaehler::Jetzt() - before, Erwartet(EINGEFUEGT, 1));
    EXPECT_EQ(Belegt(TO_FreispeicherManager), inUse);
    EXPECT_EQ(T(fact->linkeSeite), "k(g(x1),x2,a)");
    EXPECT_EQ(T(fact->rechteSeite), "h(x2,g(b))");
    const Angebot expected{"A", "k(s(x1),x2,a)", "h(x2,s(b))", 4, 12, 0, wrapped ? 0 : 1, 12};
    Angebot second = expected;
    second.neck = "B";
    EXPECT_EQ(Angebote(), (std::vector<Angebot>{expected, second}));
  }
  // Sides that meet under the rules drop the victim as trivial; it still counts as one.
  TermpaarT *trivial = NeuesPaar("g(a)", "s(a)", &depth);
  trivial->geburtsTag = 5;
  Angebote().clear();
  const TAZaehler before = TAZaehler::Jetzt();
  TA_IROpferMelden(trivial);
  EXPECT_EQ(TAZaehler::Jetzt() - before, Erwartet(TRIVIAL, 1));
  EXPECT_TRUE(Angebote().empty());
  EXPECT_EQ(T(trivial->linkeSeite), "g(a)");
}

TEST_F(Einlass, TheRegistryKeepsOrderAndReleasesEveryNeckOnce) {
  KG(1, 0, 0, 0);
  // Without a neck a pair still counts as inserted, and its cells go back.
  const long inUse = Belegt(TO_FreispeicherManager);
  const TAZaehler before = TAZaehler::Jetzt();
  TA_insertCP(Term("k(a,b,c)"), Term("c"), 2, 1, 0);
  EXPECT_EQ(TAZaehler::Jetzt() - before, Erwartet(EINGEFUEGT));
  EXPECT_EQ(Belegt(TO_FreispeicherManager), inUse);
  EXPECT_TRUE(Angebote().empty());

  TA_TankstutzenAnmelden(&a.neck);
  TA_TankstutzenAnmelden(&b.neck);
  TA_TankstutzenAnmelden(&c.neck);
  TA_TankstutzenAbmelden(&b.neck);
  TA_TankstutzenAbmelden(&b.neck);  // not registered any more: nothing happens
  TA_insertCP(Term("k(a,b,c)"), Term("c"), 2, 1, 0);
  ASSERT_EQ(Angebote().size(), 2u);
  EXPECT_EQ(Angebote()[0].neck, "A");
  EXPECT_EQ(Angebote()[1].neck, "C");

  Angebote().clear();
  TA_TankstutzenAnmelden(&b.neck);
  TA_Aufrauemen();
  ASSERT_EQ(Angebote().size(), 3u);
  EXPECT_EQ(Angebote()[0].neck, "frei A");
  EXPECT_EQ(Angebote()[1].neck, "frei C");
  EXPECT_EQ(Angebote()[2].neck, "frei B");
  Angebote().clear();
  TA_Aufrauemen();  // an empty registry releases nothing
  TA_insertCP(Term("k(a,b,c)"), Term("c"), 2, 1, 0);
  EXPECT_TRUE(Angebote().empty());
}

// ---- with the fact store and generation ----

// The regeneration of a fact's pairs runs at the clock of its activation, and the clock
// comes back afterwards.
using EinlassZusammen = Einlass;

TEST_F(EinlassZusammen, ExpansionRunsAtTheBirthdayClock) {
  TA_TankstutzenAnmelden(&a.neck);
  KG(1, 0, 0, 0);
  // Facts born at 1 (the rule g(x1) -> s(x1) of the environment) and 2: f(g(x1),x2) -> x2
  // overlaps the older rule at g(x1).
  TermpaarT *older = paare[0];
  TermpaarT *younger = Regel("f(g(x1),x2)", "x2", 2);
  younger->lebendig = older->lebendig = 1;
  TermpaarT *slots[] = {older, younger};
  const AktivaT saved = Activa;
  Activa = {slots, 2, 2, 0};
  HK_AbsTime = 9;
  TA_Expandiere(2);
  Activa = saved;
  EXPECT_EQ(HK_AbsTime, 9u);
  ASSERT_FALSE(Angebote().empty());
  for (const Angebot &o : Angebote()) {
    EXPECT_EQ(o.clock, 2u);
    EXPECT_EQ(o.i, 2u);
  }
}

}  // namespace
