/*
 * Runs normal-form goals that are built by hand against single new facts. The fixture inserts each
 * goal through NZ_ZielEinfuegen, keeps it in its own vector and frees it on teardown. Each test
 * sets HK_AbsTime, adds facts through Fakt and then calls NZ_ZielErledigtMitNeuemFaktum or
 * NZ_ZielFinalerDurchlauf. It checks the return value, the captured "joined" lines, the current
 * pair (Aktuell) and the recorded times (Zeiten). Step-wise goals (Z_Schrittweise) keep rewriting
 * their current pair, renormalised goals (Z_Renormiert) start again from the stated sides, and
 * existential goals carry true ?= false as their current pair.
 */
#include "GOALS/NormaleZiele.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GOALS/Zielhilfen.h"
#include "KORBASE/SpezNormierung.h"

namespace {

// Goals built by hand, without the manager's lists.
struct NormaleZiele : ZielUmgebung {
  std::vector<ZielT *> ziele;
  // Each goal's private data is released first, then its stated sides and then the goal itself;
  // the base TearDown runs only after every hand-built goal is gone.
  void TearDown() override {
    for (ZielT *g : ziele) {
      NZ_LoeschePrivateData(g);
      TO_TermLoeschen(g->lhs);
      TO_TermLoeschen(g->rhs);
      delete g;
    }
    ZielUmgebung::TearDown();
  }
  // The number is cut to 16 bits. An existential goal starts from the constants true and false,
  // which are built only for the insertion call and deleted right after it; every other kind
  // starts from its stated sides.
  ZielT *Ziel(ZielArtT kind, const std::string &l, const std::string &r, unsigned number = 1) {
    ZielT *g = new ZielT{};
    g->number = static_cast<uint16_t>(number);
    g->lhs = Term(l);
    g->rhs = Term(r);
    g->kind = kind;
    if (kind == Z_Existenzziel) {
      UTermT wahr = TO_NullstelligerTerm(SO_TRUE), falsch = TO_NullstelligerTerm(SO_FALSE);
      NZ_ZielEinfuegen(g, wahr, falsch);
      TO_TermLoeschen(wahr);
      TO_TermLoeschen(falsch);
    } else {
      NZ_ZielEinfuegen(g, g->lhs, g->rhs);
    }
    ziele.push_back(g);
    return g;
  }
};

// Sets HK_AbsTime, which is also the birthday of the step's new fact; after the call it checks the
// expected return value and the current pair.
struct Schritt {
  int64_t time;
  const char *l, *r;  // the new fact
  int64_t kill;       // birthday of an earlier fact that dies at this time, or 0
  int result;
  const char *current;
};

// Checks the expected times array and proof time after the last step; a proof time of 0 means the
// goal was never joined.
struct Folge {
  const char *name;
  ZielArtT kind;
  std::vector<Schritt> steps;
  std::vector<int64_t> times;
  int64_t proofTime;
};

// Goal g(a) ?= g(c) against a sequence of new facts.
TEST_F(NormaleZiele, NewFactsAgainstKindsOneAndFour) {
  // In the first sequence, 11 a -> b turns g(a) into g(b) and records time 11, 12 h(a,a) -> c
  // changes nothing, and 13 b -> c gives g(c) ?= g(c) and joins. That leaves the times {11, 13}
  // and the proof time 13. The renormalised kind gets the same pairs and proof time but records no
  // times.
  const Folge folgen[] = {
      {"snf",
       Z_Schrittweise,
       {{10, "s(c)", "c", 0, 0, "g(a) ?= g(c)"},  // applies to nothing: no time
        {11, "a", "b", 0, 0, "g(b) ?= g(c)"},
        {12, "h(a,a)", "c", 0, 0, "g(b) ?= g(c)"},
        {13, "b", "c", 0, 1, "g(c) ?= g(c)"}},
       {11, 13},
       13},
      {"rnf",
       Z_Renormiert,
       {{10, "s(c)", "c", 0, 0, "g(a) ?= g(c)"},
        {11, "a", "b", 0, 0, "g(b) ?= g(c)"},
        {12, "h(a,a)", "c", 0, 0, "g(b) ?= g(c)"},  // from the stated sides again: g(b)
        {13, "b", "c", 0, 1, "g(c) ?= g(c)"}},
       {},
       13},
      // Once a -> b has died, an unrelated fact leaves the stated sides as they are:
      // 0 at once, the pair back at the stated sides.
      {"rnf, no change against the stated sides",
       Z_Renormiert,
       {{11, "a", "b", 0, 0, "g(b) ?= g(c)"}, {12, "s(c)", "c", 11, 0, "g(a) ?= g(c)"}},
       {},
       0},
  };
  // Each sequence starts from an empty rule tree and a fresh goal, so facts from the earlier
  // sequence cannot rewrite it.
  for (const Folge &f : folgen) {
    SCOPED_TRACE(f.name);
    BO_BaumInitialisieren(&RE_Regelbaum);
    ZielT *g = Ziel(f.kind, "g(a)", "g(c)");
    // Maps a birthday to its fact, so that a later step can find the fact it kills.
    std::map<int64_t, TermpaarT *> byBirth;
    for (const Schritt &s : f.steps) {
      SCOPED_TRACE(s.time);
      HK_AbsTime = static_cast<uint64_t>(s.time);
      // The earlier fact's death time is set before the new fact is added, so at this time only
      // the new fact and the facts still alive can rewrite.
      if (s.kill != 0) byBirth[s.kill]->todesTag = s.time;
      TermpaarT *fact = Fakt(s.l, s.r, s.time);
      byBirth[s.time] = fact;
      // Captures the output of this one call, because a joined line may only appear when the call
      // returns 1.
      testing::internal::CaptureStdout();
      EXPECT_EQ(NZ_ZielErledigtMitNeuemFaktum(g, fact), s.result);
      const std::string out = testing::internal::GetCapturedStdout();
      EXPECT_EQ(out, s.result ? "joined goal:           1\ngoal joined\n" : "");
      EXPECT_EQ(Aktuell(g), s.current);
    }
    EXPECT_EQ(Zeiten(g), f.times);
    EXPECT_EQ(g->proofTime, f.proofTime);
    // The goal's status is expected to be 1 exactly when a proof time was set.
    EXPECT_EQ(g->status, f.proofTime != 0 ? 1 : 0);
  }
}

// The fact s(c) -> c rewrites nothing, so the call returns 0 and leaves the change flag at 0. The
// explicit test afterwards finds the pair joined and takes the current HK_AbsTime, 11, as the
// proof time.
TEST_F(NormaleZiele, ANewFactThatAppliesNowhereLeavesEvenAnIdenticalPairUntested) {
  // The pair is identical from the start; kinds 1 and 3 test only after a change.
  ZielT *g = Ziel(Z_Schrittweise, "g(a)", "g(a)");
  HK_AbsTime = 11;
  EXPECT_EQ(NZ_ZielErledigtMitNeuemFaktum(g, Fakt("s(c)", "c", 11)), 0);
  EXPECT_EQ(g->status, 0);
  EXPECT_EQ(NZ_Privat(g)->geaendert, 0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(NZ_TesteZielErledigt(g), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "joined goal:           1\ngoal joined\n");
  EXPECT_EQ(g->proofTime, 11);
}

TEST_F(NormaleZiele, JoinedLineByOutputLevel) {
  // At levels 0 and 1 the line shows only the right-aligned goal number. Levels 2 and 3 add the
  // stated sides and the common normal form.
  for (int level : {0, 1, 2, 3}) {
    SCOPED_TRACE(level);
    IO_AusgabeLevelSetzen(level);
    ZielT *g = Ziel(Z_Schrittweise, "k(a,b,c)", "k(c,c,c)", 17);
    TermpaarT *fact = Fakt("a", "c", 11);
    // b -> c is in the tree but is not passed in, so only the normal form can rewrite b. The goal
    // still records just the one time 11.
    Fakt("b", "c", 11);
    HK_AbsTime = 11;
    testing::internal::CaptureStdout();
    EXPECT_EQ(NZ_ZielErledigtMitNeuemFaktum(g, fact), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              level <= 1 ? "joined goal:          17\ngoal joined\n"
                         : "joined goal:          17  k(a,b,c) ?= k(c,c,c) to k(c,c,c)\ngoal joined\n");
    // One rewrite by the new fact, the rest by the normal form: one time.
    EXPECT_EQ(Zeiten(g), (std::vector<int64_t>{11}));
    // Empties the rule tree so that the next level starts without a -> c and b -> c.
    BO_BaumInitialisieren(&RE_Regelbaum);
  }
}

// The times array starts with 32 entries and grows by 32: a and b swap back and
// forth, each fact living for one step.
TEST_F(NormaleZiele, TimesArrayGrowsByThirtyTwo) {
  ZielT *g = Ziel(Z_Schrittweise, "g(a)", "c");
  // Turns on the allocation log for the child, so that each growth of the times array shows up in
  // its output.
  PA_Paras.allocLog = 1;
  const KindErgebnis r = ImKindprozess([&] {
    TermpaarT *previous = nullptr;
    for (int i = 1; i <= 65; i++) {
      HK_AbsTime = static_cast<uint64_t>(10 + i);
      if (previous != nullptr) previous->todesTag = 10 + i;
      // Odd steps add a -> b and even steps add b -> a, and each new fact kills the one before it.
      // The pair therefore changes at every step from 11 to 75: that is 65 times, for which 32
      // entries grow to 64 and then to 96.
      previous = i % 2 ? Fakt("a", "b", 10 + i) : Fakt("b", "a", 10 + i);
      // Any join would break the count, so it is printed into the output as a visible failure.
      if (NZ_ZielErledigtMitNeuemFaktum(g, previous) != 0) std::printf("joined?\n");
    }
    // Logging stops before the marker, so that the text after the marker is only the summary line.
    PA_Paras.allocLog = 0;
    Marke();
    const std::vector<int64_t> times = Zeiten(g);
    bool ascending = true;
    // The times must run 11, 12, … one per step, with none skipped or repeated.
    for (size_t i = 0; i < times.size(); i++) ascending &= times[i] == static_cast<int64_t>(11 + i);
    std::printf("%d %d %d %s", NZ_Privat(g)->anzahl, NZ_Privat(g)->kapazitaet, ascending ? 1 : 0,
                Aktuell(g).c_str());
  });
  // The child inherited the flag, but the parent's copy was set too and is cleared here as well.
  PA_Paras.allocLog = 0;
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(NachMarke(r.out), "65 96 1 g(b) ?= c");
  size_t grown = 0;
  // Counts the growth messages of the allocation log: from 32 to 64 and from 64 to 96 gives two.
  for (size_t at = 0; (at = r.out.find("(times-array for goals)", at)) != std::string::npos; at++) grown++;
  EXPECT_EQ(grown, 2u) << r.out;
}

// With a -> b at time 3 and b -> c at time 4 alive, the final pass normalises each goal against
// all facts. It prints only "goal joined" and sets the status on a join. It leaves the proof time
// at 0 and the times empty. g(a) ?= s(c) ends as g(c) ?= s(c) and stays open.
TEST_F(NormaleZiele, FinalPassNormalisesWithAllFactsAndWritesNoJoinedLine) {
  const struct {
    ZielArtT kind;
    const char *l, *r;
    int result;
    const char *current;
    const char *out;
  } rows[] = {
      {Z_Schrittweise, "g(a)", "g(c)", 1, "g(c) ?= g(c)", "goal joined\n"},
      {Z_Renormiert, "g(a)", "g(c)", 1, "g(c) ?= g(c)", "goal joined\n"},
      {Z_Schrittweise, "g(a)", "s(c)", 0, "g(c) ?= s(c)", ""},
      {Z_Schrittweise, "g(c)", "s(c)", 0, "g(c) ?= s(c)", ""},  // no change: 0 at once
  };
  Fakt("a", "b", 3);
  Fakt("b", "c", 4);
  HK_AbsTime = 20;
  for (const auto &row : rows) {
    SCOPED_TRACE(std::string(row.l) + " ?= " + row.r);
    ZielT *g = Ziel(row.kind, row.l, row.r);
    testing::internal::CaptureStdout();
    EXPECT_EQ(NZ_ZielFinalerDurchlauf(g), row.result);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), row.out);
    EXPECT_EQ(Aktuell(g), row.current);
    EXPECT_EQ(g->status, row.result);
    EXPECT_EQ(g->proofTime, 0);
    EXPECT_TRUE(Zeiten(g).empty());
  }
}

