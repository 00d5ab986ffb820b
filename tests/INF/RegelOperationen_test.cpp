/*
 * Exercises the store of active facts: rules in RE_Regelbaum, equations as two linked records in
 * RE_Gleichungsbaum, and an array indexed by birthday. Visibility is read off the printed
 * completed system, which is captured from a child process. Expected headings are captured the
 * same way, so the comparison does not depend on how the heading printer lays out its text. Paths
 * that must abort run in a child process; such a path is expected to end with status 4 and a
 * message on its output. The fixture ErzeugungZusammen advances HK_AbsTime before each activation,
 * so a fact's birthday is the clock value at which it was created.
 */
#include "INF/RegelOperationen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "INF/Generierung.h"
#include "Kindprozess.h"
#include "KORBASE/Praezedenz.h"

namespace {

using Aktiva = GenUmgebung;

// The flush pushes the buffered heading text out inside the child, before its output is collected.
static std::string Ueberschrift(const char *title) {
  return ImKindprozess([&] {
           IO_DruckeUeberschrift(title);
           std::fflush(stdout);
         })
      .out;
}

// Same capture as Ueberschrift, for the whole printed completed system.
static std::string Ausgabe() {
  return ImKindprozess([] {
           RE_AusgabeAktiva();
           std::fflush(stdout);
         })
      .out;
}

// ---- visibility ----

TEST_F(Aktiva, VisibilityByBirthdayAndDeathTime) {
  // A death of -1 means not dead. The table shows the rule birth <= t and (death == -1 or t <
  // death). For example, birth 3 and death 5 is visible at t = 4 but not at 5, and birth 3 with
  // death 3 is never visible.
  struct Fall {
    int64_t birth, death;
    uint64_t t;
    bool visible;
  };
  const std::vector<Fall> cases{
      {3, -1, 3, true},   {3, -1, 2, false}, {3, -1, 1000000, true}, {3, 5, 4, true},
      {3, 5, 5, false},   {3, 5, 6, false},  {3, 3, 3, false},
  };
  // One rule is reused; each case overwrites its two times and the clock.
  TermpaarT *r = NeueRegel("g(x1)", "a");
  for (const Fall &f : cases) {
    r->geburtsTag = f.birth;
    r->todesTag = f.death;
    HK_AbsTime = f.t;
    const std::string out = Ausgabe();
    EXPECT_EQ(out.find("g(x1) -> a") != std::string::npos, f.visible)
        << f.birth << " " << f.death << " " << f.t << "\n"
        << out;
  }
}

// Killing a rule returns null. Killing an equation returns its mirror and marks both records with
// the current clock. Neither is unlinked, so only the clock decides whether they print.
TEST_F(Aktiva, KillingSetsTheDeathTimeOfBothRecordsAndKeepsTheFact) {
  TermpaarT *r = NeueRegel("g(x1)", "a");
  TermpaarT *e = NeueGleichung("f(x1,a)", "f(a,x1)");
  HK_AbsTime = 7;
  EXPECT_EQ(RE_FaktumToeten(r), nullptr);
  EXPECT_EQ(r->todesTag, 7);
  EXPECT_EQ(r->lebendig, 0);
  TermpaarT *m = RE_FaktumToeten(e);
  EXPECT_EQ(m, e->Gegenrichtung);
  EXPECT_EQ(e->todesTag, 7);
  EXPECT_EQ(m->todesTag, 7);
  EXPECT_EQ(e->lebendig, 0);
  EXPECT_EQ(m->lebendig, 0);
  // Still in Activa and in its tree, still reachable by birthday.
  EXPECT_EQ(RE_getActiveWithBirthday(1), r);
  EXPECT_EQ(RE_Regelbaum.ErstesBlatt->ErstesTermpaar, r);
  EXPECT_EQ(Ausgabe(), Ueberschrift("Completed system: Set of rules") + "\n\n" +
                           Ueberschrift("Completed system: Set of equations") + "\n\n");
  // Earlier, both are visible again.
  HK_AbsTime = 6;
  EXPECT_NE(Ausgabe().find("f(x1,a) = f(a,x1)"), std::string::npos);
}

// Only the primary record may be killed; passing the mirror aborts with the invariant message.
TEST_F(Aktiva, KillingAMirrorDirectlyIsAnError) {
  TermpaarT *e = NeueGleichung("f(x1,a)", "f(a,x1)");
  const auto r = ImKindprozess([&] { RE_FaktumToeten(e->Gegenrichtung); });
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("RE_FaktumToeten: Invariante verletzt"), std::string::npos) << r.out;
}

