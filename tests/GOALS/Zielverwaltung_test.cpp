/*
 * Runs the goal manager through intake, new facts, the final pass, the closing report, the
 * observer and wrapped inequations. Intake takes the analysed pairs in PM_Ziele through
 * Z_ZieleAusSpezifikationHolen: it numbers them, lists them and moves goals with identical sides
 * to the proved list. Each new fact then goes to Z_ZieleErledigtMitNeuemFaktum, whose result
 * follows the "stop" or "continue" setting in PA_Paras.allGoals. Z_AusgabeZieleEnde writes the
 * lists and the closing sentence and sets Z_Zielergebnis. Calls that print or may end the process
 * run in a child through ImKindprozess, so the parent's state stays as it was. The last group runs
 * the whole program through KV_ProgrammStart on a temporary specification file.
 */
#include "GOALS/Zielverwaltung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GOALS/Zielhilfen.h"
#include "INF/Kernkonsultation.h"
#include "RUN/Statistiken.h"
#include "Temporaer.h"
#include "KORBASE/SpezNormierung.h"

namespace {

// Gives the manager tests the plain goal fixture with its default conclusion a = b.
struct Zielverwaltung : ZielUmgebung {};

// ---- intake ----

TEST_F(Zielverwaltung, GoalTreatmentGivesTheKindOfTheSpecificationsGoals) {
  // Treatment 0 gives step-wise goals and 1 renormalised goals; the unlisted value 7 falls back to
  // step-wise.
  const struct {
    int treatment;
    ZielArtT kind;
  } rows[] = {{0, Z_Schrittweise}, {1, Z_Renormiert}, {7, Z_Schrittweise}};
  // Aufbauen reads the treatment, so each row frees the goals and sets everything up again.
  for (const auto &row : rows) {
    SCOPED_TRACE(row.treatment);
    Z_ZieleFreigeben();
    Aufbauen("  a = b\n", row.treatment);
    ZieleSetzen({{"g(a)", "b"}, {"s(c)", "c"}});
    // The marker separates the intake listing from the printed numbers and kinds.
    const KindErgebnis r = ImKindprozess([&] {
      Z_ZieleAusSpezifikationHolen();
      Marke();
      for (ZielT *g = Z_ErstesOffenesZiel(); g != nullptr; g = g->next)
        std::printf("%d %d|", g->number, static_cast<int>(g->kind));
    });
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string k = std::to_string(static_cast<int>(row.kind));
    EXPECT_EQ(NachMarke(r.out), "1 " + k + "|2 " + k + "|");
  }
}

// With treatment 2, s(c) ?= s(c) is proved at intake and g(a) ?= b stays open, both as kind 2. The
// joined line of this kind has a wider number field than the lines of the other kinds.
TEST_F(Zielverwaltung, MultipleNormalFormsGiveGoalsOfKindTwo) {
  Z_ZieleFreigeben();
  Aufbauen("  a = b\n", 2);
  ZieleSetzen({{"g(a)", "b"}, {"s(c)", "s(c)"}});
  const KindErgebnis r = ImKindprozess([&] {
    Z_ZieleAusSpezifikationHolen();
    Marke();
    for (ZielT *g = Z_ErstesOffenesZiel(); g != nullptr; g = g->next)
      std::printf("open %d %d|", g->number, static_cast<int>(g->kind));
    for (ZielT *g = Z_ErstesBewiesenesZiel(); g != nullptr; g = g->next)
      std::printf("proved %d %d|", g->number, static_cast<int>(g->kind));
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(NachMarke(r.out), "open 1 2|proved 2 2|");
  EXPECT_NE(r.out.find("joined goal:             2\ngoal joined\n"), std::string::npos) << r.out;
}

// Goals are numbered in specification order; a goal whose sides are identical (with
// or without variables) is proved at intake, after the listing.
TEST_F(Zielverwaltung, IntakeListsTheGoalsAndProvesIdenticalSidesAtOnce) {
  // Goals 2 and 3 have identical sides, one with a variable and one without, so only goal 1 stays
  // open. Their proof time is 10, the HK_AbsTime that Aufbauen set.
  ZieleSetzen({{"g(a)", "b"}, {"f(x1,a)", "f(x1,a)"}, {"h(a,b)", "h(a,b)"}});
  Z_ZieleAusSpezifikationHolen();
  // Run once more in a child for the output; the parent keeps the state.
  EXPECT_EQ(Nummern(Z_ErstesOffenesZiel()), (std::vector<int>{1}));
  EXPECT_EQ(Nummern(Z_ErstesBewiesenesZiel()), (std::vector<int>{2, 3}));
  EXPECT_EQ(Z_AnzahlZiele(), 3u);
  EXPECT_EQ(Z_AnzahlBewiesenerZiele(), 2u);
  EXPECT_EQ(Z_Zielergebnis, 4);
  EXPECT_EQ(Z_ErstesBewiesenesZiel()->status, 1);
  EXPECT_EQ(Z_ErstesBewiesenesZiel()->proofTime, 10);
  EXPECT_EQ(Z_ZielmengeLeer(), 0);
  EXPECT_EQ(Z_MindEinZielBewiesen(), 1);
  // With "continue" (allGoals 1) one proved goal is not enough; with allGoals 0 it is.
  EXPECT_EQ(Z_ZieleBewiesen(), 0);  // "continue"
  PA_Paras.allGoals = 0;
  EXPECT_EQ(Z_ZieleBewiesen(), 1);  // "stop" after the first proved goal
}

// The listing shows each goal as "(   n)  l ?=? r". After it come the joined lines of goals proved
// at intake; at level 2 they add the stated sides and the normal form.
TEST_F(Zielverwaltung, IntakeOutputIsTheListingThenTheJoinedLines) {
  ZieleSetzen({{"g(a)", "b"}, {"f(x1,a)", "f(x1,a)"}});
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    IO_AusgabeLevelSetzen(level);
    const KindErgebnis r = ImKindprozess([] { Z_ZieleAusSpezifikationHolen(); });
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string joined = level == 1 ? "joined goal:           2\n"
                                          : "joined goal:           2  f(x1,a) ?= f(x1,a) to f(x1,a)\n";
    EXPECT_EQ(r.out, "\nGoals:\n------\n(   1)  g(a) ?=? b\n(   2)  f(x1,a) ?=? f(x1,a)\n" + joined +
                         "goal joined\n");
  }
}

// The listing appears when the process is not forked (COM_forked 0) or is the parent (COM_Vadder
// nonzero); a forked child prints nothing.
TEST_F(Zielverwaltung, ListingOnlyWhenUnforkedOrInTheParent) {
  ZieleSetzen({{"g(a)", "b"}});
  const struct {
    int forked, parent;
    bool listed;
  } rows[] = {{0, 0, true}, {1, 1, true}, {1, 0, false}};
  for (const auto &row : rows) {
    COM_forked = row.forked;
    COM_Vadder = row.parent;
    const KindErgebnis r = ImKindprozess([] { Z_ZieleAusSpezifikationHolen(); });
    EXPECT_EQ(r.out, row.listed ? "\nGoals:\n------\n(   1)  g(a) ?=? b\n" : "") << row.forked << row.parent;
  }
  // The last row leaves COM_Vadder at 0 and this resets COM_forked, so later code here sees an
  // unforked run.
  COM_forked = 0;
}

// With an empty list, intake sets result 5, the report prints only the short sentence, and a call
// for a new fact returns 1. The test passes a null fact.
TEST_F(Zielverwaltung, NoGoalsGiveResultFiveAndTheShortReport) {
  ZieleSetzen({});
  const KindErgebnis r = ImKindprozess([] {
    Z_ZieleAusSpezifikationHolen();
    std::printf("%d|", Z_Zielergebnis);
    Z_AusgabeZieleEnde(0);
    std::printf("%d|%d", Z_Zielergebnis, Z_ZieleErledigtMitNeuemFaktum(nullptr));
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "5|No goals were specified.\n5|1");
}

// ExtModus 0 is completion mode, where a goal with variables is refused and the child exits with
// status 4.
TEST_F(Zielverwaltung, GoalWithVariablesEndsTheRunInCompletionMode) {
  Aufbauen("  f(x, a) = g(x)\n");
  PA_Paras.ExtModus = 0;
  ZieleSetzen({{"f(x1,a)", "g(x1)"}});
  const KindErgebnis r = ImKindprozess([] { Z_ZieleAusSpezifikationHolen(); });
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("No existential quantification of goals possible in COMPLETION mode."),
            std::string::npos)
      << r.out;
}

// Inserting a goal of kind 0 is expected to stop the process with status 4 and the internal
// message.
TEST_F(Zielverwaltung, KindZeroIsAnInternalError) {
  const KindErgebnis r = ImKindprozess([] { Z_EinZielEinfuegen(Term("a"), Term("b"), 1, 0); });
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("Zielverwaltung nicht definiert!"), std::string::npos) << r.out;
}

// ---- new facts ----

// Three goals; b -> c joins goal 3 and rewrites goal 2, a -> c then joins goal 1.
TEST_F(Zielverwaltung, ContinueRunsUntilTheLastGoalAndKeepsTheProvedListSorted) {
  // At time 11, b -> c joins goal 3 and turns goal 2 into k(a,c,a). At time 12, a -> c joins goal
  // 1 and gives k(c,c,c) for goal 2. The proved list stays sorted by number (1, 3), although goal
  // 1 was proved later; its proof time is 12 and goal 3's is 11.
  ZieleSetzen({{"g(a)", "g(c)"}, {"k(a,b,a)", "s(c)"}, {"h(b,b)", "h(c,c)"}});
  Z_ZieleAusSpezifikationHolen();
  HK_AbsTime = 11;
  EXPECT_EQ(Z_ZieleErledigtMitNeuemFaktum(Fakt("b", "c", 11)), 0);
  EXPECT_EQ(Nummern(Z_ErstesOffenesZiel()), (std::vector<int>{1, 2}));
  EXPECT_EQ(Nummern(Z_ErstesBewiesenesZiel()), (std::vector<int>{3}));
  HK_AbsTime = 12;
  EXPECT_EQ(Z_ZieleErledigtMitNeuemFaktum(Fakt("a", "c", 12)), 0);
  EXPECT_EQ(Nummern(Z_ErstesOffenesZiel()), (std::vector<int>{2}));
  EXPECT_EQ(Nummern(Z_ErstesBewiesenesZiel()), (std::vector<int>{1, 3}));
  EXPECT_EQ(Aktuell(Z_ErstesOffenesZiel()), "k(c,c,c) ?= s(c)");
  EXPECT_EQ(Z_AnzahlBewiesenerZiele(), 2u);
  EXPECT_EQ(Z_ErstesBewiesenesZiel()->proofTime, 12);
  EXPECT_EQ(Z_ErstesBewiesenesZiel()->next->proofTime, 11);

  // The report runs in a child so that the result code it sets does not stay in the parent.
  const KindErgebnis r = ImKindprozess([] {
    Z_AusgabeZieleEnde(0);
    std::printf("%d", Z_Zielergebnis);
  });
  EXPECT_EQ(r.out,
            "\nOpen Goals:\nNo.  2:  k(a,b,a) ?= s(c), current: k(c,c,c) = s(c)\n"
            "\nProved Goals:\nNo.  1:  g(a) ?= g(c) joined, current: g(c) = g(c)\n"
            "No.  3:  h(b,b) ?= h(c,c) joined, current: h(c,c) = h(c,c)\n"
            "3 goals were specified, of which 2 were proved and 1 is still open.\n3");
}

TEST_F(Zielverwaltung, StopEndsAtTheFirstGoalAndLeavesTheSecondUntouched) {
  ZieleSetzen({{"g(a)", "g(b)"}, {"s(a)", "s(b)"}});
  Z_ZieleAusSpezifikationHolen();
  // Each setting runs in its own child from the same intake state. With allGoals 0 the call stops
  // after goal 1 and goal 2 stays untouched as s(a) ?= s(b). With allGoals 1 both goals join, and
  // the call returns 1 because nothing is left open.
  for (int allGoals : {0, 1}) {
    SCOPED_TRACE(allGoals);
    PA_Paras.allGoals = allGoals;
    const KindErgebnis r = ImKindprozess([&] {
      HK_AbsTime = 11;
      const int stop = Z_ZieleErledigtMitNeuemFaktum(Fakt("a", "b", 11));
      Marke();
      std::printf("%d|%d|%u|", stop, Z_ZieleBewiesen(), Z_AnzahlBewiesenerZiele());
      for (ZielT *g = Z_ErstesOffenesZiel(); g != nullptr; g = g->next)
        std::printf("open %d %s|", g->number, Aktuell(g).c_str());
    });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(NachMarke(r.out), allGoals == 0 ? "1|1|1|open 2 s(a) ?= s(b)|" : "1|1|2|");
    const std::string joined = "joined goal:           1\ngoal joined\n" +
                               std::string(allGoals ? "joined goal:           2\ngoal joined\n" : "");
    // Everything before the marker is the joined output, one pair of lines per goal that was
    // tested and joined.
    EXPECT_EQ(r.out.substr(0, r.out.find("@@")), joined);
  }
}

// Under "stop" the loop ends at the first proved goal, before any statistics point.
TEST_F(Zielverwaltung, StopReturnsBeforeTheStatisticsPoint) {
  ZieleSetzen({{"g(a)", "g(b)"}, {"s(a)", "s(b)"}});
  Z_ZieleAusSpezifikationHolen();
  // Under "stop" with statisticsAfterProved on, the output must be only goal 1's joined lines and
  // the return value 1.
  PA_Paras.allGoals = 0;
  PA_Paras.statisticsAfterProved = 1;
  const KindErgebnis r = ImKindprozess([&] {
    HK_AbsTime = 11;
    std::printf("%d", Z_ZieleErledigtMitNeuemFaktum(Fakt("a", "b", 11)));
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "joined goal:           1\ngoal joined\n1");
}

TEST_F(Zielverwaltung, FinalPassOnlyOutsideProofModeAndWithoutJoinedLine) {
  ZieleSetzen({{"g(a)", "g(b)"}, {"s(a)", "c"}});
  Z_ZieleAusSpezifikationHolen();
  Fakt("a", "b", 5);
  // In proof mode (ExtModus 3) the final pass returns 0 and proves nothing, although a -> b would
  // join goal 1.
  EXPECT_EQ(Z_FinalerZielDurchlauf(), 0);  // proof mode
  EXPECT_EQ(Nummern(Z_ErstesOffenesZiel()), (std::vector<int>{1, 2}));
  PA_Paras.ExtModus = 0;
  // In completion mode the child's final pass joins goal 1 without a joined line and keeps its
  // proof time at 0. It turns goal 2 into s(b) ?= c and returns 0, since that goal stays open.
  const KindErgebnis r = ImKindprozess([] {
    const int none = Z_FinalerZielDurchlauf();
    Marke();
    std::printf("%d|%d|%ld|", none, Z_ErstesBewiesenesZiel()->number,
                static_cast<long>(Z_ErstesBewiesenesZiel()->proofTime));
    std::printf("%s", Aktuell(Z_ErstesOffenesZiel()).c_str());
  });
  EXPECT_EQ(r.out, "goal joined\n@@\n0|1|0|s(b) ?= c");
  // The parent's goals are still both open. With s(b) -> c added, one final pass proves both and
  // returns 1.
  Fakt("s(b)", "c", 6);
  EXPECT_EQ(Z_FinalerZielDurchlauf(), 1);
  EXPECT_EQ(Z_AnzahlBewiesenerZiele(), 2u);
}

// ---- the closing report ----

TEST_F(Zielverwaltung, ClosingSentenceAndResultCode) {
  // Each row builds n goals: the first p are a ?= a and are proved at intake, the rest are a ?= b
  // and stay open. The flag passed to the report makes the open ones refuted. The codes are 0 when
  // all are proved, 4 when none is proved and some are open, 1 when none is proved and some are
  // refuted, 3 when some are proved and the rest open, and 2 when some are proved and the rest
  // refuted. With every goal proved the refuted flag does not matter.
  const struct {
    int n, p, refuted;
    const char *sentence;
    int code;
  } rows[] = {
      {1, 1, 0, "1 goal was specified, which was proved.", 0},
      {1, 0, 0, "1 goal was specified, which is still open.", 4},
      {1, 0, 1, "1 goal was specified, which was refuted.", 1},
      {2, 0, 0, "2 goals were specified, of which all are still open.", 4},
      {2, 0, 1, "2 goals were specified, of which all were refuted.", 1},
      {3, 2, 0, "3 goals were specified, of which 2 were proved and 1 is still open.", 3},
      {2, 1, 1, "2 goals were specified, of which 1 was proved and 1 was refuted.", 2},
      {3, 3, 0, "3 goals were specified, of which all were proved.", 0},
      {3, 3, 1, "3 goals were specified, of which all were proved.", 0},
      {4, 1, 0, "4 goals were specified, of which 1 was proved and 3 are still open.", 3},
      {5, 2, 1, "5 goals were specified, of which 2 were proved and 3 were refuted.", 2},
      {5, 4, 1, "5 goals were specified, of which 4 were proved and 1 was refuted.", 2},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.sentence);
    std::vector<std::pair<std::string, std::string>> goals;
    for (int i = 0; i < row.n; i++) goals.push_back(i < row.p ? std::pair{"a", "a"} : std::pair{"a", "b"});
    ZieleSetzen(goals);
    const KindErgebnis r = ImKindprozess([&] {
      Z_ZieleAusSpezifikationHolen();
      Marke();
      Z_AusgabeZieleEnde(row.refuted);
      std::printf("%d", Z_Zielergebnis);
    });
    const std::string out = NachMarke(r.out);
    // The code is printed without a newline, so the last newline ends the sentence and the one
    // before it starts the sentence. For example "…\nX.\n3" gives the tail "X.\n3".
    const size_t last = out.rfind('\n');
    const size_t end = last == 0 || last == std::string::npos ? std::string::npos : out.rfind('\n', last - 1);
    const std::string tail = end == std::string::npos ? out : out.substr(end + 1);
    EXPECT_EQ(tail, std::string(row.sentence) + "\n" + std::to_string(row.code));
    // The list of unproved goals is titled by the refuted flag and appears only when some goal is
    // unproved.
    const bool openListed = out.find(row.refuted ? "\nRefuted Goals:\n" : "\nOpen Goals:\n") != std::string::npos;
    EXPECT_EQ(openListed, row.p < row.n);
    EXPECT_EQ(out.find("\nProved Goals:\n") != std::string::npos, row.p > 0);
  }
}

// The closing sentence speaks of the specification's goals only: the counter of joined
// goals may be reset below zero or count goals inserted during the run, and under
// "-kern" with the multi-stage pattern goal 1 holds a replacement whose stand-in for
// the user's hypothesis is goal 4.
TEST_F(Zielverwaltung, ClosingSentenceCountsTheSpecificationsGoalsOnly) {
  // After intake the test overwrites the counter of joined goals and sets the -kern and
  // multi-stage flags. In the first row the cast turns -1 into the largest unsigned value. With
  // both flags on, goal 1 counts as a replacement: a ?= a is proved at intake, yet the sentence
  // still says open, with code 4.
  const struct {
    const char *what;
    const char *rhs;  // of the one goal a = rhs
    int64_t counter;
    int kern, multi;
    const char *sentence;
    int code;
  } rows[] = {
      {"counter reset to -1", "b", -1, 0, 0, "1 goal was specified, which is still open.", 4},
      {"counter above the goals", "a", 5, 0, 0, "1 goal was specified, which was proved.", 0},
      {"-kern, goal 1 is the user's", "a", 1, 1, 0, "1 goal was specified, which was proved.", 0},
      {"-kern, goal 1 a replacement", "a", 1, 1, 1, "1 goal was specified, which is still open.", 4},
      {"-kern, stage 4 reset", "b", -1, 1, 1, "1 goal was specified, which is still open.", 4},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.what);
    ZieleSetzen({{"a", row.rhs}});
    const KindErgebnis r = ImKindprozess([&] {
      Z_ZieleAusSpezifikationHolen();
      Stat.BewieseneZiele = static_cast<uint64_t>(row.counter);
      PA_Paras.KernAn = row.kern;
      KO_Mehrstufig = row.multi;
      Marke();
      Z_AusgabeZieleEnde(0);
      std::printf("%d", Z_Zielergebnis);
    });
    const std::string out = NachMarke(r.out);
    const size_t at = out.find("1 goal was specified");
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_EQ(out.substr(at), std::string(row.sentence) + "\n" + std::to_string(row.code));
  }
}