// Kind 4 after a change starts again from the stated sides in the final pass too.
TEST_F(NormaleZiele, FinalPassOfKindFourStartsFromTheStatedSides) {
  // First a -> c turns the pair into g(c) ?= g(b). Then that fact dies at 12 and a -> b is born,
  // so the final pass goes back to g(a) and reaches g(b) ?= g(b).
  ZielT *g = Ziel(Z_Renormiert, "g(a)", "g(b)");
  TermpaarT *ab = Fakt("a", "c", 11);
  HK_AbsTime = 11;
  EXPECT_EQ(NZ_ZielErledigtMitNeuemFaktum(g, ab), 0);
  EXPECT_EQ(Aktuell(g), "g(c) ?= g(b)");
  ab->todesTag = 12;
  Fakt("a", "b", 12);
  HK_AbsTime = 12;
  testing::internal::CaptureStdout();
  EXPECT_EQ(NZ_ZielFinalerDurchlauf(g), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "goal joined\n");
  EXPECT_EQ(Aktuell(g), "g(b) ?= g(b)");
}

// After the final passes with a -> b, modes 0 and 1 print the current pair, mode 2 the stated
// sides as a tab-indented equation and mode 3 the current equation without a newline. Modes 4 and
// -1 print nothing.
TEST_F(NormaleZiele, PrinterModes) {
  ZielT *g1 = Ziel(Z_Schrittweise, "g(a)", "b", 1);
  ZielT *g4 = Ziel(Z_Renormiert, "s(a)", "c", 2);
  Fakt("a", "b", 3);
  NZ_ZielFinalerDurchlauf(g1);
  NZ_ZielFinalerDurchlauf(g4);
  const struct {
    ZielT *goal;
    int mode;
    const char *out;
  } rows[] = {
      {g1, 0, " current  g(b) ?= b\n"}, {g1, 1, " current  g(b) ?= b\n"},
      {g1, 2, "\tg(a) = b\n"},          {g1, 3, "g(b) = b"},
      {g1, 4, ""},                      {g4, 1, " current  s(b) ?= c\n"},
      {g4, 2, "\ts(a) = c\n"},          {g4, 3, "s(b) = c"},
      {g4, -1, ""},
  };
  for (const auto &row : rows) {
    testing::internal::CaptureStdout();
    NZ_AusgabeZiel(row.goal, row.mode);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), row.out) << row.goal->number << " " << row.mode;
  }
}