// ---- the array by birthday ----

TEST_F(Aktiva, IndexingAcrossRuns) {
  // The first two rules get birthdays 1 and 2, which land at array indices 0 and 1.
  TermpaarT *a = NeueRegel("g(x1)", "a");
  TermpaarT *b = NeueRegel("s(x1)", "b");
  EXPECT_EQ(RE_ActiveFirstIndex(), 0u);
  EXPECT_EQ(RE_ActiveLastIndex(), 1u);
  EXPECT_EQ(RE_getActive(0), a);
  EXPECT_EQ(RE_getActiveWithBirthday(2), b);
  // After the offset is set to the clock value 2, the first index is 2, so facts of the earlier
  // run can no longer be looked up.
  RE_setActivaOffset(HK_AbsTime);  // a new strategy run starts
  TermpaarT *c = NeueRegel("s(a)", "c");
  EXPECT_EQ(RE_ActiveFirstIndex(), 2u);
  EXPECT_EQ(RE_getActiveWithBirthday(3), c);
  // Birthdays 1 and 2 now lie before the first index, 4 is not yet born, and 0 is never valid;
  // each aborts with HS007.
  for (uint64_t bad : {1u, 2u, 4u, 0u}) {
    const auto r = ImKindprozess([&] { RE_getActiveWithBirthday(bad); });
    EXPECT_EQ(r.status, 4) << bad;
    EXPECT_NE(r.out.find("Fehler HS007 (NoSuchElementException in Activa.RE_getActive())"),
              std::string::npos)
        << bad << r.out;
  }
  // Index 3 lies past the last filled index 2.
  const auto r = ImKindprozess([&] { RE_getActive(3); });
  EXPECT_EQ(r.status, 4);
}

// The slot for birthday 1 holds a fact whose geburtsTag was changed to 5. The lookup cross-checks
// the two and prints both numbers before aborting with HS008.
TEST_F(Aktiva, BirthdayMismatchIsAnError) {
  TermpaarT *a = NeueRegel("g(x1)", "a");
  a->geburtsTag = 5;
  const auto r = ImKindprozess([&] { RE_getActiveWithBirthday(1); });
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("birthday = 1, geburtsTag = 5\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Fehler HS008 Birthday != Activa.xs[Birthday - 1]->geburtsTag"),
            std::string::npos)
      << r.out;
}

// 2100 insertions force the array to grow. The lookups at 1, 1000, 1001 and 2100 check both ends
// and both sides of the thousand mark after growth.
TEST_F(Aktiva, MoreThanAThousandFacts) {
  std::vector<TermpaarT *> facts;
  for (int k = 0; k < 2100; k++) facts.push_back(NeueRegel(k % 2 ? "g(x1)" : "s(x1)", "a"));
  EXPECT_GE(Activa.capacity, 2100u);
  for (uint64_t b : {1u, 1000u, 1001u, 2100u}) EXPECT_EQ(RE_getActiveWithBirthday(b), facts[b - 1]);
}

// ---- iteration, shifting, unwrapping ----

TEST_F(Aktiva, IterationGoesOverRulesThenPrimaryEquationRecords) {
  // Iteration reports the primary record of each equation only, never its mirror.
  TermpaarT *r1 = NeueRegel("g(x1)", "a");
  TermpaarT *e1 = NeueGleichung("f(x1,a)", "f(a,x1)");
  TermpaarT *r2 = NeueRegel("s(g(x1))", "a");
  TermpaarT *e2 = NeueGleichung("h(x1,x2)", "h(x2,x1)");
  Toeten(r2, 9);  // dead facts are included
  std::vector<TermpaarT *> seen;
  for (TermpaarT *p = RE_ErstesFaktum(); p != nullptr; p = RE_NaechstesFaktum()) seen.push_back(p);
  // Leaves by depth, then newest first.
  EXPECT_EQ(seen, (std::vector<TermpaarT *>{r1, r2, e1, e2}));
}

