// Signals, timers and limits, each observed from outside in a forked child: the
// handlers end the process, and the limits belong to the process that set them.
#include "RUN/Signale.h"

#include "BASIC/Aufwaertsrufe.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <time.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "../Kindprozess.h"
#include "RUN/Kommunikation.h"
#include "RUN/KorvantheimII.h"
#include "RUN/Optionen.h"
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
// selection; gives up after `seconds` on `uhr` (real time unless given).
void RechnenMitAbfrage(double seconds, clockid_t uhr = CLOCK_MONOTONIC) {
  timespec start, now;
  clock_gettime(uhr, &start);
  volatile unsigned long sink = 0;
  do {
    for (int i = 0; i < 100000; i++) sink = sink + i;
    SI_AnstehendeSignaleBehandeln();
    clock_gettime(uhr, &now);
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

// The limits read from the user's words before the specification hold from then on,
// the memory limit as well as the time limits: reading and normalising a big
// specification must not take more memory than "-ml" allows.
TEST(Signale, TheLimitsReadAheadHoldBeforeTheSpecificationIsRead) {
  const KindErgebnis r = ImKindprozess([] {
    PA_InitApriori();
    Limits(0, 0, 0);
    const char *words[] = {"prog", "-tl", "7", "-ml", "100", "x.spec"};
    PA_GrenzenVorabLesen(6, const_cast<char **>(words));
    SI_VorabSetzen();
    struct rlimit cpu, data, as;
    getrlimit(RLIMIT_CPU, &cpu);
    getrlimit(RLIMIT_DATA, &data);
    getrlimit(RLIMIT_AS, &as);
    const rlim_t bytes = rlim_t{100} * 1048576;
    _exit(cpu.rlim_cur == 21 ? (data.rlim_cur == bytes && as.rlim_cur == bytes ? 0 : 2) : 1);
  });
  EXPECT_EQ(r.status, 0) << "1: processor time, 2: memory";
}

// The loop gives up only after many times the limit on the limit's own clock: however
// busy the machine, the limit comes first.
TEST(Signale, AProcessTimeLimitEndsTheRunWithTheTimeoutReport) {
  const KindErgebnis r = ImKindprozess([] {
    Limits(1, 0, 0);
    SI_SignalsSetzen();
    RechnenMitAbfrage(20, CLOCK_PROCESS_CPUTIME_ID);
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
      OhneKernabbild();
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

// The time left on the process-time timer, in seconds; 0 when it is not armed.
double VirtuellerRest() {
  itimerval timer;
  getitimer(ITIMER_VIRTUAL, &timer);
  return static_cast<double>(timer.it_value.tv_sec) + timer.it_value.tv_usec / 1e6;
}

// Spends `seconds` of processor time, as reading a big specification would, counted
// on the process-time timer itself. That timer counts user time in clock ticks; on a
// busy machine it was seen to count 0.392 s while the exact processor-time clock
// counted 0.5 s. An unarmed timer ends the wait at once.
void ProzesszeitVerbrauchen(double seconds) {
  const double anfang = VirtuellerRest();
  volatile unsigned long sink = 0;
  while (VirtuellerRest() > anfang - seconds)
    for (int i = 0; i < 100000; i++) sink = sink + i;
}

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
      const double rest = VirtuellerRest();
      COM_forked = 0;
      SI_SignalsDeaktivieren();
      std::printf("%.3f", rest);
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
// after the first expiry, with the message on standard error (the processor-time limit
// at three times the limit would end it without one).
TEST(Signale, ALimitIsKeptEvenWhenTheRunDoesNotPoll) {
  const KindErgebnis r = ImKindprozess([] {
    Limits(1, 0, 0);
    SI_SignalsSetzen();
    RechnenBis(CLOCK_PROCESS_CPUTIME_ID, 30);
    _exit(0);
  });
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("TIMEOUT: Timeout"), std::string::npos) << r.err;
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

// The prover binary beside the test directory of the build.
std::string ProverPfad() {
  char puffer[4096];
  const ssize_t n = readlink("/proc/self/exe", puffer, sizeof puffer - 1);
  if (n <= 0) return "";
  std::string pfad(puffer, static_cast<size_t>(n));
  pfad = pfad.substr(0, pfad.rfind('/'));  // .../build/tests
  return pfad.substr(0, pfad.rfind('/')) + "/KorvantheimII";
}

// `anzahl` random equations over two binary, one unary function and three constants,
// terms up to depth four; the same text for the same seed.
std::string ZufallsSpezifikation(int anzahl, unsigned seed) {
  std::mt19937 zufall(seed);
  std::string text =
      "NAME zufall\nMODE PROOF\nSORTS ANY\nSIGNATURE\n  f, h : ANY ANY -> ANY\n"
      "  g : ANY -> ANY\n  a, b, c : -> ANY\nORDERING\n  KBO\n"
      "  f = 1, g = 1, h = 1, a = 1, b = 1, c = 1\n  h > g > f > c > b > a\n"
      "VARIABLES\n  X, Y, Z : ANY\nEQUATIONS\n";
  const auto term = [&](auto &&selbst, int tiefe) -> void {
    const unsigned w = zufall() % 10;
    if (tiefe == 0 || w < 3) {
      text += "XYZabc"[zufall() % 6];
      return;
    }
    const char f = "fgh"[w % 3];
    text += f;
    text += '(';
    selbst(selbst, tiefe - 1);
    if (f != 'g') {
      text += ',';
      selbst(selbst, tiefe - 1);
    }
    text += ')';
  };
  for (int i = 0; i < anzahl; i++) {
    text += "  ";
    term(term, 4);
    text += " = ";
    term(term, 4);
    text += '\n';
  }
  return text + "CONCLUSION\n  f(a,b) = f(b,a)\n";
}

// The peak resident size of a process, in kilobytes; -1 once it is gone.
long SpitzeKB(pid_t pid) {
  char pfad[64];
  std::snprintf(pfad, sizeof pfad, "/proc/%d/status", static_cast<int>(pid));
  FILE *f = std::fopen(pfad, "r");
  if (f == nullptr) return -1;
  long kb = -1;
  char zeile[256];
  while (std::fgets(zeile, sizeof zeile, f) != nullptr)
    if (std::sscanf(zeile, "VmHWM: %ld kB", &kb) == 1) break;
  std::fclose(f);
  return kb;
}

// "-ml 50" on a hundred thousand equations: the reading and the normalisation stay
// within the limit (the resident size can never pass the address-space limit, 10 MB of
// headroom included), and the run ends with an out-of-memory report: the parser's own,
// status 255, when the reading runs out, the memory layer's, status 11, after it. The
// peak is sampled while the run lives; it only grows, so a sample never overstates it.
TEST(Signale, TheMemoryLimitHoldsWhileABigSpecificationIsRead) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer runtime needs an unlimited address space";
#endif
  const std::string prover = ProverPfad();
  ASSERT_EQ(access(prover.c_str(), X_OK), 0) << prover;
  const std::string spec =
      testing::TempDir() + "korv-zufall-100000-" + std::to_string(getpid()) + ".spec";
  // Removed however the test ends, also when an assertion below ends it early.
  const struct Entferner {
    const std::string &pfad;
    ~Entferner() { std::remove(pfad.c_str()); }
  } entferner{spec};
  {
    FILE *f = std::fopen(spec.c_str(), "w");
    ASSERT_NE(f, nullptr);
    const std::string text = ZufallsSpezifikation(100000, 1);
    const bool ganz = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ASSERT_EQ(std::fclose(f), 0);
    ASSERT_TRUE(ganz);
  }
  const int ml = 50;
  FILE *out = std::tmpfile();
  // Until the exec the child still has the test process's pages, which may be many in
  // a process that ran other tests first: the peak is sampled only once the exec has
  // closed the write end of this pipe.
  int exec[2];
  ASSERT_EQ(pipe2(exec, O_CLOEXEC), 0);
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t kind = fork();
  if (kind == 0) {
    close(exec[0]);
    dup2(fileno(out), 1);
    const std::string grenze = std::to_string(ml);
    // The run's own limits end it even if the memory limit did not hold.
    execl(prover.c_str(), prover.c_str(), "-ml", grenze.c_str(), "-tl", "300", "-rtl", "600",
          spec.c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  close(exec[1]);
  char c;
  while (read(exec[0], &c, 1) < 0 && errno == EINTR) {
  }
  close(exec[0]);
  long spitze = 0;
  int status = 0;
  for (;;) {
    spitze = std::max(spitze, SpitzeKB(kind));
    const pid_t r = waitpid(kind, &status, WNOHANG);
    if (r == kind || (r < 0 && errno != EINTR)) break;
    usleep(2000);
  }
  const std::string text = kp_Lesen(out);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  if (WEXITSTATUS(status) == 255)
    EXPECT_NE(text.find("******  Message:      Out of memory.\n"), std::string::npos) << text;
  else if (WEXITSTATUS(status) == 11)
    EXPECT_NE(text.find("status                     M\n"), std::string::npos) << text;
  else
    ADD_FAILURE() << "status " << WEXITSTATUS(status) << "\n" << text;
  EXPECT_GT(spitze, 0);
  EXPECT_LE(spitze, (ml + 10) * 1024L) << "peak resident size in kB";
  std::printf("peak resident size with -ml %d on 100000 equations: %.1f MB, status %d\n", ml,
              spitze / 1024.0, WEXITSTATUS(status));
}

}  // namespace
