#include "INF/Hauptkomponente.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ANA/PhilMarlow.h"
#include "ANA/YFiles.h"
#include "INF/Interreduktion.h"
#include "INF/KPVerwaltung.h"
#include "INF/RegelOperationen.h"
#include "RUN/Statistiken.h"
#include "INF/Matchhilfen.h"
#include "Kindprozess.h"
#include "RUN/Kommunikation.h"
#include "RUN/KorvantheimII.h"
#include "RUN/Optionen.h"
#include "RUN/SpecHilfen.h"

namespace {

// ---- the slice schedule of a forked pair ----

TEST(Zeitscheibe, ParentStartsSmallAndEndsWithNearlyEverything) {
  const uint64_t T = 400;
  struct Fall {
    uint64_t t;
    unsigned parent, child;
  } cases[] = {
      {0, 10, 190},       // shares 1/20 and 19/20
      {T, 78, 122},       // o = 1 / (19 e^-2.5 + 1) = 0.3907
      {3 * T, 198, 2},    // o = 0.9896
      // o = 0.99914: the formula would give 200 and 0, the clamps give 199 and 1
      {4 * T, 199, 1},
      {100 * T, 199, 1},
  };
  for (const Fall &c : cases) {
    EXPECT_EQ(HK_Zeitscheibe(c.t, T, 1), c.parent) << c.t;
    EXPECT_EQ(HK_Zeitscheibe(c.t, T, 0), c.child) << c.t;
  }
  // equal shares at T ln(19) / 2.5
  const uint64_t gleich = static_cast<uint64_t>(std::llround(T * std::log(19.0) / 2.5));
  EXPECT_EQ(HK_Zeitscheibe(gleich, T, 1), 100u);
  EXPECT_EQ(HK_Zeitscheibe(gleich, T, 0), 100u);
}

// ---- the switch test of an unforked process ----

TEST(StrategieWechsel, WithoutAStrategyNothingEverStopsTheRun) {
  HK_SelectZaehler = 0;
  for (int i = 1; i <= 1000; i++) ASSERT_EQ(HK_TestStrategieWechsel(), 0);
  EXPECT_EQ(HK_SelectZaehler, 1000u);
  EXPECT_EQ(COM_GlobalTime(), 1000u);
  HK_SelectZaehler = (uint64_t{7} << 32) + 5;
  EXPECT_EQ(COM_GlobalTime(), 5u);  // the low 32 bits only
  HK_SelectZaehler = 0;
}

// ---- the orientation test at selection ----

struct Vergleich : MatchUmgebung {};

TEST_F(Vergleich, WithoutGolemTheOrderingDecides) {
  PA_Paras.GolemAn = 0;
  HK_fair = 1;
  struct Fall {
    const char *s, *t;
    int expected;
  } cases[] = {
      {"g(x1)", "s(x1)", 0},  // LPO f > g > h > s > k > a > b > c
      {"s(x1)", "g(x1)", 1},
      {"f(a,b)", "f(a,b)", 2},
      {"f(x1,x2)", "f(x2,x1)", 3},
      {"a", "b", 0},
  };
  for (const Fall &c : cases) {
    TermzelleT *s = Term(c.s), *t = Term(c.t);
    EXPECT_EQ(HK_VariantentestUndVergleich(s, t), c.expected) << c.s << " : " << c.t;
    TO_TermLoeschen(s);
    TO_TermLoeschen(t);
  }
  EXPECT_EQ(HK_fair, 1);
}

// ---- the whole loop: these need the passive store, the facts and the goals ----

// The start-up of the program entry for one specification with the given options,
// up to the engine's hand-over of equations and goals; in the calling process (a
// child). The file is the parent's: a child ends without running destructors, so a
// file it made would be left behind.
void Hochfahren(const SpecDatei &datei, std::vector<const char *> args) {
  args.insert(args.begin(), "korv");
  args.push_back(datei.pfad());
  const int argc = static_cast<int>(args.size());
  char **vector = static_cast<char **>(our_alloc(argc * sizeof(char *)));
  for (int i = 0; i < argc; i++) vector[i] = const_cast<char *>(args[i]);
  KV_AnlaufNr = 1;
  AllesAprioriInitialisieren();
  PA_Vorbehandeln(argc, vector);
  const char *name = FM_SpezifikationErkannt(argc, vector);
  ASSERT_NE(name, nullptr);
  IO_SpezifikationsnamenSetzen(name);
  parse_spec(name);
  PA_InitAposterioriEarly();
  PM_SpezifikationAnalysieren();
  PA_AufrufParameterEinstellen(argc, vector, get_mode());
  PA_InitAposteriori();
  HK_GleichungenUndZieleHolen();
}

const char kGruppe[] =
    "NAME gruppe\nMODE COMPLETION\nSORTS ANY\nSIGNATURE\n  f : ANY ANY -> ANY\n"
    "  i : ANY -> ANY\n  e : -> ANY\nORDERING\n  LPO\n  i > f > e\nVARIABLES\n"
    "  x, y, z : ANY\nEQUATIONS\n  f(e,x) = x\n  f(i(x),x) = e\n"
    "  f(f(x,y),z) = f(x,f(y,z))\nCONCLUSION\n";

TEST(VervollstaendigungZusammen, TurnTimeStopsTheRunAtThatSelectionAttempt) {
  const SpecDatei datei(kGruppe);
  KindErgebnis result = ImKindprozess([&] {
    Hochfahren(datei, {"-auto", "off"});
    char optionen[] = "";
    StrategieT strategy = {optionen, 5};
    const uint64_t vorher = HK_AbsTime;
    const int r = HK_Vervollstaendigung(&strategy);
    std::fprintf(stderr, "r=%d attempts=%llu facts<=4:%d\n", r,
                 static_cast<unsigned long long>(HK_SelectZaehler), HK_AbsTime - vorher <= 4);
  });
  EXPECT_EQ(result.err, "r=3 attempts=5 facts<=4:1\n");
}

TEST(VervollstaendigungZusammen, GroupCompletesFairly) {
  const SpecDatei datei(kGruppe);
  KindErgebnis result = ImKindprozess([&] {
    Hochfahren(datei, {"-auto", "off"});
    const int r = HK_Vervollstaendigung(nullptr);
    std::fprintf(stderr, "r=%d fair=%d", r, HK_fair);
  });
  EXPECT_EQ(result.err, "r=1 fair=1");
  EXPECT_NE(result.out.find(" COMPLETION "), std::string::npos);
}

TEST(VervollstaendigungZusammen, NoEquationsNothingToSelect) {
  const SpecDatei datei(
      "NAME leer\nMODE COMPLETION\nSORTS ANY\nSIGNATURE\n  a, b : -> ANY\nORDERING\n"
      "  LPO\n  a > b\nVARIABLES\n  x : ANY\nEQUATIONS\nCONCLUSION\n");
  KindErgebnis result = ImKindprozess([&] {
    Hochfahren(datei, {"-auto", "off"});
    const uint64_t vorher = HK_AbsTime;
    const int r = HK_Vervollstaendigung(nullptr);
    std::fprintf(stderr, "r=%d facts=%d", r, static_cast<int>(HK_AbsTime - vorher));
  });
  EXPECT_EQ(result.err, "r=1 facts=0");
}

TEST(VervollstaendigungZusammen, FailingCompletionAbortsBeforeTheClockAdvances) {
  const SpecDatei datei(
      "NAME komm\nMODE COMPLETION\nSORTS ANY\nSIGNATURE\n  f : ANY ANY -> ANY\n  a : -> ANY\n"
      "ORDERING\n  LPO\n  f > a\nVARIABLES\n  x, y : ANY\nEQUATIONS\n  f(x,y) = f(y,x)\nCONCLUSION\n");
  KindErgebnis result = ImKindprozess([&] {
    Hochfahren(datei, {"-auto", "off", "-f"});
    const uint64_t vorher = HK_AbsTime;
    const int r = HK_Vervollstaendigung(nullptr);
    std::fprintf(stderr, "r=%d facts=%d", r, static_cast<int>(HK_AbsTime - vorher));
  });
  EXPECT_EQ(result.err, "r=0 facts=0");
  EXPECT_NE(result.out.find("Completion aborted since critical pair can't be oriented:\n "
                            "f(x1,x2) <<##>> f(x2,x1)\n"),
            std::string::npos)
      << result.out;
}

// Golem: a selected wrapped goal inequation eq(s,t) = false with ground s and t is
// dropped as trivial; its two sides differ, so the run is no longer fair.
TEST(VervollstaendigungZusammen, GolemDropsGroundWrappedInequations) {
  const SpecDatei datei(
      "NAME golem\nMODE PROOF\nSORTS ANY\nSIGNATURE\n  g : ANY -> ANY\n  a, b : -> ANY\n"
      "ORDERING\n  LPO\n  g > a > b\nVARIABLES\n  x : ANY\nEQUATIONS\n  g(a) = b\n"
      "CONCLUSION\n  g(x) = b\n");
  KindErgebnis result = ImKindprozess([&] {
    Hochfahren(datei, {"-auto", "off", "-symbnorm", "off"});
    TermzelleT *s = TO_(SO_EQ, 1, 2), *t = TO_(SO_FALSE);
    HK_fair = 1;
    const int an = HK_VariantentestUndVergleich(s, t);
    const int fair = HK_fair;
    PA_Paras.GolemAn = 0;
    HK_fair = 1;
    const int aus = HK_VariantentestUndVergleich(s, t);
    std::fprintf(stderr, "%d %d %d %d", an, fair, aus != 2, HK_fair);
  });
  EXPECT_EQ(result.err, "2 0 1 1");
}

}  // namespace