// With the banks moved by -5, shifting adds 5 to each variable number: x1, x2, x3 become x6, x7,
// x8. Shifting back restores the stored numbering.
TEST_F(Aktiva, ShiftingMovesEveryVariableBelowTheStoredOnesAndBack) {
  TermpaarT *e = NeueGleichung("f(x1,g(x2))", "h(x2,x3)");
  BO_VariablenbaenkeAnpassen(-5);
  RE_TermpaarVerschieben(e);
  EXPECT_EQ(T(e->linkeSeite), "f(x6,g(x7))");
  EXPECT_EQ(T(e->rechteSeite), "h(x7,x8)");
  RE_TermpaarZurueckschieben(e);
  EXPECT_EQ(T(e->linkeSeite), "f(x1,g(x2))");
  EXPECT_EQ(T(e->rechteSeite), "h(x2,x3)");
}

// The fixture sets up no existential goals, so unwrapping reports 0 and leaves s and t alone.
TEST_F(Aktiva, NoUnwrappingWithoutExistentialGoals) {
  TermpaarT *r = NeueRegel("g(x1)", "a");
  UTermT s = nullptr, t = nullptr;
  EXPECT_EQ(RE_FaktumEntmanteln(&s, &t, r), 0);
}

// Each orientation tried, including the -1, must reject a pair with identical sides.
TEST_F(Aktiva, ActivatingATrivialPairIsAnError) {
  for (int orientation : {2, 4, -1}) {
    const auto r = ImKindprozess([&] {
      SelektierterKPT p{};
      p.lhs = Term("a");
      p.rhs = Term("a");
      p.Richtung = orientation;
      RE_ErzeugtesFaktum(p);
    });
    EXPECT_EQ(r.status, 4) << orientation;
    EXPECT_NE(r.out.find("violation of internal invariant (activating trivial fact)"),
              std::string::npos)
        << r.out;
  }
}

// ---- the completed system ----

TEST_F(Aktiva, CompletedSystemGolden) {
  // Nine copies of the same rule give numbers 3 to 11, which tests the column padding and the
  // order of one leaf.
  NeueRegel("g(x1)", "a");
  TermpaarT *gj = NeueRegel("s(f(x1,x2))", "s(f(x2,x1))");
  gj->GrundZusammenfuehrbar = 1;
  for (int k = 0; k < 9; k++) NeueRegel("s(a)", "b");
  TermpaarT *e = NeueGleichung("f(x1,a)", "f(a,x1)");
  TermpaarT *sym = NeueGleichung("h(x1,x2)", "h(x2,x1)");
  // Both records of the equation are marked, as an equation prints once through its primary
  // record.
  sym->GrundZusammenfuehrbar = sym->Gegenrichtung->GrundZusammenfuehrbar = 1;
  (void)e;
  std::string rules;
  // The number is right-aligned in two places: "No.    3" for single digits and "No.   11" for
  // two.
  for (int k = 11; k >= 3; k--) rules += "No.   " + std::string(k < 10 ? " " : "") + std::to_string(k) + "     s(a) -> b\n";
  EXPECT_EQ(Ausgabe(), Ueberschrift("Completed system: Set of rules") +
                           "No.    1     g(x1) -> a\n" + rules +
                           "No.    2 G   s(f(x1,x2)) -> s(f(x2,x1))\n"
                           "\n\n" +
                           Ueberschrift("Completed system: Set of equations") +
                           "Nr.   -1     f(x1,a) = f(a,x1)\n"
                           "Nr.   -2 G   h(x1,x2) = h(x2,x1)\n"
                           "\n\n");
  // With a failing completion only the rule section is printed.
  PA_Paras.FailingCompletion = 1;
  EXPECT_EQ(Ausgabe().find("Set of equations"), std::string::npos);
}

// Without equations the equation heading is left out altogether, not printed empty.
TEST_F(Aktiva, CompletedSystemWithoutEquations) {
  NeueRegel("g(x1)", "a");
  EXPECT_EQ(Ausgabe(), Ueberschrift("Completed system: Set of rules") + "No.    1     g(x1) -> a\n\n\n");
}

// ---- facilities ----