// Under "-kern" with the multi-stage pattern goal 1 holds the kernel's replacement and
// goal 3 its own goal; only goal 4, the user's hypothesis again, is the specification's.
// A goal of the prover's own neither ends the run at "the first proved goal" nor counts
// as proved, and a run with nothing left open but the user's goal not yet inserted goes
// on. Each fact joins the one goal whose left side it rewrites.
TEST_F(Zielverwaltung, OnlyTheSpecificationsGoalsEndTheRunOrCountAsProved) {
  // Goal 1 (g(a) ?= c) comes from the specification, goal 3 (s(a) ?= c) is inserted as the
  // kernel's own goal, and goal 4 (h(a,a) ?= c) is inserted only in some rows. Each fact rewrites
  // one left side to c and so joins that goal. In the row "the user's goal after the kernel's",
  // s(a) returns 0 and h(a,a) returns 1.
  const struct {
    const char *what;
    int stop, multi;
    bool goal4;
    std::vector<const char *> facts;  // left sides rewritten to c
    const char *returns;              // of Z_ZieleErledigtMitNeuemFaktum, one per fact
    const char *after;                // Z_ZieleBewiesen, proved count, at least one
    const char *sentence;
  } rows[] = {
      {"stop: the replacement proved", 1, 1, false, {"g(a)"}, "0", "0 0 0",
       "which is still open"},
      {"stop: the kernel's goal proved", 1, 1, false, {"s(a)"}, "0", "0 0 0",
       "which is still open"},
      {"stop: both, nothing open, the user's goal still to come", 1, 1, false, {"g(a)", "s(a)"},
       "00", "0 0 0", "which is still open"},
      {"continue: nothing open, the user's goal still to come", 0, 1, false, {"s(a)", "g(a)"},
       "00", "0 0 0", "which is still open"},
      {"stop: the user's goal after the kernel's", 1, 1, true, {"s(a)", "h(a,a)"}, "01", "1 1 1",
       "which was proved"},
      {"continue: the user's goal with the replacement open", 0, 1, true, {"h(a,a)"}, "1",
       "1 1 1", "which was proved"},
      {"stop: goal 1 is the user's without the pattern", 1, 0, false, {"g(a)"}, "1", "1 1 1",
       "which was proved"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.what);
    // Each row rebuilds the setup, so that HK_AbsTime starts at 10 again and the facts are born at
    // 11 and 12.
    Z_ZieleFreigeben();
    Aufbauen("  a = b\n");
    PA_Paras.allGoals = row.stop ? 0 : 1;
    ZieleSetzen({{"g(a)", "c"}});
    const KindErgebnis r = ImKindprozess([&] {
      PA_Paras.KernAn = 1;
      KO_Mehrstufig = row.multi;
      Z_ZieleAusSpezifikationHolen();
      Z_EinZielEinfuegen(Term("s(a)"), Term("c"), 3, Z_Schrittweise);
      if (row.goal4) {
        // Sets the counter of joined goals to all ones before goal 4 is inserted.
        Stat.BewieseneZiele = ~uint64_t{0};  // as stage 4 leaves it
        Z_EinZielEinfuegen(Term("h(a,a)"), Term("c"), 4, Z_Schrittweise);
      }
      std::string returns;
      for (const char *left : row.facts) {
        HK_AbsTime += 1;
        returns += std::to_string(
            Z_ZieleErledigtMitNeuemFaktum(Fakt(left, "c", static_cast<int64_t>(HK_AbsTime))));
      }
      Marke();
      std::printf("%s|%d %u %d|", returns.c_str(), Z_ZieleBewiesen(), Z_AnzahlBewiesenerZiele(),
                  Z_MindEinZielBewiesen());
      Z_AusgabeZieleEnde(0);
    });
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string out = NachMarke(r.out);
    // Compares the text up to the second '|': the returns, then "Z_ZieleBewiesen, proved count, at
    // least one".
    EXPECT_EQ(out.substr(0, out.find('|', out.find('|') + 1) + 1),
              std::string(row.returns) + "|" + row.after + "|");
    EXPECT_NE(out.find(std::string("\n1 goal was specified, ") + row.sentence + ".\n"),
              std::string::npos)
        << out;
  }
  PA_Paras.KernAn = 0;
  KO_Mehrstufig = 0;
}

