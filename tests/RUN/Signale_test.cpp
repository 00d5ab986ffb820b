// Signals, timers and limits, each observed from outside in a forked child: the
// handlers end the process, and the limits belong to the process that set them.
#include "RUN/Signale.h"

#include "BASIC/Aufwaertsrufe.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <time.h>

#include <csignal>
#include <cstring>
#include <string>

#include "../Kindprozess.h"
#include "RUN/Kommunikation.h"
#include "RUN/KorvantheimII.h"
#include "RUN/Parameter.h"

namespace {

void Limits(int tl, int rtl, int ml) {
  PA_Paras.Zeitlimit = tl;
  PA_Paras.RealZeitlimit = rtl;
  PA_Paras.Memlimit = ml;
  KV_LaufBeendet = 0;
}

double Sekunden(const timespec &a, const timespec &b) {
  return static_cast<double>(b.tv_sec - a.tv_sec) + (b.tv_nsec - a.tv_nsec) / 1e9;
}

// Spins until the run notices a recorded signal, as the completion loop does at every
// selection; gives up after `seconds` of real time.
void RechnenMitAbfrage(double seconds) {
  timespec start, now;
  clock_gettime(CLOCK_MONOTONIC, &start);
  volatile unsigned long sink = 0;
  do {
    for (int i = 0; i < 100000; i++) sink = sink + i;
    SI_AnstehendeSignaleBehandeln();
    clock_gettime(CLOCK_MONOTONIC, &now);
  } while (Sekunden(start, now) < seconds);
}

// Computes without a poll until `seconds` have passed on `uhr`.
void RechnenBis(clockid_t uhr, double seconds) {
  timespec start, now;
  clock_gettime(uhr, &start);
  volatile unsigned long sink = 0;
  do {
    for (int i = 0; i < 100000; i++) sink = sink + i;
    clock_gettime(uhr, &now);
  } while (Sekunden(start, now) < seconds);
}

void RechnenOhneAbfrage(double seconds) { RechnenBis(CLOCK_MONOTONIC, seconds); }

TEST(Signale, LimitsAreSetAsAskedWithTheHardCpuLimitAboveTheSoftOne) {
  const struct {
    int tl, rtl, ml;
    rlim_t cpu;  // soft limit; RLIM_INFINITY: untouched
    rlim_t bytes;
  } rows[] = {
      {10, 30, 0, 90, RLIM_INFINITY},
      {7, 0, 0, 21, RLIM_INFINITY},
      {0, 0, 100, RLIM_INFINITY, rlim_t{100} * 1048576},
      // 2048 megabytes and more need a 64-bit byte count.
      {0, 0, 4096, RLIM_INFINITY, rlim_t{4096} * 1048576},
  };
  for (const auto &row : rows) {
    const KindErgebnis r = ImKindprozess([&] {
      Limits(row.tl, row.rtl, row.ml);
      struct rlimit before;
      getrlimit(RLIMIT_CPU, &before);
      SI_SignalsSetzen();
      struct rlimit cpu, data, as, core;
      getrlimit(RLIMIT_CPU, &cpu);
      getrlimit(RLIMIT_DATA, &data);
      getrlimit(RLIMIT_AS, &as);
      getrlimit(RLIMIT_CORE, &core);
      SI_SignalsDeaktivieren();
      bool ok = true;
      if (row.cpu == RLIM_INFINITY)
        ok = ok && cpu.rlim_cur == before.rlim_cur;
      else
        ok = ok && cpu.rlim_cur == row.cpu && cpu.rlim_max > cpu.rlim_cur;
      if (row.bytes != RLIM_INFINITY)
        ok = ok && data.rlim_cur == row.bytes && data.rlim_max == row.bytes + 10485760 &&
             as.rlim_cur == row.bytes && as.rlim_max == row.bytes + 10485760 &&
             core.rlim_cur == 0 && core.rlim_max == 0;
      _exit(ok ? 0 : 1);
    });
    EXPECT_EQ(r.status, 0) << "tl " << row.tl << " rtl " << row.rtl << " ml " << row.ml;
  }
}

TEST(Signale, AProcessTimeLimitEndsTheRunWithTheTimeoutReport) {
  const KindErgebnis r = ImKindprozess([] {
    Limits(1, 0, 0);
    SI_SignalsSetzen();
    RechnenMitAbfrage(20);
    _exit(0);
  });
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("\n\n TIMEOUT: Timeout\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("status                     T"), std::string::npos) << r.out;
}

TEST(Signale, ARealTimeLimitEndsTheRunWithTheTimeoutReport) {
  const KindErgebnis r = ImKindprozess([] {
    Limits(0, 1, 0);
    SI_SignalsSetzen();
    RechnenMitAbfrage(20);
    _exit(0);
  });
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("\n\n TIMEOUT: Timeout\n"), std::string::npos) << r.out;
}

// After the loop, while the final system is printed, SIGTERM still ends the run as a
// timeout; only once the closing summary has begun is it ignored.
TEST(Signale, SigtermIsReportedAtTheNextPollUntilTheSummaryBegins) {
  KindErgebnis r = ImKindprozess([] {
    Limits(0, 0, 0);
    SI_SignalsSetzen();
    raise(SIGTERM);
    RechnenMitAbfrage(20);
    _exit(0);
  });
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("\n\n TIMEOUT: Got SIGTERM\n"), std::string::npos) << r.out;