TEST_F(Aktiva, FactsFromFinishedSidesRemovalAndFreeing) {
  // The clock is set before each creation so the rule is born at 1 and the equation at 2.
  PA_Paras.Frischzellenkur = 0;
  HK_AbsTime = 1;
  TermpaarT *r = RE_ErzeugeFaktumAusFertigenTeilen(1u | 8u, 4, Term("g(x1)"), Term("a"));
  RE_FaktumEinfuegen(r);
  HK_AbsTime = 2;
  const int total = PR_PraezedenzTotal;
  // The equation is created under a total precedence, so it gets an instance term for the primary
  // record only. The previous setting is restored right afterwards.
  PR_PraezedenzTotal = 1;
  TermpaarT *e = RE_ErzeugeFaktumAusFertigenTeilen(2u | 128u | 32u, 5, Term("s(x1)"), Term("f(x1,x2)"));
  PR_PraezedenzTotal = total;
  RE_FaktumEinfuegen(e);
  EXPECT_EQ(r->Nummer, 1);
  EXPECT_EQ(r->Redundant, 1u);
  EXPECT_EQ(r->Generation, 4);
  EXPECT_EQ(e->Nummer, -1);
  EXPECT_EQ(e->ACGrundreduzibel, 1u);
  EXPECT_EQ(e->Gegenrichtung->ACGrundreduzibel, 1u);
  EXPECT_EQ(e->IstSymmetrisch, 0);
  EXPECT_EQ(T(e->Gegenrichtung->linkeSeite), "f(x1,x2)");
  EXPECT_EQ(T(e->Gegenrichtung->rechteSeite), "s(x1)");
  ASSERT_NE(e->Instanzterm, nullptr);
  EXPECT_EQ(e->Gegenrichtung->Instanzterm, nullptr);
  EXPECT_EQ(RE_getActiveWithBirthday(2), e);
  std::vector<TermpaarT *> seen;
  for (TermpaarT *p = RE_ErstesFaktum(); p != nullptr; p = RE_NaechstesFaktum()) seen.push_back(p);
  EXPECT_EQ(seen, (std::vector<TermpaarT *>{r, e}));
  // Removal: both directions of the equation, then the rule.
  RE_GleichungEntfernen(e->Gegenrichtung);
  RE_GleichungEntfernen(e);
  EXPECT_EQ(RE_Gleichungsbaum.Wurzel, nullptr);
  EXPECT_EQ(e->lebendig, 0);
  RE_RegelEntfernen(r);
  EXPECT_EQ(RE_Regelbaum.Wurzel, nullptr);
  EXPECT_EQ(r->lebendig, 0);
  // Freeing the equation returns s(x1) (2 cells) and f(x1,x2) (3 cells) for each record, plus the
  // 3-cell instance term, 13 cells in all.
  const size_t cells = FreilistenLaenge();
  RE_FaktumFreigeben(e);
  EXPECT_EQ(FreilistenLaenge(), cells + 2 + 3 + 3 + 2 + 3);  // sides of both, instance term
}

// Three rules and one equation are inserted, each at a new clock value. Deleting empties both
// trees and leaves the array at its first index, which means no facts in this run.
TEST_F(Aktiva, DeletingAllFactsOfTheRun) {
  PA_Paras.Frischzellenkur = 0;
  for (const char *l : {"g(x1)", "s(x1)", "g(s(x1))"}) {
    HK_AbsTime++;
    RE_FaktumEinfuegen(RE_ErzeugeFaktumAusFertigenTeilen(1u, 0, Term(l), Term("a")));
  }
  HK_AbsTime++;
  RE_FaktumEinfuegen(RE_ErzeugeFaktumAusFertigenTeilen(0u, 0, Term("f(x1,a)"), Term("f(a,x1)")));
  RE_AktivaLoeschen();
  EXPECT_EQ(RE_Regelbaum.Wurzel, nullptr);
  EXPECT_EQ(RE_Gleichungsbaum.Wurzel, nullptr);
  EXPECT_EQ(Activa.count, Activa.firstIndex);
}

// ---- creation (needs the generation counter of the classification and the goal tests) ----

struct ErzeugungZusammen : Aktiva {
  // The fixed origin WId{7,3,2,5} lets the tests check that Herkunft is copied from the selected
  // pair.
  SelektierterKPT Paar(const char *l, const char *r, int orientation, int gzfb = 0) {
    SelektierterKPT p{};
    p.lhs = Term(l);
    p.rhs = Term(r);
    p.Richtung = orientation;
    p.IstGZFB = gzfb;
    p.wid = WId{7, 3, 2, 5};
    return p;
  }
  // Creation and insertion are separate calls; the clock is advanced first so the new fact's
  // birthday is the new clock value.
  TermpaarT *Aktivieren(SelektierterKPT p) {
    HK_AbsTime++;
    TermpaarT *f = RE_ErzeugtesFaktum(p);
    RE_FaktumEinfuegen(f);
    return f;
  }
};