// With the refuted flag set, the unproved goal 1 is listed under "Refuted Goals" with its current
// pair written as an equation. Goal 2, proved at intake, is listed under "Proved Goals" with
// "joined".
TEST_F(Zielverwaltung, ListsOfTheReportGolden) {
  ZieleSetzen({{"g(a)", "b"}, {"a", "a"}});
  const KindErgebnis r = ImKindprozess([] {
    Z_ZieleAusSpezifikationHolen();
    Marke();
    Z_AusgabeZieleEnde(1);
  });
  EXPECT_EQ(NachMarke(r.out),
            "\nRefuted Goals:\nNo.  1:  g(a) ?= b, current: g(a) = b\n"
            "\nProved Goals:\nNo.  2:  a ?= a joined, current: a = a\n"
            "2 goals were specified, of which 1 was proved and 1 was refuted.\n");
}

// ---- observer ----

std::vector<std::string> beobachtet;
// Records each report as "number:l=r"; its return value 7 plays no part in the checks.
int Beobachter(UTermT l, UTermT r, unsigned number) {
  beobachtet.push_back(std::to_string(number) + ":" + T(l) + "=" + T(r));
  return 7;
}

// At intake the observer is expected to see goal 1's pair and then goal 2's. After a -> b it sees
// goal 1's joined pair, then goal 2's pair as it stands when goal 2 takes over, then goal 2's own
// change. A run over the goal set reports only the open goal 2.
TEST_F(Zielverwaltung, ObserverFollowsTheFirstOpenGoal) {
  beobachtet.clear();
  Z_BeobachtungsProzSetzen(Beobachter);
  ZieleSetzen({{"g(a)", "g(b)"}, {"s(a)", "c"}});
  Z_ZieleAusSpezifikationHolen();
  EXPECT_EQ(beobachtet, (std::vector<std::string>{"1:g(a)=g(b)", "2:s(a)=c"}));
  beobachtet.clear();
  HK_AbsTime = 11;
  Z_ZieleErledigtMitNeuemFaktum(Fakt("a", "b", 11));
  // Goal 1 sees its change and is joined; goal 2 takes the observer over at once,
  // with its pair as it stands, and then sees its own change.
  EXPECT_EQ(beobachtet, (std::vector<std::string>{"1:g(b)=g(b)", "2:s(a)=c", "2:s(b)=c"}));
  beobachtet.clear();
  Z_ZielmengenBeobachtungsDurchlauf(Beobachter);
  EXPECT_EQ(beobachtet, (std::vector<std::string>{"2:s(b)=c"}));
  // Clears the observer so that later tests run without it.
  Z_BeobachtungsProzSetzen(nullptr);
}