// ---- existential goals: the current pair true ?= false ----

struct ExistenzZiele : NormaleZiele {
  // Needs a conclusion with a variable so that the symbols true, false and eq exist for the
  // existential goals below.
  void SetUp() override { Aufbauen("  f(x, a) = g(x)\n"); }
};

// Every mode that shows the current pair adds the narrowing line, which names the stated sides.
// Mode 2 shows only the stated equation and mode 5 shows nothing.
TEST_F(ExistenzZiele, PrinterModesShowTheNarrowingLine) {
  ZielT *g = Ziel(Z_Existenzziel, "f(x1,a)", "g(x1)", 1);
  const char *narrowing = "        using narrowing to prove f(x1,a) ?= g(x1)\n";
  const struct {
    int mode;
    std::string out;
  } rows[] = {
      {0, std::string("true ?= false\n") + narrowing},
      {1, std::string("true ?= false\n") + narrowing},
      {2, "\tf(x1,a) = g(x1)\n"},
      {3, std::string("true ?= false, current true ?= false\n") + narrowing},
      {5, ""},
  };
  for (const auto &row : rows) {
    testing::internal::CaptureStdout();
    NZ_AusgabeZiel(g, row.mode);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), row.out) << row.mode;
  }
}

// eq(x1,x1) -> true leaves true ?= false unchanged, so no time is recorded. true -> false then
// rewrites the left side to false, which joins the goal at 12.
TEST_F(ExistenzZiele, JoinedWhenTrueBecomesFalse) {
  ZielT *g = Ziel(Z_Existenzziel, "f(x1,a)", "g(x1)", 1);
  IO_AusgabeLevelSetzen(2);
  HK_AbsTime = 11;
  EXPECT_EQ(NZ_ZielErledigtMitNeuemFaktum(g, Fakt("eq(x1,x1)", "true", 11)), 0);
  EXPECT_EQ(Zeiten(g), (std::vector<int64_t>{}));
  HK_AbsTime = 12;
  testing::internal::CaptureStdout();
  EXPECT_EQ(NZ_ZielErledigtMitNeuemFaktum(g, Fakt("true", "false", 12)), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "joined goal:           1  f(x1,a) ?= g(x1) to false\ngoal joined\n");
  EXPECT_EQ(Aktuell(g), "false ?= false");
  EXPECT_EQ(Zeiten(g), (std::vector<int64_t>{12}));
  EXPECT_EQ(g->proofTime, 12);
}