  r = ImKindprozess([] {
    Limits(0, 0, 0);
    SI_SignalsSetzen();
    KV_LaufBeendet = 1;
    SI_SignalsDeaktivieren();
    raise(SIGTERM);
    SI_Pruefpunkt();
    _exit(0);
  });
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("\n\n TIMEOUT: Got SIGTERM\n"), std::string::npos) << r.out;

  r = ImKindprozess([] {
    Limits(0, 0, 0);
    SI_SignalsSetzen();
    KV_LaufBeendet = 1;
    SI_BerichtBeginnt();
    raise(SIGTERM);
    RechnenMitAbfrage(0.2);
    _exit(0);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
}

// Ctrl-C, a closed terminal and SIGQUIT end the run as SIGTERM does: the report at the
// next poll, status 2. A second one while the first is still unnoticed (a signal to the
// process group reaches a forked child directly and again through its parent) changes
// nothing: the grace period already runs, and the report is kept. So does a timer
// that expires meanwhile.
TEST(Signale, TerminalSignalsEndTheRunAsSigtermDoes) {
  const struct {
    int erstes, zweites;  // zweites 0: none
  } rows[] = {
      {SIGTERM, 0},      {SIGINT, 0},       {SIGHUP, 0},      {SIGQUIT, 0},
      {SIGINT, SIGTERM}, {SIGTERM, SIGTERM}, {SIGHUP, SIGINT}, {SIGQUIT, SIGTERM},
      // The real-time limit expiring just after a SIGTERM (a forked pair's partner ends
      // at the same "-rtl" and its end signals this process).
      {SIGTERM, SIGALRM}, {SIGHUP, SIGALRM},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(std::string(strsignal(row.erstes)) + " / " + (row.zweites ? strsignal(row.zweites) : "-"));
    const KindErgebnis r = ImKindprozess([&] {
      const struct rlimit keinKern = {0, 0};
      setrlimit(RLIMIT_CORE, &keinKern);
      Limits(0, 0, 0);
      SI_SignalsSetzen();
      raise(row.erstes);
      if (row.zweites != 0) raise(row.zweites);
      RechnenMitAbfrage(20);
      _exit(0);
    });
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("\n\n TIMEOUT: Got SIGTERM\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("status                     T"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
  }
}

// A SIGTERM that comes after a run's last poll, before the next sequential run sets its
// signals, is not forgotten by that run.
TEST(Signale, ASigtermBetweenTwoRunsEndsTheNextOne) {
  const KindErgebnis r = ImKindprozess([] {
    Limits(0, 5, 0);
    SI_SignalsSetzen();
    raise(SIGTERM);
    SI_SignalsSetzen();
    RechnenMitAbfrage(20);
    _exit(0);
  });
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("\n\n TIMEOUT: Got SIGTERM\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");
}

// Spends `seconds` of processor time, as reading a big specification would.
void ProzesszeitVerbrauchen(double seconds) { RechnenBis(CLOCK_PROCESS_CPUTIME_ID, seconds); }

// The timers set before the specification is read go on into the first run, which
// does not start them from zero; only other limits, or a forked child (which inherits
// no timers), start them anew.
TEST(Signale, TheFirstRunGoesOnWithTheTimersSetBeforeTheSpecification) {
  const struct {
    const char *name;
    int vorab, lauf;  // "-tl" before the specification and in the first run
    bool kind;        // the run is the child of a forked pair
    bool weiter;      // the timer keeps counting from before
  } rows[] = {
      {"same limit", 20, 20, false, true},
      {"other limit", 20, 30, false, false},
      {"forked child", 20, 20, true, false},
  };
  for (const auto &row : rows) {
    const KindErgebnis r = ImKindprozess([&] {
      Limits(row.vorab, 0, 0);
      SI_VorabSetzen();
      ProzesszeitVerbrauchen(0.5);
      Limits(row.lauf, 0, 0);
      COM_forked = row.kind;
      COM_Vadder = 0;
      SI_SignalsSetzen();
      itimerval timer;
      getitimer(ITIMER_VIRTUAL, &timer);
      COM_forked = 0;
      SI_SignalsDeaktivieren();
      std::printf("%.3f", static_cast<double>(timer.it_value.tv_sec) + timer.it_value.tv_usec / 1e6);
    });
    ASSERT_EQ(r.status, 0) << row.name;
    const double rest = std::stod(r.out);
    if (row.weiter)
      EXPECT_LE(rest, row.lauf - 0.4) << row.name;
    else
      EXPECT_GE(rest, row.lauf - 0.2) << row.name;
  }
}

// A timeout or SIGTERM recorded while the specification was read is still pending when
// the first run sets its signals: the run ends at its first poll.
TEST(Signale, ASignalRecordedBeforeTheFirstRunIsNotForgotten) {
  const struct {
    int signal;
    const char *text;
  } rows[] = {{SIGVTALRM, "\n\n TIMEOUT: Timeout\n"}, {SIGTERM, "\n\n TIMEOUT: Got SIGTERM\n"}};
  for (const auto &row : rows) {
    const KindErgebnis r = ImKindprozess([&] {
      Limits(20, 0, 0);
      SI_VorabSetzen();
      raise(row.signal);
      SI_SignalsSetzen();
      SI_Pruefpunkt();
      _exit(0);
    });
    EXPECT_EQ(r.status, 2) << row.text;
    EXPECT_NE(r.out.find(row.text), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("status                     T"), std::string::npos) << r.out;
  }
}

// A run that never polls (stuck in one long step) is still ended: by the grace period
// after the first expiry.
TEST(Signale, ALimitIsKeptEvenWhenTheRunDoesNotPoll) {
  timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  const KindErgebnis r = ImKindprozess([] {
    Limits(1, 0, 0);
    SI_SignalsSetzen();
    RechnenOhneAbfrage(30);
    _exit(0);
  });
  clock_gettime(CLOCK_MONOTONIC, &end);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("TIMEOUT: Timeout"), std::string::npos) << r.err;
  EXPECT_LT(Sekunden(start, end), 15.0);
}

TEST(Signale, FatalSignalsEndWithStatusFive) {
  KindErgebnis r = ImKindprozess([] {
    Limits(0, 0, 0);
    SI_SignalsSetzen();
    raise(SIGSEGV);
    _exit(0);
  });
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(r.err, "Unrecoverable Segmentation Fault\n");

  r = ImKindprozess([] {
    Limits(0, 0, 0);
    SI_SignalsSetzen();
    raise(SIGPIPE);
    _exit(0);
  });
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(r.err, "");
}

// Uses about `kb` kilobytes of stack; the sum keeps the frames from being folded.
int Tief(int kb) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(kb);
  if (kb <= 0) return frame[0];
  return Tief(kb - 1) + frame[0];
}