// ---- wrapped inequations ----

struct Ungleichungen : ZielUmgebung {
  // The conclusion with a variable turns on existential goals (PM_Existenzziele) and brings eq,
  // true and false into the signature.
  void SetUp() override { Aufbauen("  f(x, a) = g(x)\n"); }
};

// A pair counts as wrapped when one side is an eq term and the other is false, in either order; it
// counts as ground when it is also free of variables. Each check and the checked unwrapping answer
// 0 once PM_Existenzziele is 0. Z_UngleichungEntmanteln checks nothing and unwraps either way. The
// loop ends with the flag off, so it is set back to 1 afterwards.
TEST_F(Ungleichungen, TestsOnWrappedPairsWithAndWithoutExistentialGoals) {
  ASSERT_EQ(PM_Existenzziele, 1);
  const struct {
    const char *l, *r;
    int wrapped, eqSide, ground;
    const char *s, *t;
  } rows[] = {
      {"eq(g(a),b)", "false", 1, 1, 1, "g(a)", "b"},
      {"false", "eq(a,h(b,c))", 1, 1, 1, "a", "h(b,c)"},
      {"eq(x1,b)", "false", 1, 1, 0, "x1", "b"},
      {"eq(a,b)", "true", 0, 1, 0, "", ""},
      {"a", "eq(a,b)", 0, 1, 0, "", ""},
      {"false", "false", 0, 0, 0, "", ""},
      {"g(a)", "false", 0, 0, 0, "", ""},
  };
  for (int on : {1, 0}) {
    PM_Existenzziele = on;
    for (const auto &row : rows) {
      SCOPED_TRACE(std::string(row.l) + " = " + row.r + (on ? "" : " without existential goals"));
      UTermT l = Term(row.l), r = Term(row.r);
      EXPECT_EQ(Z_IstGemantelteUngleichung(l, r), on && row.wrapped);
      EXPECT_EQ(Z_SeiteIstEqTerm(l, r), on && row.eqSide);
      EXPECT_EQ(Z_IstGrundungleichung(l, r), on && row.ground);
      UTermT s = nullptr, t = nullptr;
      EXPECT_EQ(Z_GemantelteUngleichungEntmanteln(&s, &t, l, r), on && row.wrapped);
      if (on && row.wrapped) {
        EXPECT_EQ(T(s), row.s);
        EXPECT_EQ(T(t), row.t);
      }
      if (row.wrapped) {
        // No test at all: works on wrapped pairs whatever the flag.
        Z_UngleichungEntmanteln(&s, &t, l, r);
        EXPECT_EQ(T(s), row.s);
        EXPECT_EQ(T(t), row.t);
      }
      TO_TermLoeschen(l);
      TO_TermLoeschen(r);
    }
  }
  PM_Existenzziele = 1;
}

