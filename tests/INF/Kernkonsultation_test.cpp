/*
 * Checks how the option "-kern" changes a strategy run, each case inside a child process started
 * by ImKindprozess, so that the run's global state and any exit that ends the run stay out of the
 * test process. Hochfahren drives the start-up of one run on a specification that Spez writes into
 * a SpecDatei, and NaechsterLauf moves on to the following run. Both build an argument vector from
 * the options. The children print the KO_ state and the first goal on lines with markers, and the
 * tests compare those lines or search the output for them.
 */
#include "INF/Kernkonsultation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ANA/PhilMarlow.h"
#include "GOALS/Zielverwaltung.h"
#include "INF/ACErkennung.h"
#include "INF/Hauptkomponente.h"
#include "INF/RegelOperationen.h"
#include "INF/KPVerwaltung.h"
#include "INF/Matchhilfen.h"
#include "Kindprozess.h"
#include "ORD/Ordnungen.h"
#include "RUN/KorvantheimII.h"
#include "RUN/Optionen.h"
#include "RUN/Parameter.h"
#include "RUN/SpecHilfen.h"
#include "RUN/Statistiken.h"

namespace {

// The start-up of one strategy run, up to the engine's hand-over of equations and
// goals; in the calling process (a child). The file is the parent's: a child ends
// without running destructors, so a file it made would be left behind.
void Hochfahren(const SpecDatei &datei, std::vector<const char *> args) {
  // The program name becomes the first argument and the specification's path the last, so the
  // parsers see the options in between.
  args.insert(args.begin(), "korv");
  args.push_back(datei.pfad());
  const int argc = static_cast<int>(args.size());
  // The vector comes from our_alloc; const_cast is needed only because the parsers take char **
  // and keep the callers' strings.
  char **vector = static_cast<char **>(our_alloc(argc * sizeof(char *)));
  for (int i = 0; i < argc; i++) vector[i] = const_cast<char *>(args[i]);
  KV_AnlaufNr = 1;
  // The order follows the engine's own start-up: the specification is recognised and parsed
  // between the early parameter handling and the analysis, and the goals exist only after
  // HK_GleichungenUndZieleHolen.
  AllesAprioriInitialisieren();
  PA_Vorbehandeln(argc, vector);
  const char *name = FM_SpezifikationErkannt(argc, vector);
  // A failed ASSERT returns from Hochfahren alone, so the calling lambda still runs on.
  ASSERT_NE(name, nullptr);
  IO_SpezifikationsnamenSetzen(name);
  parse_spec(name);
  PA_InitAposterioriEarly();
  PM_SpezifikationAnalysieren();
  PA_AufrufParameterEinstellen(argc, vector, get_mode());
  PA_InitAposteriori();
  HK_GleichungenUndZieleHolen();
}

// The next strategy run after one whose turn is over, as the strategy loop does it.
void NaechsterLauf(std::vector<const char *> args) {
  // The clock of the ending run is handed on before the cleanups empty the stores.
  RE_setActivaOffset(HK_AbsTime);
  KPV_SOFTCLEANUP();
  MM_SoftCleanup();
  SV_AlleManagerLeeren();
  KV_AnlaufNr += 1;
  AllesAprioriInitialisieren();
  // No specification path here: only the call parameters are set again, and the parsed
  // specification stays.
  args.insert(args.begin(), "korv");
  const int argc = static_cast<int>(args.size());
  char **vector = static_cast<char **>(our_alloc(argc * sizeof(char *)));
  for (int i = 0; i < argc; i++) vector[i] = const_cast<char *>(args[i]);
  PA_AufrufParameterEinstellen(argc, vector, get_mode());
  PA_InitAposteriori();
  HK_GleichungenUndZieleHolen();
}

// extraSignature is inserted after f's declaration and the conclusions after CONCLUSION; the two
// equations and the KBO ordering are the same for every test.
std::string Spez(const char *conclusions, const char *extraSignature = "") {
  return std::string(
             "NAME fix\nMODE PROOF\nSORTS ANY\nSIGNATURE\n  apply : ANY ANY -> ANY\n"
             "  b : -> ANY\n  w : -> ANY\n  f : ANY -> ANY\n") +
         extraSignature +
         "ORDERING\n  KBO\n  apply = 1, b = 1, w = 1, f = 1\n  apply > f > b > w\n"
         "VARIABLES\n  X, Y, Z : ANY\nEQUATIONS\n"
         "  apply(apply(apply(b,X),Y),Z) = apply(X,apply(Y,Z))\n"
         "  apply(apply(w,X),Y) = apply(apply(X,Y),Y)\nCONCLUSION\n" +
         conclusions;
}

std::string ErstesZiel() {
  return T(PM_Links(PM_Ziele)) + " = " + T(PM_Rechts(PM_Ziele));
}

// The conclusion's variable Y prints as x1 once parsed.
const char kMuster[] = "  apply(Y,f(Y)) = apply(f(Y),apply(Y,f(Y)))\n";

TEST(Kernkonsultation, WithoutTheOptionNothingHappens) {
  const SpecDatei datei(Spez(kMuster));
  KindErgebnis r = ImKindprozess([&] {
    Hochfahren(datei, {"-auto", "off"});
    KO_Konsultieren();
    // The expectation below takes the text from the last "due=", so earlier output from the run
    // does not matter.
    std::printf("due=%d stage=%d multi=%d s=%d goal=%s ord=%d\n", KO_KonsultationErforderlich,
                KO_Stufe, KO_Mehrstufig, Skolemfunktion, ErstesZiel().c_str(),
                PA_Paras.Ordering);
  });
  // Without "-kern" nothing is due, the stage stays 0, no symbol is chosen (-1) and the goal is
  // the one parsed.
  EXPECT_EQ(r.out.substr(r.out.rfind("due=")),
            "due=0 stage=0 multi=0 s=-1 goal=apply(x1,f(x1)) = apply(f(x1),apply(x1,f(x1))) ord=0\n")
      << r.err;
}

// The Skolem pattern in either orientation, and near misses.
TEST(Kernkonsultation, SkolemPatternOfTheHypothesis) {
  const struct {
    const char *what;
    std::string spec;
    int multi;
  } rows[] = {
      {"as stated", Spez(kMuster), 1},
      {"sides exchanged", Spez("  apply(f(Y),apply(Y,f(Y))) = apply(Y,f(Y))\n"), 1},
      {"another variable order", Spez("  apply(Y,f(Y)) = apply(f(Y),apply(f(Y),Y))\n"), 0},
      {"f in the equations",
       Spez(kMuster).replace(Spez(kMuster).find("CONCLUSION"), 0, "  apply(f(X),b) = b\n"), 0},
      {"a binary Skolem symbol", Spez("  apply(Y,g(Y,Y)) = apply(g(Y,Y),apply(Y,g(Y,Y)))\n",
                                      "  g : ANY ANY -> ANY\n"),
       0},
  };
  for (const auto &row : rows) {
    const SpecDatei datei(row.spec);
    KindErgebnis r = ImKindprozess([&] {
      Hochfahren(datei, {"-auto", "off", "-kern"});
      std::printf("multi=%d s=%s stage=%d goal=%s\n", KO_Mehrstufig,
                  Skolemfunktion < 0 ? "-" : SO_SymbolInfo[Skolemfunktion].Name, KO_Stufe,
                  ErstesZiel().c_str());
    });
    ASSERT_EQ(r.status, 0) << row.what << r.out << r.err;
    const std::string line = r.out.substr(r.out.rfind("multi="));
    // When the pattern is recognised, f is the chosen symbol and the goal is replaced. Otherwise
    // only the first 22 characters are compared, which leaves the goal's text open; the stage is 1
    // in both cases.
    if (row.multi)
      EXPECT_EQ(line, "multi=1 s=f stage=1 goal=x1 = apply(const1,x1)\n") << row.what;
    else
      EXPECT_EQ(line.substr(0, 22), "multi=0 s=- stage=1 go") << row.what << line;
  }
}

TEST(Kernkonsultation, ExactlyOneHypothesis) {
  for (const char *goals : {"", "  apply(b,w) = w\n  apply(w,b) = b\n"}) {
    std::string text = Spez(goals);
    // With no conclusion, the 5 letters of "PROOF" become "COMPLETION".
    if (goals[0] == '\0') text.replace(text.find("PROOF"), 5, "COMPLETION");
    const SpecDatei datei(text);
    KindErgebnis r = ImKindprozess([&] { Hochfahren(datei, {"-auto", "off", "-kern"}); });
    EXPECT_EQ(r.status, 4) << goals;
    EXPECT_NE(r.out.find("Option -kern requires exactly one hypothesis."), std::string::npos)
        << r.out;
  }
}

// A run whose turn ends before stage 4 leaves the replacement in place; the next run
// must start from the user's goal, with or without "-kern", and stage 4 must bring
// back the user's goal, not the replacement.
TEST(Kernkonsultation, TheUsersGoalSurvivesARunThatEndsEarly) {
  const SpecDatei datei(Spez(kMuster));
  KindErgebnis r = ImKindprozess([&] {
    Hochfahren(datei, {"-auto", "off", "-kern"});
    std::printf("run1 %s\n", ErstesZiel().c_str());
    // Each run after the first must start again from the user's goal: without "-kern" it stays,
    // and with "-kern" it is replaced anew.
    NaechsterLauf({"-auto", "off"});
    std::printf("plain %s\n", ErstesZiel().c_str());
    NaechsterLauf({"-auto", "off", "-kern"});
    std::printf("run3 %s\n", ErstesZiel().c_str());
    NaechsterLauf({"-auto", "off", "-kern", "-pq", "deque"});
    // Straight to stage 4: a kernel and a fixpoint combinator as stages 2 and 3 found them.
    ko_mnf_pq_art = 1;
    PA_Paras.PQ_Art = 2;
    PA_Paras.GolemAn = 1;
    KO_Stufe = 3;
    KO_KonsultationErforderlich = 1;
    KO_Konsultieren();
    std::printf("stage4 %s ord=%d pq=%d golem=%d proved=%lld\n", ErstesZiel().c_str(),
                PA_Paras.Ordering, PA_Paras.PQ_Art, PA_Paras.GolemAn,
                static_cast<long long>(Stat.BewieseneZiele));
    for (ZielT *g = Z_ErstesOffenesZiel(); g != nullptr; g = g->next)
      std::printf("goal %u kind %d: %s = %s\n", g->number, static_cast<int>(g->kind),
                  T(g->lhs).c_str(), T(g->rhs).c_str());
  });
  EXPECT_EQ(r.status, 0) << r.err;
  const char *expected[] = {
      "run1 x1 = apply(const1,x1)\n",
      "plain apply(x1,f(x1)) = apply(f(x1),apply(x1,f(x1)))\n",
      "run3 x1 = apply(const1,x1)\n",
      "stage4 apply(x1,f(x1)) = apply(f(x1),apply(x1,f(x1))) ord=4 pq=1 golem=0 proved=-1\n",
      "goal 4 kind 3: apply(x1,f(x1)) = apply(f(x1),apply(x1,f(x1)))\n",
  };
  // Each expected line only has to appear somewhere in the output; their order is not checked.
  for (const char *line : expected) EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
}

}  // namespace