TEST(Signale, TheStackHasRoomForDeepTermsAndAnOverflowStillEndsWithStatusFive) {
  rlimit limit;
  ASSERT_EQ(getrlimit(RLIMIT_STACK, &limit), 0);
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < (rlim_t{128} << 20))
    GTEST_SKIP() << "the hard stack limit leaves no room to grow";
  // 48 MB of recursion, six times the usual limit.
  KindErgebnis r = ImKindprozess([] {
    Limits(0, 0, 0);
    SI_SignalsSetzen();
    Tief(48 * 1024);
    _exit(0);
  });
  EXPECT_EQ(r.status, 0) << r.err;

  r = ImKindprozess([] {
    Limits(0, 0, 0);
    SI_SignalsSetzen();
    rlimit small{rlim_t{8} << 20, rlim_t{8} << 20};
    setrlimit(RLIMIT_STACK, &small);
    Tief(1 << 30);
    _exit(0);
  });
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(r.err, "Unrecoverable Segmentation Fault\n");
}

TEST(Signale, Sigusr1OnlySetsTheRequestFlagsAndSigusr2DoesNothing) {
  const KindErgebnis r = ImKindprozess([] {
    Limits(0, 0, 0);
    SI_SignalsSetzen();
    const bool clear = SI_Statistikanforderung1 == 0 && SI_Statistikanforderung2 == 0;
    raise(SIGUSR1);
    raise(SIGUSR2);
    const bool set = SI_Statistikanforderung1 == 1 && SI_Statistikanforderung2 == 1;
    SI_SignalsDeaktivieren();
    _exit(clear && set && SI_Statistikanforderung1 == 0 ? 0 : 1);
  });
  EXPECT_EQ(r.status, 0);
}

}  // namespace