// Wrapping turns l and r into eq(l,r) and false. The new head's successor is the old l and the old
// l's end links to the old r, so unwrapping hands back exactly the old cells.
TEST_F(Ungleichungen, WrappingReusesTheCellsOfBothSides) {
  UTermT l = Term("f(a,x1)"), r = Term("g(b)");
  const UTermT oldL = l, oldR = r;
  Z_UngleichungEinmanteln(&l, &r);
  EXPECT_EQ(T(l), "eq(f(a,x1),g(b))");
  EXPECT_EQ(T(r), "false");
  EXPECT_EQ(EndenPruefen(l), "");
  EXPECT_EQ(EndenPruefen(r), "");
  EXPECT_EQ(l->Nachf, oldL);
  EXPECT_EQ(oldL->Ende->Nachf, oldR);
  UTermT s, t;
  ASSERT_EQ(Z_GemantelteUngleichungEntmanteln(&s, &t, l, r), 1);
  EXPECT_EQ(s, oldL);
  EXPECT_EQ(t, oldR);
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
}

// The living wrapped rule eq(g(x1),a) = false matches eq(g(b),a) ?= false with x1 := b. It also
// matches false ?= eq(a,g(c)), where both the sides and the eq arguments are swapped. Every answer
// is 0 while PM_Existenzziele is 0.
TEST_F(Ungleichungen, SkolemVariantAmongTheLivingWrappedRules) {
  Fakt("eq(g(x1),a)", "false", 3);
  Fakt("g(c)", "b", 3);
  const struct {
    const char *l, *r;
    int expected;
  } rows[] = {
      {"eq(g(b),a)", "false", 1},
      {"false", "eq(a,g(c))", 1},  // the arguments in the other order
      {"eq(s(b),a)", "false", 0},
      {"eq(g(b),a)", "true", 0},  // not wrapped
  };
  for (const auto &row : rows) {
    UTermT l = Term(row.l), r = Term(row.r);
    EXPECT_EQ(Z_IstSkolemvarianteZuUngleichung(l, r), row.expected) << row.l << " = " << row.r;
    PM_Existenzziele = 0;
    EXPECT_EQ(Z_IstSkolemvarianteZuUngleichung(l, r), 0);
    PM_Existenzziele = 1;
    TO_TermLoeschen(l);
    TO_TermLoeschen(r);
  }
  // A dead rule does not count.
  paare.front()->todesTag = 9;
  // The front pair was given death time 9, before the current time 10, so it no longer matches.
  UTermT l = Term("eq(g(b),a)"), r = Term("false");
  EXPECT_EQ(Z_IstSkolemvarianteZuUngleichung(l, r), 0);
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
}

}  // namespace