// Orientation 1 swaps the sides and orientation 0 keeps them. Variables are renumbered from x1 in
// order of appearance on the new left side, so g(x3) -> f(x3,x5) becomes f(x1,x2) -> g(x1), with
// lengths 3 and 2 symbols.
TEST_F(ErzeugungZusammen, RulesHaveTheGreaterSideLeft) {
  TermpaarT *a = Aktivieren(Paar("g(x3)", "f(x3,x5)", 1));
  TermpaarT *b = Aktivieren(Paar("s(g(x2))", "a", 0));
  EXPECT_EQ(T(a->linkeSeite), "f(x1,x2)");
  EXPECT_EQ(T(a->rechteSeite), "g(x1)");
  EXPECT_EQ(a->Nummer, 1);
  EXPECT_EQ(b->Nummer, 2);
  for (TermpaarT *p : {a, b}) {
    EXPECT_EQ(p->IstSymmetrisch, 1);
    EXPECT_EQ(p->IstPrimaer, 1);
    EXPECT_EQ(p->lebendig, 1);
    EXPECT_EQ(p->todesTag, -1);
    EXPECT_EQ(p->Gegenrichtung, nullptr);
    EXPECT_EQ(p->Instanzterm, nullptr);
    EXPECT_EQ(p->GZStatus, 6);
    EXPECT_EQ(p->Redundant, 0u);
    EXPECT_EQ(p->Herkunft[0], 7u);
    EXPECT_EQ(p->Herkunft[3], 5u);
  }
  EXPECT_EQ(a->laengeLinks, 3);
  EXPECT_EQ(a->laengeRechts, 2);
  EXPECT_EQ(a->geburtsTag, 1);
  EXPECT_EQ(RE_getActiveWithBirthday(2), b);
  EXPECT_EQ(Stat.RegelnErzeugt, 2u);
  EXPECT_EQ(Stat.RegelnImBaum, 2u);
  EXPECT_EQ(RE_Regelbaum.ErstesBlatt != nullptr, true);
}

// Each record is normalised on its own. x4 and x3 become x1 and x2 in f(x4,g(x3)), but x3 and x4
// become x1 and x2 in the mirror k(x3,x3,x4). The two records share the number -1, and only the
// first is primary.
TEST_F(ErzeugungZusammen, EquationsHaveTwoRecords) {
  TermpaarT *e = Aktivieren(Paar("f(x4,g(x3))", "k(x3,x3,x4)", 3));
  TermpaarT *m = e->Gegenrichtung;
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Gegenrichtung, e);
  EXPECT_EQ(e->Nummer, -1);
  EXPECT_EQ(m->Nummer, -1);
  EXPECT_EQ(T(e->linkeSeite), "f(x1,g(x2))");
  EXPECT_EQ(T(e->rechteSeite), "k(x2,x2,x1)");
  EXPECT_EQ(T(m->linkeSeite), "k(x1,x1,x2)");
  EXPECT_EQ(T(m->rechteSeite), "f(x2,g(x1))");
  EXPECT_EQ(e->laengeLinks, 4);
  EXPECT_EQ(e->laengeRechts, 4);
  EXPECT_EQ(m->laengeLinks, e->laengeRechts);
  EXPECT_EQ(e->IstPrimaer, 1);
  EXPECT_EQ(m->IstPrimaer, 0);
  EXPECT_EQ(e->IstSymmetrisch, 0);
  EXPECT_EQ(Stat.GleichungenEingefuegt, 1u);
  EXPECT_EQ(RE_getActiveWithBirthday(1), e);
  // Both directions are in the equation tree.
  int records = 0;
  for (BlattT *leaf = RE_Gleichungsbaum.ErstesBlatt; leaf != nullptr; leaf = leaf->Nachf)
    for (TermpaarT *p = leaf->ErstesTermpaar; p != nullptr; p = p->Nachf) records++;
  EXPECT_EQ(records, 2);
}

