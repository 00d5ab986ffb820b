#include "RUN/Statistiken.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Kindprozess.h"
#include "GOALS/Zielverwaltung.h"
#include "KORBASE/Ausgaben.h"
#include "RUN/Zeitmessung.h"

namespace {

TEST(Statistiken, SummaryLayout) {
  const KindErgebnis r = ImKindprozess([] {
    IO_SpezifikationsnamenSetzen("ein/pfad/zum/GRP001-1.spec");
    Stat.KPsGeneriert = 1234;
    Stat.Selektionen = 56;
    Stat.RegelnErzeugt = 7;
    Stat.GleichungenErzeugt = 8;
    Dauer.Benutzer = {0, 1500};
    Dauer.System = {0, 499};
    Dauer.Wanduhr = {2, 400};
    ST_SuccessStatistik("System completed");
  });
  EXPECT_EQ(r.status, 0);
  const std::string expectedStart =
      "\nProblem         GRP001-1.spec "
      "\nCPs.gen                 1234 "
      "\nCPs.reexp                  0 "
      "\nSelect                    56 "
      "\nR                          7 "
      "\nE                          8 "
      "\nvsize";
  EXPECT_EQ(r.out.substr(0, expectedStart.size()), expectedStart) << r.out;
  EXPECT_NE(r.out.find("\nprocess.time          0.002s "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nwallclock.time        2.000s "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nstatus                     S\n\n\nKorvantheim states: System completed.\n"),
            std::string::npos)
      << r.out;
}

TEST(Statistiken, LettersOfTheReports) {
  struct {
    void (*report)(const char *);
    const char *tail;
  } cases[] = {
      {ST_ErrorStatistik, "status                     E\n\n\n ERROR: m \n"},
      {ST_NoMemory, "status                     M\n\n\n ERROR: m \n"},
      {ST_TimeoutStatistik, "status                     T\n\n\n TIMEOUT: m\n"},
  };
  for (const auto &c : cases) {
    const KindErgebnis r = ImKindprozess([&] { c.report("m"); });
    ASSERT_GE(r.out.size(), std::strlen(c.tail));
    EXPECT_EQ(r.out.substr(r.out.size() - std::strlen(c.tail)), c.tail);
  }
}

TEST(Statistiken, RefutedGoalsGiveLetterR) {
  for (int code : {0, 1, 2, 3, 4, 5}) {
    const KindErgebnis r = ImKindprozess([code] {
      Z_Zielergebnis = code;
      ST_SuccessStatistik(nullptr);
    });
    const char *letter = (code == 1 || code == 2) ? "R\n" : "S\n";
    EXPECT_EQ(r.out.substr(r.out.size() - 2), letter) << code;
    EXPECT_EQ(r.out.find("Korvantheim states"), std::string::npos);
  }
}

TEST(Zeitmessung, StopWithoutStartAddsNothing) {
  const ZeitenT before = Dauer;
  ZM_StoppGesamtZeit();
  EXPECT_EQ(Dauer.Wanduhr.Sekunden, before.Wanduhr.Sekunden);
  EXPECT_EQ(Dauer.Wanduhr.Mikrosekunden, before.Wanduhr.Mikrosekunden);
  ZM_StartGesamtZeit();
  ZM_StoppGesamtZeit();
  ZM_StoppGesamtZeit();  // the second stop finds the clock stopped
  EXPECT_GE(Dauer.Wanduhr.Mikrosekunden, 0);
  EXPECT_LE(Dauer.Wanduhr.Mikrosekunden, 999999);
  EXPECT_LT(Dauer.Wanduhr.Sekunden - before.Wanduhr.Sekunden, 2);
}

}  // namespace