// ---- whole runs: these need the completion loop, the passive store (axioms), the
// proof object and the run sequence of the other engine modules ----

int KV_ProgrammStart(int argc, char **argv);

namespace {

// Holds the exit status and both captured streams of one whole program run.
struct Lauf {
  int status;
  std::string out, err;
};

// Writes the specification to a file of its own and runs the program on it in a child.
Lauf Laufen(const std::string &spec, std::vector<std::string> options) {
  // mkstemp fills in the Xs with a name of its own, so runs do not share a file.
  std::string path = TempVerzeichnis() + "korv-ziele-XXXXXX";
  const int fd = mkstemp(path.data());
  EXPECT_GE(fd, 0);
  FILE *f = fdopen(fd, "w");
  std::fputs(spec.c_str(), f);
  std::fclose(f);
  // The argument list is the program name, then the options, then the specification file.
  options.insert(options.begin(), "KorvantheimII");
  options.push_back(path);
  const KindErgebnis r = ImKindprozess([&] {
    std::vector<char *> argv;
    for (std::string &o : options) argv.push_back(o.data());
    argv.push_back(nullptr);
    // The child exits with KV_ProgrammStart's return value, so that value becomes the status.
    std::exit(KV_ProgrammStart(static_cast<int>(argv.size()) - 1, argv.data()));
  });
  // The file is removed only after the child has finished reading it.
  std::remove(path.c_str());
  return {r.status, r.out, r.err};
}

// Uses a fixed signature of g/1 and a, b, c ordered by LPO g > a > b > c, with variables x and y.
// Each equation and conclusion must end with a newline.
std::string Spezifikation(const std::string &mode, const std::string &equations,
                          const std::string &conclusions) {
  return "NAME ziele\nMODE " + mode +
         "\nSORTS ANY\nSIGNATURE\n  g : ANY -> ANY\n  a, b, c : -> ANY\nORDERING\n  LPO\n"
         "  g > a > b > c\nVARIABLES\n  x, y : ANY\nEQUATIONS\n" +
         equations + "CONCLUSION\n" + conclusions;
}

bool Enthaelt(const std::string &text, const std::string &part) {
  return text.find(part) != std::string::npos;
}

// g(a) = b gives the rule g(a) -> b, so g(x) = b holds with x := a and the run proves it with
// status 0.
TEST(ZielverwaltungZusammen, ExistentialGoalIsListedAsTrueAgainstFalseAndProved) {
  const Lauf r = Laufen(Spezifikation("PROOF", "  g(a) = b\n", "  g(x) = b\n"), {"-auto", "off"});
  EXPECT_EQ(r.status, 0) << r.out;
  // The specification's normalisation orients the conclusion: b = g(x).
  EXPECT_TRUE(Enthaelt(r.out, "\nGoals:\n------\n(   1)  true ?= false\n        using narrowing to prove b ?= g(x1)\n"))
      << r.out;
  // The default output level 2 shows the stated sides and the common normal form.
  EXPECT_TRUE(Enthaelt(r.out, "joined goal:           1  b ?= g(x1) to false\ngoal joined\n")) << r.out;
  EXPECT_TRUE(Enthaelt(r.out, "1 goal was specified, which was proved.\n")) << r.out;
}

// A second conclusion with a variable is refused with status 4.
TEST(ZielverwaltungZusammen, TwoExistentialGoalsEndTheRun) {
  const Lauf r = Laufen(Spezifikation("PROOF", "  g(a) = b\n", "  g(x) = b\n  g(y) = c\n"),
                        {"-auto", "off"});
  EXPECT_EQ(r.status, 4);
  EXPECT_TRUE(Enthaelt(r.out, " ERROR: Existential quantification is possible for one goal only. \n")) << r.out;
}

TEST(ZielverwaltungZusammen, ExistentialGoalInCompletionModeEndsTheRun) {
  const Lauf r = Laufen(Spezifikation("COMPLETION", "  g(a) = b\n", "  g(x) = b\n"), {"-auto", "off"});
  EXPECT_EQ(r.status, 4);
  EXPECT_TRUE(Enthaelt(r.out, " ERROR: No existential quantification of goals possible in COMPLETION mode. \n"))
      << r.out;
}

// Completion mode: the goal is tested once against the completed system, with no
// "joined goal" line.
TEST(ZielverwaltungZusammen, CompletionModeFinalPassProvesAJoinableGoal) {
  // Under g > a > b > c the rules g(a) -> b and b -> c join g(a) ?= c. The pair a ?= c keeps
  // different normal forms and ends as refuted.
  const Lauf r = Laufen(Spezifikation("COMPLETION", "  g(a) = b\n  b = c\n", "  g(a) = c\n  a = c\n"),
                        {"-auto", "off"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(Enthaelt(r.out, "goal joined\n")) << r.out;
  EXPECT_FALSE(Enthaelt(r.out, "joined goal:")) << r.out;
  EXPECT_TRUE(Enthaelt(r.out, "2 goals were specified, of which 1 was proved and 1 was refuted.\n")) << r.out;
}

// Each goal kind and "xstat" in a proof run with the protocol on (the default).
TEST(ZielverwaltungZusammen, ProofRunsByGoalTreatment) {
  // g(a) and g(c) both rewrite to b, so the first goal joins; g(g(c)) and g(b) both become g(b),
  // so the second joins too. Under "stop" the run ends after one of them.
  for (const char *zb : {"continue:rnf", "continue:snf", "continue:rnf:xstat", "stop:snf"}) {
    SCOPED_TRACE(zb);
    const Lauf r = Laufen(Spezifikation("PROOF", "  g(a) = b\n  g(c) = b\n", "  g(a) = g(c)\n  g(g(c)) = g(b)\n"),
                          {"-auto", "off", "-zb", zb});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(Enthaelt(r.out, "#START OF PROOF\n")) << r.out;
    EXPECT_TRUE(Enthaelt(r.out, "#END OF PROOF\n")) << r.out;
    if (Enthaelt(zb, "stop"))
      EXPECT_TRUE(Enthaelt(r.out, "2 goals were specified, of which 1 was proved and 1 is still open.\n")) << r.out;
    else
      EXPECT_TRUE(Enthaelt(r.out, "2 goals were specified, of which all were proved.\n")) << r.out;
  }
}

// Goals by multiple normal forms in whole runs, with the settings of the built-in
// strategies and plain ones.
TEST(ZielverwaltungZusammen, ProofRunsByMultipleNormalForms) {
  // Each setting must still prove both goals with a proof protocol. The joined line must name the
  // file's first conclusion with goal number 1.
  for (const char *zb : {"mnf", "mnf=r.fifo", "mnf=e.deque",
                         "mnf=re.0:s:mnfanalysis=100.200.4:mnfantiWOVar:mnfantir=5:mnfup=5",
                         "mnf=re.0:s:mnfanalysis=1000.2000.10:mnfantiWOVar:mnfantir=5:mnfup=5"}) {
    SCOPED_TRACE(zb);
    const Lauf r = Laufen(Spezifikation("PROOF", "  g(a) = b\n  g(c) = b\n", "  g(a) = g(c)\n  g(g(c)) = g(b)\n"),
                          {"-auto", "off", "-zb", zb});
    EXPECT_EQ(r.status, 0) << r.out;
    // The file's first conclusion, though the normalisation works on it second.
    EXPECT_TRUE(Enthaelt(r.out, "joined goal:             1  g(a) ?= g(c) to ")) << r.out;
    EXPECT_TRUE(Enthaelt(r.out, "#START OF PROOF\n")) << r.out;
    EXPECT_TRUE(Enthaelt(r.out, "2 goals were specified, of which all were proved.\n")) << r.out;
  }
}

// An unknown item after "mnf=re." is reported on both streams and ends the run with status 4.
TEST(ZielverwaltungZusammen, UnknownMultipleNormalFormItemEndsTheRun) {
  const Lauf r = Laufen(Spezifikation("PROOF", "  g(a) = b\n", "  g(a) = b\n"), {"-auto", "off", "-zb", "mnf=re.wrong"});
  EXPECT_EQ(r.status, 4);
  EXPECT_TRUE(Enthaelt(r.err, "cannot parse mnf option: >>wrong<<\n")) << r.err;
  EXPECT_TRUE(Enthaelt(r.out, "wrong arguments for mnf option")) << r.out;
}

}  // namespace