// ---- observer ----

std::vector<std::string> gesehen;
// The callback records the goal number and the pair, then returns ten times the number. This shows
// that NZ_ZielBeobachtung hands the callback's result back: goal 4 gives 40.
int Sieht(UTermT l, UTermT r, unsigned number) {
  gesehen.push_back(std::to_string(number) + ":" + T(l) + "=" + T(r));
  return static_cast<int>(number) * 10;
}

// The observer sees the starting pair when it is set up. s(c) -> c changes nothing and is not
// seen; a -> b is seen.
TEST_F(NormaleZiele, ObserverSeesEveryChangeOfTheCurrentPair) {
  gesehen.clear();
  ZielT *g = Ziel(Z_Schrittweise, "g(a)", "c", 4);
  g->observer = Sieht;
  NZ_InitZielBeobachtungsProz(g);
  HK_AbsTime = 11;
  NZ_ZielErledigtMitNeuemFaktum(g, Fakt("s(c)", "c", 11));  // no change: not seen
  NZ_ZielErledigtMitNeuemFaktum(g, Fakt("a", "b", 11));
  EXPECT_EQ(gesehen, (std::vector<std::string>{"4:g(a)=c", "4:g(b)=c"}));
  EXPECT_EQ(NZ_ZielBeobachtung(g, Sieht), 40);
}

}  // namespace