// For an equation equal to its own mirror, both records are flagged symmetric but only one goes
// into the tree.
TEST_F(ErzeugungZusammen, SymmetricEquationIsInsertedOnce) {
  TermpaarT *e = Aktivieren(Paar("f(x3,x4)", "f(x4,x3)", 3));
  EXPECT_EQ(e->IstSymmetrisch, 1);
  EXPECT_EQ(e->Gegenrichtung->IstSymmetrisch, 1);
  EXPECT_EQ(Stat.SymmGleichungenErzeugt, 1u);
  EXPECT_EQ(Stat.SymmGleichungenEingefuegt, 1u);
  int records = 0;
  for (BlattT *leaf = RE_Gleichungsbaum.ErstesBlatt; leaf != nullptr; leaf = leaf->Nachf)
    for (TermpaarT *p = leaf->ErstesTermpaar; p != nullptr; p = p->Nachf) records++;
  EXPECT_EQ(records, 1);
}

// The walk from the instance term's root to its first argument, to that argument's end and to the
// next cell reaches the second argument. That is where x2, the variable found only on the right,
// now holds the minimal constant.
TEST_F(ErzeugungZusammen, InstanceTermOnlyUnderATotalPrecedence) {
  const int total = PR_PraezedenzTotal;
  PR_PraezedenzTotal = 1;
  TermpaarT *e = Aktivieren(Paar("g(x1)", "f(x1,x2)", 3));
  ASSERT_NE(e->Instanzterm, nullptr);
  EXPECT_EQ(e->Instanzterm->Nachf->Ende->Nachf->Symbol, PR_minimaleKonstante);
  EXPECT_EQ(e->Gegenrichtung->Instanzterm, nullptr);  // g(x2) has no variable f(x1,x2) lacks
  PR_PraezedenzTotal = 0;
  TermpaarT *f = Aktivieren(Paar("s(x1)", "f(x1,x2)", 3));
  EXPECT_EQ(f->Instanzterm, nullptr);
  PR_PraezedenzTotal = total;
}

// Runs in a child because creation prints the known-joinable notices to stdout. A rule and an
// equation's mirror both come out redundant, with GZStatus 0.
TEST_F(ErzeugungZusammen, KnownGroundJoinableMarks) {
  const auto r = ImKindprozess([&] {
    TermpaarT *a = Aktivieren(Paar("f(x1,x2)", "f(x2,x1)", 0, 1));
    TermpaarT *e = Aktivieren(Paar("h(x1,x2)", "h(x2,x1)", 3, 1));
    std::printf("%u %u %d %u|%u %u %u %d\n", a->GrundZusammenfuehrbar, a->Redundant, a->GZStatus,
                a->ACGrundreduzibel, e->GrundZusammenfuehrbar, e->Gegenrichtung->Redundant,
                e->Gegenrichtung->GrundZusammenfuehrbar, e->Gegenrichtung->GZStatus);
    std::fflush(stdout);
  });
  EXPECT_EQ(r.out,
            "Regel ist als GZFB bekannt! ####################### \n"
            "Gleichung ist als GZFB bekannt! ####################### \n"
            "1 1 0 0|1 1 1 0\n");
}

// Created facts expanded through the intake, at their birthdays.
TEST_F(ErzeugungZusammen, CreatedFactsExpandThroughTheIntake) {
  // Expanding birthday 1, the associativity rule against itself, records exactly one entry, at
  // position 1.
  Aktivieren(Paar("f(f(x3,x4),x5)", "f(x3,f(x4,x5))", 0));
  Aufgezeichnet().clear();
  TA_Expandiere(1);
  ASSERT_EQ(Aufgezeichnet().size(), 1u);
  const KPEintrag &e = *Aufgezeichnet().begin();
  EXPECT_EQ(e.i, 1u);
  EXPECT_EQ(e.j, 1u);
  EXPECT_EQ(e.pos, 1u);  // in the old copy, at its first argument
  // The equation is born at 2, and expanding it records at least one entry without moving the
  // clock.
  Aktivieren(Paar("f(x1,a)", "f(a,x1)", 3));
  Aufgezeichnet().clear();
  TA_Expandiere(2);
  std::set<uint64_t> flags;
  for (const KPEintrag &k : Aufgezeichnet()) flags.insert(k.pos >> 29);
  EXPECT_FALSE(Aufgezeichnet().empty());
  EXPECT_EQ(HK_AbsTime, 2u);
}

}  // namespace