// ---- interreduction of the active facts (needs the facts and the intake) ----

namespace {

// f/2 g/1 s/1 a b c in declaration order, LPO f > g > s > a > b > c.
const char kSignatur[] =
    "NAME ir\nMODE COMPLETION\nSORTS ANY\nSIGNATURE\n  f : ANY ANY -> ANY\n"
    "  g, s : ANY -> ANY\n  a, b, c : -> ANY\nORDERING\n  LPO\n  f > g > s > a > b > c\n"
    "VARIABLES\n  x, y : ANY\nEQUATIONS\nCONCLUSION\n";
constexpr SymbolT F = 0, G = 1, S = 2, A = 3, B = 4, C = 5;

TermpaarT *Aktivieren(TermzelleT *l, TermzelleT *r, int richtung) {
  SelektierterKPT k{};
  k.lhs = l;
  k.rhs = r;
  k.Richtung = richtung;
  HK_AbsTime += 1;
  TermpaarT *fact = RE_ErzeugtesFaktum(k);
  RE_FaktumEinfuegen(fact);
  return fact;
}

TEST(InterreduktionZusammen, VictimsSubsumedEquationsAndBystanders) {
  const SpecDatei datei(kSignatur);
  KindErgebnis result = ImKindprozess([&] {
    Hochfahren(datei, {"-auto", "off", "-symbnorm", "off"});
    TermpaarT *rechts = Aktivieren(TO_(G, B), TO_(S, A), 0);        // g(b) -> s(a)
    // f(c,a), not f(a,c): commutativity would rewrite f(a,c) to the smaller f(c,a)
    TermpaarT *links = Aktivieren(TO_(F, C, A), TO_(C), 0);         // f(c,a) -> c
    TermpaarT *gleich = Aktivieren(TO_(F, -1, -2), TO_(F, -2, -1), 3);  // f(x,y) = f(y,x)
    TermpaarT *fremd = Aktivieren(TO_(G, C), TO_(C), 0);            // g(c) -> c
    const uint64_t subsumiert = Stat.GleichungenSubsummiert;
    // f(y,x) = f(x,y) again: subsumes the older copy, which is no victim
    TermpaarT *n1 = Aktivieren(TO_(F, -1, -2), TO_(F, -2, -1), 3);
    IR_NeueInterreduktion(n1);
    const int64_t t1 = HK_AbsTime;
    // a -> b rewrites the right side of the first and the left side of the second
    TermpaarT *n2 = Aktivieren(TO_(A), TO_(B), 0);
    IR_NeueInterreduktion(n2);
    std::fprintf(stderr, "%d %d %d %d %d %d %d", rechts->todesTag == static_cast<int64_t>(HK_AbsTime),
                 links->todesTag == static_cast<int64_t>(HK_AbsTime), gleich->todesTag == t1,
                 gleich->Gegenrichtung->todesTag == t1, fremd->todesTag == -1,
                 static_cast<int>(Stat.GleichungenSubsummiert - subsumiert), n1->todesTag == -1);
  });
  EXPECT_EQ(result.err, "1 1 1 1 1 1 1");
}

TEST(InterreduktionZusammen, TheNewFactMustBeTheLastOne) {
  const SpecDatei datei(kSignatur);
  KindErgebnis result = ImKindprozess([&] {
    Hochfahren(datei, {"-auto", "off", "-symbnorm", "off"});
    TermpaarT *older = Aktivieren(TO_(G, A), TO_(A), 0);
    Aktivieren(TO_(G, B), TO_(B), 0);
    IR_NeueInterreduktion(older);
  });
  EXPECT_EQ(result.status, 4);
  EXPECT_NE(result.out.find("violation of internal invariant (IR_NeueInterreduktion)"),
            std::string::npos)
      << result.out;
}

}  // namespace
