#include "INF/BeweisObjekt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "INF/Matchhilfen.h"
#include "Kindprozess.h"
#include "KORBASE/Ausgaben.h"
#include "NF/NFBildung.h"
#include "RUN/Parameter.h"

namespace {

std::string DateiLesen(const std::string &path) {
  std::string text;
  if (FILE *f = std::fopen(path.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

std::string TempName(const char *tag) {
  return ::testing::TempDir() + "bob_" + tag + "_" + std::to_string(getpid());
}

void ProtokollEinstellen(int pcl, const char *file, int verbose = 0) {
  PA_Paras.doPCL = pcl;
  PA_Paras.pclFileName = file;
  PA_Paras.PCLVerbose = verbose;
}

// ---- where the protocol goes ----

TEST(BeweisObjektAusgabe, RoutingOfTheProtocol) {
  const std::string file = TempName("route");
  const std::string missing = "/nonexistent-dir-of-the-tests/proof.out";
  struct Fall {
    const char *name;
    int pcl;
    const char *output;
    std::string out, err, fileText;
  } cases[] = {
      {"pcl off", 0, nullptr, "", "", ""},
      {"standard output", 1, nullptr, "#START OF PROOF\n#END OF PROOF\n", "", ""},
      {"dash", 1, "-", "#START OF PROOF\n#END OF PROOF\n", "", ""},
      {"file", 1, file.c_str(), "", "", "#START OF PROOF\n#END OF PROOF\n"},
      {"unwritable", 1, missing.c_str(), "#START OF PROOF\n#END OF PROOF\n",
       "\n >>> unable to open file " + missing + ", PCL redirected to <stdout> <<<\n", ""},
  };
  for (const Fall &c : cases) {
    std::remove(file.c_str());
    const KindErgebnis r = ImKindprozess([&] {
      ProtokollEinstellen(c.pcl, c.output);
      BOB_InitAposteriori();
      BOB_SetPrintMode();
      BOB_Beenden();
      BOB_Beenden();  // the second end finds the stream gone
    });
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
    EXPECT_EQ(DateiLesen(file), c.fileText) << c.name;
  }
  std::remove(file.c_str());
}

// Every proved goal opens its own proof; the end line comes once.
TEST(BeweisObjektAusgabe, OneStartLinePerProofOneEndLine) {
  const KindErgebnis r = ImKindprozess([] {
    ProtokollEinstellen(1, nullptr);
    BOB_InitAposteriori();
    BOB_SetScanMode();
    BOB_SetPrintMode();
    BOB_SetScanMode();
    BOB_SetPrintMode();
    BOB_Beenden();
  });
  EXPECT_EQ(r.out, "#START OF PROOF\n#START OF PROOF\n#END OF PROOF\n");
}

// A second strategy run opens the file again: the stream of the first run is closed
// before, so none of its buffered records can land in the new file later.
TEST(BeweisObjektAusgabe, ASecondRunReopensTheFileCleanly) {
  const std::string file = TempName("reopen");
  const KindErgebnis r = ImKindprozess([&] {
    BaumUmgebung();
    IO_SpezifikationsnamenSetzen("erster/lauf.spec");
    ProtokollEinstellen(1, file.c_str());
    BOB_InitAposteriori();
    BOB_SetPrintMode();
    TermzelleT *a = Term("a"), *b = Term("b");
    BOB_UrspruenglichesZiel(a, b, 1);
    BOB_InitAposteriori();
    BOB_SetPrintMode();
    BOB_Beenden();
    std::fflush(nullptr);  // a stream left open would write now
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(DateiLesen(file), "#START OF PROOF\n#END OF PROOF\n");
  std::remove(file.c_str());
}

// "-pclVerbose" with "-pcl off": no protocol is open, so nothing may be written.
TEST(BeweisObjektAusgabe, VerboseWithoutProtocolWritesNothing) {
  const KindErgebnis r = ImKindprozess([] {
    ProtokollEinstellen(0, nullptr, 1);
    BOB_InitAposteriori();
    TermpaarT fact{};
    fact.IstPrimaer = 1;
    fact.geburtsTag = 1;
    fact.Herkunft[0] = 0;
    fact.Herkunft[1] = 0;
    fact.Herkunft[2] = 0;
    fact.Herkunft[3] = 1;
    BOB_BeweisFuerAktivum(&fact);
    BOB_Beenden();
    std::printf("printed=%d needed=%d", fact.BeweisGedruckt, fact.BeweisNoetig);
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "printed=0 needed=0");
  EXPECT_EQ(r.err, "");
}

// ---- records ----

struct BeweisObjekt : MatchUmgebung {
  void SetUp() override {
    MatchUmgebung::SetUp();
    IO_SpezifikationsnamenSetzen("probleme/test.spec");
    NF_Normalform = NF_Mixmost;
    PA_Paras.GenR = PA_Paras.GenE = PA_Paras.SelR = PA_Paras.SelE = 1;
    BOB_ReduktionenProtokollieren = 0;
  }
  // Runs the body in a child with the protocol on standard output.
  template <class F>
  KindErgebnis Protokoll(F body) {
    return ImKindprozess([&] {
      ProtokollEinstellen(1, nullptr);
      BOB_InitAposteriori();
      BOB_SetPrintMode();
      body();
      BOB_Beenden();
    });
  }
  // Activa over the given facts, birthdays 1, 2, ... as indexes.
  std::vector<TermpaarT *> aktiva;
  void AktivaSetzen(std::vector<TermpaarT *> facts) {
    aktiva = std::move(facts);
    Activa.xs = aktiva.data();
    Activa.count = aktiva.size();
    Activa.capacity = aktiva.size();
    Activa.firstIndex = 0;
  }
  void TearDown() override {
    Activa = AktivaT{};
    MatchUmgebung::TearDown();
  }
};

const char *kStart = "#START OF PROOF\n";
const char *kEnde = "#END OF PROOF\n";

TEST_F(BeweisObjekt, GoalRecordsAroundRecordedSteps) {
  TermpaarT *r1 = Regel("g(x1)", "s(x1)", 2);
  TermpaarT *r2 = Regel("f(x1,a)", "x1", 3);
  const KindErgebnis r = Protokoll([&] {
    TermzelleT *l = Term("h(g(b),f(c,a))"), *rt = Term("h(s(b),c)");
    BOB_UrspruenglichesZiel(l, rt, 7);
    BOB_PrepareNF(l, rt, 5);
    NF_Normalform(1, 1, l);
    BOB_ClearNF();
    std::printf("clock=%d logging=%d\n", static_cast<int>(HK_AbsTime), BOB_ReduktionenProtokollieren);
    BOB_ZielBewiesen(l, rt);
  });
  const std::string expected = std::string(kStart) +
      "cnf('7.0.0.0',conjecture,\n    ( h(g(b),f(c,a)) = h(s(b),c) ),\n"
      "    file('probleme/test.spec',conjecture_7)).\n"
      "cnf('7.0.0.1',plain,\n    ( h(s(b),f(c,a)) = h(s(b),c) ),\n"
      "    inference(reduction,[status(thm)],['7.0.0.0','0.2.2.0',theory(equality)]),\n"
      "    [pos('L.1','L')]).\n"
      "cnf('7.0.0.2',plain,\n    ( h(s(b),c) = h(s(b),c) ),\n"
      "    inference(reduction,[status(thm)],['7.0.0.1','0.3.2.0',theory(equality)]),\n"
      "    [pos('L.2','L')]).\n"
      "clock=10 logging=0\n"
      "cnf('7.0.0.3',plain,\n    ( $true ),\n"
      "    inference(trivial,[status(thm)],['7.0.0.2',theory(equality)]),\n"
      "    [conjecture_7]).\n" +
      kEnde;
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.status, 0) << r.err;
  (void)r1;
  (void)r2;
}

// The reference names the instance record when the applied direction has one, and the
// side letter tells a mirror; the proof mark goes to the primary record.
TEST_F(BeweisObjekt, ReductionRecordOfEachKindOfAppliedRecord) {
  TermpaarT *rule = Regel("g(x1)", "s(x1)", 4);
  TermpaarT *eq = Gleichung("f(x1,x2)", "h(x1,x1)", 6);
  TermpaarT *mirror = eq->Gegenrichtung;
  struct Fall {
    const char *name;
    TermpaarT *applied;
    TermzelleT *instance;
    int onRight;
    const char *reference, *pos;
  } cases[] = {
      {"rule", rule, nullptr, 0, "0.4.2.0", "[pos('L.1','L')]"},
      {"primary", eq, Term("a"), 0, "0.6.2.1", "[pos('L.1','L')]"},
      {"mirror", mirror, Term("b"), 1, "0.6.2.2", "[pos('R.1','R')]"},
      {"mirror without instance", mirror, nullptr, 1, "0.6.2.0", "[pos('R.1','R')]"},
  };
  for (const Fall &c : cases) {
    const KindErgebnis r = Protokoll([&] {
      c.applied->Instanzterm = c.instance;
      TermzelleT *l = Term("k(a,b,c)"), *rt = Term("g(c)");
      BOB_UrspruenglichesZiel(l, rt, 1);
      BOB_PrepareNF(l, rt, 9);
      TermzelleT *t = c.onRight ? rt : l;
      BOB_NFRedStep(t, t->Nachf, c.applied);
      BOB_ClearNF();
      std::printf("marks %d %d %d\n", rule->BeweisNoetig, eq->BeweisNoetig, mirror->BeweisNoetig);
    });
    EXPECT_NE(r.out.find(std::string("['1.0.0.0','") + c.reference + "',theory(equality)]),\n    " +
                         c.pos + ").\n"),
              std::string::npos)
        << c.name << "\n" << r.out;
    const bool onRule = c.applied == rule;
    EXPECT_NE(r.out.find(onRule ? "marks 1 0 0" : "marks 0 1 0"), std::string::npos)
        << c.name << "\n" << r.out;
    c.applied->Instanzterm = nullptr;
  }
}

TEST_F(BeweisObjekt, RedStepShowsTheGivenSideAndPosition) {
  TermpaarT *rule = Regel("g(x1)", "s(x1)", 3);
  const KindErgebnis r = Protokoll([&] {
    TermzelleT *l = Term("a"), *rt = Term("h(s(b),a)");
    BOB_UrspruenglichesZiel(l, rt, 2);
    BOB_RedStep(rt, l, rule, 1, rt->Nachf, 0);
    BOB_RedStep(l, rt, rule, 0, l, 1);
  });
  EXPECT_NE(r.out.find("cnf('2.0.0.1',plain,\n    ( a = h(s(b),a) ),\n"
                       "    inference(reduction,[status(thm)],['2.0.0.0','0.3.2.0',theory(equality)]),\n"
                       "    [pos('R.1','L')]).\n"
                       "cnf('2.0.0.2',plain,\n    ( a = h(s(b),a) ),\n"
                       "    inference(reduction,[status(thm)],['2.0.0.1','0.3.2.0',theory(equality)]),\n"
                       "    [pos('L','R')]).\n"),
            std::string::npos)
      << r.out;
}

// In scan mode the same replay writes nothing but still counts steps and marks facts.
TEST_F(BeweisObjekt, ScanModeWritesNothingButMarks) {
  TermpaarT *rule = Regel("g(x1)", "s(x1)", 3);
  const KindErgebnis r = ImKindprozess([&] {
    ProtokollEinstellen(1, nullptr);
    BOB_InitAposteriori();
    BOB_SetScanMode();
    TermzelleT *l = Term("g(a)"), *rt = Term("s(a)");
    const uint64_t times[] = {5};
    BOB_BeweisFuerNormalesZiel(l, rt, 1, 1, times);
    std::printf("needed=%d\n", rule->BeweisNoetig);
  });
  EXPECT_EQ(r.out, "needed=1\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

// A goal is rewritten at clock t before the interreduction at t: a fact killed at t
// still joined it. The replay must see that fact, and must leave it dead afterwards.
TEST_F(BeweisObjekt, GoalReplaySeesFactsKilledAtItsTime) {
  TermpaarT *old = Regel("g(x1)", "s(x1)", 1);
  TermpaarT *killer = Regel("g(a)", "s(a)", 5);
  TermpaarT *eq = Gleichung("h(x1,x2)", "h(x2,x1)", 2);
  old->todesTag = 5;  // a victim of the interreduction at 5
  AktivaSetzen({old, eq, nullptr, nullptr, killer});
  const KindErgebnis r = Protokoll([&] {
    TermzelleT *l = Term("g(b)"), *rt = Term("s(b)");
    const uint64_t times[] = {5};
    BOB_BeweisFuerNormalesZiel(l, rt, 3, 1, times);
    std::printf("death=%ld needed=%d mirror death=%ld\n", static_cast<long>(old->todesTag),
                old->BeweisNoetig, static_cast<long>(eq->Gegenrichtung->todesTag));
  });
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  const std::string expected = std::string(kStart) +
      "cnf('3.0.0.0',conjecture,\n    ( g(b) = s(b) ),\n"
      "    file('probleme/test.spec',conjecture_3)).\n"
      "cnf('3.0.0.1',plain,\n    ( s(b) = s(b) ),\n"
      "    inference(reduction,[status(thm)],['3.0.0.0','0.1.2.0',theory(equality)]),\n"
      "    [pos('L','L')]).\n"
      "cnf('3.0.0.2',plain,\n    ( $true ),\n"
      "    inference(trivial,[status(thm)],['3.0.0.1',theory(equality)]),\n"
      "    [conjecture_3]).\n"
      "death=5 needed=1 mirror death=-1\n" +
      kEnde;
  EXPECT_EQ(r.out, expected);
}

// Facts killed before the goal's time stay invisible; several times are replayed in
// turn, each with the facts killed at that very time revived.
TEST_F(BeweisObjekt, GoalReplayOverSeveralTimes) {
  TermpaarT *early = Regel("g(x1)", "c", 1);
  early->todesTag = 3;  // dead before time 4: must not rewrite there
  TermpaarT *p1 = Regel("g(a)", "s(a)", 4);
  TermpaarT *p2 = Regel("s(x1)", "b", 5);
  p2->todesTag = 6;
  AktivaSetzen({early, nullptr, nullptr, p1, p2});
  const KindErgebnis r = Protokoll([&] {
    TermzelleT *l = Term("g(a)"), *rt = Term("b");
    const uint64_t times[] = {4, 6};
    BOB_BeweisFuerNormalesZiel(l, rt, 1, 2, times);
    std::printf("deaths %ld %ld\n", static_cast<long>(early->todesTag),
                static_cast<long>(p2->todesTag));
  });
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("( s(a) = b ),\n    inference(reduction,[status(thm)],['1.0.0.0','0.4.2.0'"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("( b = b ),\n    inference(reduction,[status(thm)],['1.0.0.1','0.5.2.0'"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("inference(trivial,[status(thm)],['1.0.0.2',"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("0.1.2.0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("deaths 3 6\n"), std::string::npos) << r.out;
}

// A replay that does not join the sides has no proof: an error, never "$true".
TEST_F(BeweisObjekt, GoalReplayThatDoesNotJoinIsAnError) {
  Regel("g(x1)", "s(x1)", 2);
  const KindErgebnis r = Protokoll([&] {
    TermzelleT *l = Term("g(a)"), *rt = Term("b");
    const uint64_t times[] = {5};
    BOB_BeweisFuerNormalesZiel(l, rt, 4, 1, times);
  });
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.out.find("$true"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("BOB: cannot reconstruct goal proof"), std::string::npos) << r.out;
}

// A goal joined at its intake has no steps: the closing record follows the goal.
TEST_F(BeweisObjekt, GoalJoinedWithoutSteps) {
  const KindErgebnis r = Protokoll([&] {
    TermzelleT *l = Term("f(a,b)"), *rt = Term("f(a,b)");
    BOB_BeweisFuerNormalesZiel(l, rt, 2, 0, nullptr);
  });
  EXPECT_NE(r.out.find("    file('probleme/test.spec',conjecture_2)).\n"
                       "cnf('2.0.0.1',plain,\n    ( $true ),\n"
                       "    inference(trivial,[status(thm)],['2.0.0.0',theory(equality)]),\n"
                       "    [conjecture_2]).\n"),
            std::string::npos)
      << r.out;
}

// A lemma writes no record; only print mode marks it printed.
TEST_F(BeweisObjekt, LemmaWritesNoRecord) {
  for (int print : {0, 1}) {
    const KindErgebnis r = ImKindprozess([&] {
      ProtokollEinstellen(1, nullptr);
      BOB_InitAposteriori();
      TermpaarT *lemma = Regel("g(x1)", "s(x1)", 8);
      lemma->Herkunft[0] = 0;
      lemma->Herkunft[1] = 0;
      lemma->Herkunft[2] = 1;
      lemma->Herkunft[3] = 0;
      if (print) BOB_SetPrintMode();
      const int mode = BOB_BeweisFuerFaktum(lemma);
      std::printf("mode=%d printed=%d\n", mode, lemma->BeweisGedruckt);
    });
    EXPECT_EQ(r.out, print ? "#START OF PROOF\nmode=1 printed=1\n" : "mode=0 printed=0\n");
  }
}

}  // namespace
