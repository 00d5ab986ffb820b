/*
 * Checks the statistics printers and the clock totals in Dauer. Most bodies run in a child process
 * through ImKindprozess, so the printed output, the exit status and changes to globals such as
 * Stat and Dauer stay out of the test process. A summary starts with "\nProblem", lists counters,
 * memory and times rounded to milliseconds, and closes with a status letter and an optional
 * "Korvantheim states" line. Schreibvorgaenge makes standard output a SOCK_SEQPACKET socket, so
 * each write(2) arrives as one message and a test can count the writes.
 */
#include "RUN/Statistiken.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "Kindprozess.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "GOALS/Zielverwaltung.h"
#include "INF/RegelOperationen.h"
#include "KORBASE/Ausgaben.h"
#include "RUN/Signale.h"
#include "KORTREE/DSBaumOperationen.h"
#include "RUN/Zeitmessung.h"

namespace {

TEST(Statistiken, SummaryLayout) {
  const KindErgebnis r = ImKindprozess([] {
    // Only the part after the last slash appears in the Problem line.
    IO_SpezifikationsnamenSetzen("ein/pfad/zum/GRP001-1.spec");
    Stat.KPsGeneriert = 1234;
    Stat.Selektionen = 56;
    Stat.RegelnErzeugt = 7;
    Stat.GleichungenErzeugt = 8;
    // User 1500 µs plus system 499 µs gives 1999 µs, printed as 0.002s; a wall time of 2 s 400 µs
    // prints as 2.000s.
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

// Each report ends with its own letter and message form: E and M put a blank after the message, T
// does not.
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

// What each write(2) to standard output carried, one message per write: standard output
// is a datagram socket here. The child's exit status goes to *status; a child that has
// not ended within the standard deadline is killed and fails the test.
std::vector<std::string> Schreibvorgaenge(void (*body)(), int *status) {
  *status = -1;
  int paar[2];
  // A failure yields a single message, so the caller's one-write check fails and shows it.
  if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, paar) != 0) return {"socketpair failed"};
  // Room for everything the child writes before it is read.
  const int groesse = 1 << 20;
  // Buffers this large let the child finish its writes even before the parent reads them.
  setsockopt(paar[1], SOL_SOCKET, SO_SNDBUF, &groesse, sizeof groesse);
  setsockopt(paar[0], SOL_SOCKET, SO_RCVBUF, &groesse, sizeof groesse);
  // Flushing here keeps output buffered in the parent from being copied into the child and written
  // twice.
  std::fflush(stdout);
  timespec beginn;
  clock_gettime(CLOCK_MONOTONIC, &beginn);
  const pid_t kind = fork();
  if (kind == 0) {
    setpgid(0, 0);
    // The socket end replaces descriptor 1, so each write the child makes becomes one datagram.
    dup2(paar[1], 1);
    close(paar[0]);
    close(paar[1]);
    body();
    // _exit does not flush stdio buffers, hence the explicit flush before it.
    std::fflush(stdout);
    _exit(0);
  }
  setpgid(kind, kind);  // either side may come first
  close(paar[1]);
  std::vector<std::string> writes;
  std::vector<char> puffer(1 << 16);
  for (;;) {
    pollfd p = {paar[0], POLLIN, 0};
    if (kp_Sekunden(beginn) > kStandardFrist) break;  // the wait below reports it
    // The 100 ms timeout brings the loop back to the deadline check even when nothing arrives.
    if (poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = recv(paar[0], puffer.data(), puffer.size(), 0);
    // recv answers 0 once every holder of the child's end has closed it, which ends the loop; an
    // error ends it too.
    if (n <= 0) break;
    writes.emplace_back(puffer.data(), static_cast<size_t>(n));
  }
  close(paar[0]);
  int wie = 0;
  if (kp_AbwartenHoechstens(kind, beginn, kStandardFrist, "the child", &wie))
    *status = WIFEXITED(wie) ? WEXITSTATUS(wie) : 128 + WTERMSIG(wie);
  return writes;
}

// Both processes of a forked pair may write their summaries at the same moment: each
// summary, with the line that closes it, goes out in one write, after what was printed
// before it. Neither a line-buffered output (a terminal) nor a buffer nearly full with
// earlier output (a pipe) splits it. Memory running out takes the whole way of the
// memory layer, to its exit.
TEST(Statistiken, EachSummaryIsWrittenWhole) {
  // Expected tail of the memory-exhausted summary.
  static const char kKeinSpeicher[] =
      "status                     M\n\n\n ERROR: \nSorry, no more memory!\n\nBye...\n\n \n";
  // More than any address space holds: malloc answers null at once.
  static constexpr uint64_t kZuviel = uint64_t{1} << 62;
  const struct {
    const char *name;
    void (*body)();
    bool vorher;  // the earlier output comes first, in a write of its own
    const char *ende;
    int status;
  } rows[] = {
      {"line-buffered timeout", [] { setvbuf(stdout, nullptr, _IOLBF, 0); ST_TimeoutStatistik("m"); },
       false, "status                     T\n\n\n TIMEOUT: m\n", 0},
      {"line-buffered success",
       [] {
         setvbuf(stdout, nullptr, _IOLBF, 0);
         ST_SuccessStatistik("Goal proved");
       },
       false, "status                     S\n\n\nKorvantheim states: Goal proved.\n", 0},
      {"fully buffered error after earlier output",
       [] {
         setvbuf(stdout, nullptr, _IOFBF, 4096);
         // 4000 bytes fill most of a 4096-byte buffer, so the summary cannot fit behind them.
         std::printf("%s", std::string(4000, 'x').c_str());
         ST_ErrorStatistik("m");
       },
       true, "status                     E\n\n\n ERROR: m \n", 0},
      {"line-buffered memory exhausted",
       [] {
         setvbuf(stdout, nullptr, _IOLBF, 0);
         // Asking our_alloc for 2^62 bytes takes the out-of-memory path, which ends the child with
         // status 11.
         our_alloc(kZuviel);
       },
       false, kKeinSpeicher, 11},
      {"fully buffered memory exhausted after earlier output",
       [] {
         setvbuf(stdout, nullptr, _IOFBF, 4096);
         std::printf("%s", std::string(4000, 'x').c_str());
         our_alloc(kZuviel);
       },
       true, kKeinSpeicher, 11},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    int status;
    std::vector<std::string> writes = Schreibvorgaenge(row.body, &status);
    EXPECT_EQ(status, row.status);
    // The earlier 4000 bytes must arrive as a write of their own, ahead of the summary.
    if (row.vorher && !writes.empty()) {
      EXPECT_TRUE(writes.front() == std::string(4000, 'x'))
          << "the earlier output is not a write of its own: " << writes.front().size() << " bytes";
      writes.erase(writes.begin());
    }
    EXPECT_EQ(writes.size(), 1u) << (writes.empty() ? "" : writes.front());
    if (writes.size() != 1) continue;
    const std::string &summary = writes.front();
    // rfind from position 0 checks that the summary starts with "\nProblem ".
    EXPECT_EQ(summary.rfind("\nProblem ", 0), 0u) << summary;
    EXPECT_TRUE(summary.size() >= std::strlen(row.ende) &&
                summary.substr(summary.size() - std::strlen(row.ende)) == row.ende)
        << summary;
  }
}

// Goal results 1 and 2 give R, and every other result gives S; a null text prints no states line.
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

// Joins seconds and microseconds into one count, so totals compare as single numbers.
int64_t Mikrosekunden(const ZeitpunktT &t) { return t.Sekunden * 1000000 + t.Mikrosekunden; }

int64_t UhrMikrosekunden() {
  struct timeval t;
  gettimeofday(&t, nullptr);
  return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_usec;
}

// The second stop adds nothing: the wall clock grows by no more than the time that
// passed around start and stop.
TEST(Zeitmessung, StopWithoutStartAddsNothing) {
  const ZeitenT before = Dauer;
  // With no start before it, this stop must leave the wall clock unchanged.
  ZM_StoppGesamtZeit();
  EXPECT_EQ(Dauer.Wanduhr.Sekunden, before.Wanduhr.Sekunden);
  EXPECT_EQ(Dauer.Wanduhr.Mikrosekunden, before.Wanduhr.Mikrosekunden);
  const int64_t anfang = UhrMikrosekunden();
  ZM_StartGesamtZeit();
  ZM_StoppGesamtZeit();
  ZM_StoppGesamtZeit();  // the second stop finds the clock stopped
  const int64_t vergangen = UhrMikrosekunden() - anfang;
  // Microseconds stay normalised to 0 to 999999 once the seconds have taken the carry.
  EXPECT_GE(Dauer.Wanduhr.Mikrosekunden, 0);
  EXPECT_LE(Dauer.Wanduhr.Mikrosekunden, 999999);
  EXPECT_GE(Mikrosekunden(Dauer.Wanduhr) - Mikrosekunden(before.Wanduhr), 0);
  EXPECT_LE(Mikrosekunden(Dauer.Wanduhr) - Mikrosekunden(before.Wanduhr), vergangen);
}

// The clock's totals rounded to milliseconds, with the carry into the seconds.
TEST(Statistiken, TimeRounding) {
  struct Fall {
    ZeitpunktT user, system, wall;
    const char *process, *wallclock;
  } cases[] = {
      {{0, 1500}, {0, 499}, {2, 400}, "0.002s", "2.000s"},
      {{0, 499}, {0, 0}, {0, 999500}, "0.000s", "1.000s"},
      {{0, 500}, {0, 0}, {0, 999499}, "0.001s", "0.999s"},
      {{1, 999999}, {2, 999999}, {59, 999999}, "5.000s", "60.000s"},
      {{1234567, 0}, {0, 999999}, {0, 0}, "1234568.000s", "0.000s"},
  };
  for (const Fall &c : cases) {
    const KindErgebnis r = ImKindprozess([&] {
      Dauer.Benutzer = c.user;
      Dauer.System = c.system;
      Dauer.Wanduhr = c.wall;
      ST_Zusammenfassung(ST_S);
    });
    char process[64], wall[64];
    std::snprintf(process, sizeof process, "\nprocess.time    %12s ", c.process);
    std::snprintf(wall, sizeof wall, "\nwallclock.time  %12s ", c.wallclock);
    EXPECT_NE(r.out.find(process), std::string::npos) << c.process << "\n" << r.out;
    EXPECT_NE(r.out.find(wall), std::string::npos) << c.wallclock << "\n" << r.out;
  }
}

TEST(Statistiken, MemoryLines) {
  const KindErgebnis r = ImKindprozess([] { ST_Zusammenfassung(ST_S); });
  // vsize and rss print in megabytes with one decimal, right-aligned.
  EXPECT_TRUE(std::regex_search(r.out, std::regex("\nvsize {6,}[0-9]+\\.[0-9]M \nrss {8,}[0-9]+\\.[0-9]M ")))
      << r.out;
}

// ZM_Laufzeit runs in this process, so Dauer is saved and restored around the cases.
TEST(Statistiken, ProcessTimeInTenths) {
  struct Fall {
    ZeitpunktT user, system;
    uint64_t seconds;
    unsigned tenths;
  } cases[] = {
      {{0, 30000}, {0, 20000}, 0, 1},   {{0, 30000}, {0, 19999}, 0, 0},
      {{1, 950000}, {0, 0}, 2, 0},      {{3, 40000}, {0, 0}, 3, 0},
      {{0, 999999}, {0, 999999}, 2, 0}, {{2, 250000}, {1, 100000}, 3, 4},
  };
  const ZeitenT saved = Dauer;
  for (const Fall &c : cases) {
    Dauer.Benutzer = c.user;
    Dauer.System = c.system;
    // The 99 values show that both outputs get written.
    uint64_t seconds = 99;
    unsigned tenths = 99;
    ZM_Laufzeit(&seconds, &tenths);
    EXPECT_EQ(seconds, c.seconds) << c.user.Mikrosekunden;
    EXPECT_EQ(tenths, c.tenths) << c.user.Mikrosekunden;
  }
  Dauer = saved;
}

TEST(Statistiken, StatesLineWithAnyLetter) {
  struct Fall {
    StatusBuchstabeT letter;
    const char *text, *tail;
  } cases[] = {
      {ST_S, "Failing completion aborted",
       "status                     S\n\n\nKorvantheim states: Failing completion aborted.\n"},
      {ST_R, "System completed", "status                     R\n\n\nKorvantheim states: System completed.\n"},
      {ST_F, nullptr, "status                     F\n"},
      {ST_G, nullptr, "status                     G\n"},
  };
  for (const Fall &c : cases) {
    const KindErgebnis r = ImKindprozess([&] { ST_StatistikMitZustand(c.letter, c.text); });
    ASSERT_GE(r.out.size(), std::strlen(c.tail));
    EXPECT_EQ(r.out.substr(r.out.size() - std::strlen(c.tail)), c.tail);
  }
}

// A failing completion ends with result text but without refuted goals: S.
TEST(Statistiken, FailingCompletionKeepsLetterS) {
  const KindErgebnis r = ImKindprozess([] {
    Z_Zielergebnis = 4;
    ST_SuccessStatistik("Failing completion aborted");
  });
  EXPECT_NE(r.out.find("status                     S\n\n\nKorvantheim states: Failing completion aborted.\n"),
            std::string::npos);
}

// The hooks move the open interval into the totals, clear the requests, print nothing
// and leave the clock running.
TEST(Statistiken, HooksClearTheRequestsAndKeepTheClock) {
  for (void (*hook)(const char *) : {ST_SignalUsrStatistik, ST_ZwischenStatistik}) {
    const KindErgebnis r = ImKindprozess([&] {
      // Until the wall clock has moved on from the last start, so that every stop adds.
      const auto weiter = [] {
        while (UhrMikrosekunden() <= Mikrosekunden(Start.Wanduhr)) {
        }
      };
      // Starting from zero totals lets a positive value of between prove that the hook added its
      // interval.
      Dauer = ZeitenT{};
      ZM_StartGesamtZeit();
      SI_Statistikanforderung1 = 1;
      SI_Statistikanforderung2 = 1;
      weiter();
      hook("###");
      const ZeitenT between = Dauer;
      weiter();
      ZM_StoppGesamtZeit();  // the hook started the clock again: this adds
      const bool grew = Dauer.Wanduhr.Sekunden > between.Wanduhr.Sekunden ||
                        Dauer.Wanduhr.Mikrosekunden > between.Wanduhr.Mikrosekunden;
      // The results go to stderr because stdout must stay empty to show that the hook prints
      // nothing.
      std::fprintf(stderr, "%d %d %d %d", static_cast<int>(SI_Statistikanforderung1),
                   static_cast<int>(SI_Statistikanforderung2),
                   between.Wanduhr.Sekunden > 0 || between.Wanduhr.Mikrosekunden > 0, grew);
    });
    EXPECT_EQ(r.out, "");
    // Both requests cleared, time added by the hook, and the clock still running afterwards.
    EXPECT_EQ(r.err, "0 0 1 1");
  }
}

TEST(Statistiken, NumbersWithPoints) {
  struct Fall {
    uint64_t n;
    const char *text;
  } cases[] = {{0, "0"},          {7, "7"},          {999, "999"},
               {1000, "1.000"},   {12345, "12.345"}, {1234567, "1.234.567"},
               {UINT64_MAX, "18.446.744.073.709.551.615"}};
  for (const Fall &c : cases) {
    const KindErgebnis r = ImKindprozess([&] { std::printf("|%d", ST_ZahlMitPunkten(c.n)); });
    EXPECT_EQ(r.out, std::string(c.text) + "|" + std::to_string(std::strlen(c.text)));
  }
}

TEST(Statistiken, TablePrinters) {
  struct Fall {
    const char *name;
    void (*body)();
    const char *out;
  } cases[] = {
      {"number", [] { ST_ZahlDrucken("Regeln", 1234); }, "         1.234 Regeln\n"},
      {"zero is left out", [] { ST_ZahlDrucken("Regeln", 0); }, ""},
      {"wide number", [] { ST_ZahlDrucken("x", 123456789012345678); }, "123.456.789.012.345.678 x\n"},
      {"indented", [] { ST_ZahlDruckenEingerueckt("x", 5, 3); }, "                5 x\n"},
      {"percentage", [] { ST_ProzentDrucken("Quote", 1, 3); }, "          33,3 Quote\n"},
      {"percentage rounded up", [] { ST_ProzentDrucken("Quote", 2, 3); }, "          66,7 Quote\n"},
      {"whole percentage", [] { ST_ProzentDrucken("alle", 5, 5); }, "         100,0 alle\n"},
      {"no base", [] { ST_ProzentDrucken("Quote", 1, 0); }, ""},
      {"line end", [] { ST_Zeilenende(); }, "\n"},
      // the fill runs up to column 80
      {"heading", [] { ST_DruckeAbschnittsKopf("Titel", '='); },
       "\n===== Titel ====================================================================\n\n"},
      {"table number", [] { ST_TabellenmodusAn(); ST_ZahlDrucken("Regeln", 1234); ST_ZahlDrucken("R", 0); },
       "      1234          0 "},
      {"table indented", [] { ST_TabellenmodusAn(); ST_ZahlDruckenEingerueckt("x", 1234, 4); ST_ZahlDruckenEingerueckt("x", 0, 4); },
       "1.234 &  0 & "},
      {"table percentage", [] { ST_TabellenmodusAn(); ST_ProzentDrucken("Q", 1, 3); ST_ProzentDrucken("Q", 1, 0); },
       "33.3 & \n 0 & "},
      {"table mode hides", [] { ST_TabellenmodusAn(); ST_Zeilenende(); ST_DruckeAbschnittsKopf("T", '-'); },
       ""},
      {"table mode off again", [] { ST_TabellenmodusAn(); ST_TabellenmodusAus(); ST_Zeilenende(); }, "\n"},
  };
  for (const Fall &c : cases) {
    const KindErgebnis r = ImKindprozess(c.body);
    EXPECT_EQ(r.out, c.out) << c.name;
  }
}

TEST(Statistiken, FixedReports) {
  KindErgebnis r = ImKindprozess([] { ST_SpeicherStatistik(); });
  EXPECT_EQ(r.out,
            "\nMemory statistics not compiled into object module.\n"
            "If desired, define constant DM_STATISTIK as 1\n"
            "in header file DomaenenMemorium.\n\n");
  r = ImKindprozess([] { ST_KonfigurationDrucken(); });
  EXPECT_EQ(r.out.find("\n----- Konfiguration ---"), 0u) << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("\nRun executed on .+ \\(.+, .+ .+\\)\n"))) << r.out;
  EXPECT_NE(r.out.find("Ausgaben waehrend des Laufes AUS, Optimized Compilation.\n"), std::string::npos);
  r = ImKindprozess([] { ST_ProzessStatistik(); });
  EXPECT_EQ(r.out.find("\n----- Prozess-Statistik ---"), 0u) << r.out;
  EXPECT_NE(r.out.find(" maximale residente Groesse (KB)\n"), std::string::npos) << r.out;
  r = ImKindprozess([] {
    // The rule tree is set up first because ST_InterneStatistik reports its leaf-depth field, here
    // 50.
    BO_BaumInitialisieren(&RE_Regelbaum);
    ST_InterneStatistik();
  });
  EXPECT_EQ(r.out.find("\n----- Interne Statistik ---"), 0u) << r.out;
  EXPECT_NE(r.out.find("            50 Blaettertiefenfeld des Regelbaums\n"), std::string::npos) << r.out;
}

}  // namespace
