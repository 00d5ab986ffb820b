// The two-process mode over a fake workload. Each case runs a whole forked pair inside
// a child of the test process (the "program"), and the pair writes what it did into
// memory shared with the test: a log of steps, overlaps, results. The semaphores are
// made and used through the real calls, which the test binary wraps: to simulate a
// failure to make them, and to kill a process of the pair while it holds the lock.
#include "RUN/Kommunikation.h"

#include <gtest/gtest.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../Kindprozess.h"
#include "INF/Hauptkomponente.h"
#include "RUN/KorvantheimII.h"
#include "RUN/Parameter.h"
#include "RUN/Signale.h"

static int g_SemInitVersagt = 0;

// The lock: the one semaphore made with the value 1.
static sem_t *g_Sperre = nullptr;

extern "C" int __real_sem_init(sem_t *s, int geteilt, unsigned wert);
extern "C" int __wrap_sem_init(sem_t *s, int geteilt, unsigned wert) {
  if (g_SemInitVersagt) {
    errno = ENOSYS;
    return -1;
  }
  if (wert == 1) g_Sperre = s;
  return __real_sem_init(s, geteilt, wert);
}

// Set in a process of the pair: it is killed as soon as it has taken the lock.
static int g_TodMitSperre = 0;

extern "C" int __real_sem_clockwait(sem_t *s, clockid_t uhr, const struct timespec *bis);
extern "C" int __wrap_sem_clockwait(sem_t *s, clockid_t uhr, const struct timespec *bis) {
  const int r = __real_sem_clockwait(s, uhr, bis);
  if (r == 0 && s == g_Sperre && g_TodMitSperre) kill(getpid(), SIGKILL);
  return r;
}

namespace {

constexpr int kLogLaenge = 1 << 16;

// Seconds after which a program that has not ended counts as hung: a bound for a fault,
// far beyond what a busy machine needs.
constexpr double kFrist = 120;

// Shared with the pair; mapped by the test before it forks the program.
struct Gemeinsam {
  std::atomic<int> arbeitend;      // processes inside a step right now
  std::atomic<int> ueberlappungen; // steps that found the other inside one too
  std::atomic<int> n;
  char log[kLogLaenge];            // 'K' a step of the child, 'V' of the parent
  std::atomic<int> kind;           // the child's pid
  std::atomic<int> vater;
  std::atomic<int> zeitFalsch;     // COM_GlobalTime disagreed with the counts
  std::atomic<uint64_t> zaehler[2];  // [0] parent, [1] child: own count at the last hand-over
  std::atomic<int> fertig[2];
  std::atomic<int> ergebnis[2];
  std::atomic<int> werte[3];       // the semaphores' values as the pair left them
  std::atomic<int> berichtet[2];   // this process ended through its exit handlers
  std::atomic<int> fortgesetzt;    // the stopped child was seen continued
};

Gemeinsam *g = nullptr;

Gemeinsam *Anlegen() {
  void *m = mmap(nullptr, sizeof(Gemeinsam), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS,
                 -1, 0);
  EXPECT_NE(m, MAP_FAILED);
  return new (m) Gemeinsam();
}

// The shared memory of one case.
struct Zuordnung {
  Zuordnung() { g = Anlegen(); }
  ~Zuordnung() { munmap(g, sizeof(Gemeinsam)); }
};

double Jetzt() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

void Aufbauen(uint64_t turnTime = 1000) {
  PA_Paras.ForkErlaubt = 1;
  HK_TurnTime = turnTime;
  HK_SelectZaehler = 0;
  COM_init();
}

int Ich() { return COM_Vadder ? 0 : 1; }

void Schritt() {
  if (g->arbeitend.fetch_add(1) != 0) g->ueberlappungen++;
  volatile unsigned sink = 0;
  for (int i = 0; i < 2000; i++) sink = sink + i;
  const int at = g->n.fetch_add(1);
  if (at < kLogLaenge) g->log[at] = COM_Vadder ? 'V' : 'K';
  g->arbeitend.fetch_sub(1);
}

// Up to `schritte` selections under the real turn schedule; at step `erfolgBei` (if
// any) this process succeeds. Returns as the completion loop would: 2 success, 4 the
// other won, 1 out of work.
int Arbeiten(int schritte, int erfolgBei = -1) {
  for (int i = 0; i < schritte; i++) {
    if (HK_TestStrategieWechsel()) return 4;
    Schritt();
    if (i + 1 == erfolgBei) {
      COM_markSuccess();
      return 2;
    }
  }
  return 1;
}

// The normal end of a process of the pair.
[[noreturn]] void Ende(int r) {
  g->ergebnis[Ich()] = r;
  COM_stopComputing();
  COM_wakeOther();
  COM_wait();
  g->fertig[Ich()] = 1;
  std::exit(0);
}

std::string Log() { return std::string(g->log, std::min(g->n.load(), kLogLaenge)); }

// Runs of one letter: "KKKVVK" -> {3, 2, 1}.
std::vector<int> Laeufe(const std::string &log) {
  std::vector<int> runs;
  for (size_t i = 0; i < log.size();) {
    size_t j = i;
    while (j < log.size() && log[j] == log[i]) j++;
    runs.push_back(static_cast<int>(j - i));
    i = j;
  }
  return runs;
}

TEST(Kommunikation, TurnsAlternateStrictlyAndTheChildGoesFirst) {
  Zuordnung z;
  const KindErgebnis r = ImKindprozess([] {
    Aufbauen(1000);
    if (!COM_fork()) std::exit(3);
    g->kind = COM_Vadder ? COM_Kind : getpid();
    Ende(Arbeiten(3000));
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(g->ueberlappungen.load(), 0);
  const std::string log = Log();
  ASSERT_EQ(log.size(), 6000u);
  EXPECT_EQ(log[0], 'K');
  const std::vector<int> runs = Laeufe(log);
  ASSERT_GE(runs.size(), 6u);
  // Early on the child gets most of each round, the parent a few selections.
  EXPECT_GT(runs[0], 150);
  EXPECT_LT(runs[1], 30);
  EXPECT_EQ(g->ergebnis[0].load(), 1);
  EXPECT_EQ(g->ergebnis[1].load(), 1);
  EXPECT_EQ(r.err, "");
}

// The counts each process publishes at a hand-over are what the other reads back.
TEST(Kommunikation, PublishedCountsMakeTheGlobalTime) {
  Zuordnung z;
  const KindErgebnis r = ImKindprozess([] {
    Aufbauen();
    if (!COM_fork()) std::exit(3);
    const int me = Ich();
    for (int round = 1; round <= 20; round++) {
      HK_SelectZaehler += static_cast<uint64_t>(round * (me + 2));
      g->zaehler[me] = HK_SelectZaehler;
      COM_wakeOther();
      COM_sleep();
      if (COM_GlobalTime() != HK_SelectZaehler + g->zaehler[1 - me]) g->zeitFalsch++;
    }
    // Only the low 32 bits of the own count are published and summed.
    HK_SelectZaehler += uint64_t{1} << 32;
    if (COM_GlobalTime() != (HK_SelectZaehler & 0xffffffffu) + g->zaehler[1 - me]) g->zeitFalsch++;
    Ende(1);
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(g->zeitFalsch.load(), 0);
}

// Output still in the buffer at the fork is written once, not by both processes.
TEST(Kommunikation, PendingOutputIsWrittenOnce) {
  Zuordnung z;
  const KindErgebnis r = ImKindprozess([] {
    std::printf("a partial line");  // stdout is a file here: fully buffered
    Aufbauen();
    if (!COM_fork()) std::exit(3);
    Ende(Arbeiten(10));
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "a partial line");
}

// Who wins, and what the other sees at its next hand-over.
TEST(Kommunikation, WinnerTable) {
  struct Fall {
    const char *name;
    int kindErfolg, vaterErfolg;  // step of success, -1 none
    int gewinner;
    int kindErgebnis, vaterErgebnis;
  } cases[] = {
      {"child wins", 50, -1, 2, 2, 4},
      {"parent wins", -1, 5, 1, 4, 2},
      {"nobody", -1, -1, 0, 1, 1},
  };
  for (const Fall &c : cases) {
    Zuordnung z;
    const KindErgebnis r = ImKindprozess([&] {
      Aufbauen();
      if (!COM_fork()) std::exit(3);
      const int result = Arbeiten(400, COM_Vadder ? c.vaterErfolg : c.kindErfolg);
      g->zeitFalsch = COM_getState();  // reused: the winner field as this process ends
      Ende(result);
    });
    EXPECT_EQ(r.status, 0) << c.name << r.err;
    EXPECT_EQ(g->zeitFalsch.load(), c.gewinner) << c.name;
    EXPECT_EQ(g->ergebnis[1].load(), c.kindErgebnis) << c.name;
    EXPECT_EQ(g->ergebnis[0].load(), c.vaterErgebnis) << c.name;
    EXPECT_EQ(r.err, "") << c.name;
  }
}

// Both succeed before either sees the other: the second gets the warning, the first
// stays the winner.
TEST(Kommunikation, SecondSuccessIsAnIllegalStateChange) {
  Zuordnung z;
  const KindErgebnis r = ImKindprozess([] {
    Aufbauen();
    if (!COM_fork()) std::exit(3);
    if (!COM_Vadder) {
      COM_markSuccess();
      COM_wakeOther();  // the parent leaves COM_fork and succeeds too
      COM_sleep();
    } else {
      COM_markSuccess();
    }
    g->zeitFalsch = COM_getState();
    Ende(2);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(g->zeitFalsch.load(), 2);
  EXPECT_EQ(r.err, "Warning: illegal state change\n");
}

TEST(Kommunikation, UnforkedEveryOperationIsANoOp) {
  struct Fall {
    const char *name;
    int forkErlaubt, semInitVersagt;
    std::string err;
  } cases[] = {
      {"-fork off", 0, 0, ""},
      {"no semaphores", 1, 1, "Warning: cannot initialize semaphores\n"},
  };
  for (const Fall &c : cases) {
    Zuordnung z;
    const KindErgebnis r = ImKindprozess([&] {
      PA_Paras.ForkErlaubt = c.forkErlaubt;
      g_SemInitVersagt = c.semInitVersagt;
      HK_SelectZaehler = (uint64_t{7} << 32) + 5;
      COM_init();
      if (COM_fork() != 0 || COM_forked) std::exit(3);
      COM_markSuccess();
      COM_wakeOther();
      COM_sleep();
      COM_stopComputing();
      COM_kill();
      COM_wait();
      COM_PartnerFreigeben();
      if (COM_getState() != 0) std::exit(4);
      if (COM_GlobalTime() != 5) std::exit(5);
      std::exit(0);
    });
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
  }
}

// After the child's end the parent, alone from then on, hands over without waiting,
// succeeds, and reaps the child.
TEST(Kommunikation, AfterTheChildsEndTheParentGoesOnAlone) {
  Zuordnung z;
  const KindErgebnis r = ImKindprozessHoechstens(kFrist, [] {
    Aufbauen();
    if (!COM_fork()) std::exit(3);
    if (!COM_Vadder) {
      COM_stopComputing();
      COM_wakeOther();
      std::exit(0);
    }
    COM_wait();
    int status;
    g->zeitFalsch = waitpid(COM_Kind, &status, WNOHANG) == -1 && errno == ECHILD ? 0 : 1;
    for (int i = 0; i < 3; i++) {
      COM_wakeOther();
      COM_sleep();
    }
    COM_markSuccess();
    g->ergebnis[0] = COM_getState();
    COM_NormalesEnde();
    std::exit(0);
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(g->zeitFalsch.load(), 0) << "the child is not reaped";
  EXPECT_EQ(g->ergebnis[0].load(), 1);
  EXPECT_EQ(r.err, "");
}

// Ends of the child that never release the parent: it must go on alone within moments.
TEST(Kommunikation, ParentSurvivesAChildThatDiesWithoutAWord) {
  struct Fall {
    const char *name;
    int schritte;  // the child's steps before it dies; 0: before its first hand-over
    bool sigkill;
  } cases[] = {
      {"_exit before the first hand-over", 0, false},
      {"SIGKILL at the first turn", 0, true},
      {"SIGKILL in the middle of the run", 500, true},
  };
  for (const Fall &c : cases) {
    Zuordnung z;
    const KindErgebnis r = ImKindprozessHoechstens(kFrist, [&] {
      Aufbauen(100);
      if (!COM_fork()) std::exit(3);
      if (!COM_Vadder) {
        Arbeiten(c.schritte);
        if (c.sigkill) kill(getpid(), SIGKILL);
        _exit(1);
      }
      Ende(Arbeiten(2000));
    });
    EXPECT_EQ(r.status, 0) << c.name << r.err;
    EXPECT_EQ(g->ergebnis[0].load(), 1) << c.name;
    EXPECT_EQ(g->fertig[0].load(), 1) << c.name;
    EXPECT_EQ(g->ueberlappungen.load(), 0) << c.name;
  }
}

// The exits of the error module release the partner in either direction.
TEST(Kommunikation, AnExitReleasesThePartner) {
  for (int stirbt : {0, 1}) {  // 0 the parent ends, 1 the child
    Zuordnung z;
    const KindErgebnis r = ImKindprozessHoechstens(kFrist, [&] {
      Aufbauen(100);
      if (!COM_fork()) std::exit(3);
      g->kind = COM_Vadder ? COM_Kind : getpid();
      if (Ich() == stirbt) {
        Arbeiten(300);
        COM_PartnerFreigeben();
        std::exit(1);
      }
      Ende(Arbeiten(1000));
    });
    if (stirbt == 1) {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(g->ergebnis[0].load(), 1);
    } else {
      // The parent ends its child with SIGTERM and reaps it before it exits.
      EXPECT_EQ(r.status, 1) << r.err;
      ASSERT_GT(g->kind.load(), 0);
      EXPECT_EQ(kill(g->kind, 0), -1);
    }
    EXPECT_EQ(g->ueberlappungen.load(), 0);
  }
}

// A segmentation fault in either process: the prefix tells which one, the partner is
// woken and runs on alone although no exit handler runs.
TEST(Kommunikation, SegmentationFaultInEitherProcess) {
  for (int stirbt : {0, 1}) {  // 0 the parent faults, 1 the child
    Zuordnung z;
    const KindErgebnis r = ImKindprozess([&] {
      PA_Paras.Zeitlimit = PA_Paras.RealZeitlimit = PA_Paras.Memlimit = 0;
      Aufbauen(100);
      if (!COM_fork()) std::exit(3);
      KV_LaufBeendet = 0;
      SI_SignalsSetzen();
      if (Ich() == stirbt) {
        Arbeiten(300);
        raise(SIGSEGV);
      }
      Ende(Arbeiten(1000));
    });
    const std::string prefix = stirbt == 0 ? "0> " : "1> ";
    EXPECT_EQ(r.err, prefix + "Unrecoverable Segmentation Fault\n") << stirbt;
    EXPECT_EQ(r.status, stirbt == 0 ? 5 : 0) << stirbt;
    // The survivor finished its own work; a faulting parent waited for it.
    EXPECT_EQ(g->ergebnis[1 - stirbt].load(), 1) << stirbt;
    EXPECT_EQ(g->fertig[1 - stirbt].load(), 1) << stirbt;
    EXPECT_EQ(g->ueberlappungen.load(), 0) << stirbt;
  }
}

// State letter of a process ("R", "S", "T", ...) from /proc/<pid>/stat; 0 when it is gone.
char Zustand(pid_t pid) {
  char pfad[64];
  std::snprintf(pfad, sizeof pfad, "/proc/%d/stat", static_cast<int>(pid));
  FILE *f = std::fopen(pfad, "r");
  if (f == nullptr) return 0;
  char zeile[512];
  const size_t n = std::fread(zeile, 1, sizeof zeile - 1, f);
  std::fclose(f);
  zeile[n] = '\0';
  // The name in parentheses may hold blanks; the state follows its closing one.
  const char *klammer = std::strrchr(zeile, ')');
  return klammer != nullptr && klammer[1] == ' ' ? klammer[2] : 0;
}

// Polls until `bedingung` holds or `frist` seconds have passed (a bound for a hang);
// returns whether it holds.
template <class F>
bool WartenBis(F bedingung, double frist = kFrist) {
  const double start = Jetzt();
  while (!bedingung()) {
    if (Jetzt() - start > frist) return false;
    usleep(1000);
  }
  return true;
}

// A parent whose summary has begun waits for its child at its end; a SIGTERM to it then
// ends the child, whose end lets the parent finish normally. Ctrl-C, SIGHUP and SIGQUIT
// are taken the same way, not by their default action, which would end the parent at
// once. The child has no end of its own: only the signal passed on ends the program.
TEST(Kommunikation, SigtermToAParentWaitingAtItsEndReachesTheChild) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal));
    Zuordnung z;
    const KindErgebnis r = ImKindprozessHoechstens(kFrist, [&] {
      OhneKernabbild();
      PA_Paras.Zeitlimit = PA_Paras.RealZeitlimit = PA_Paras.Memlimit = 0;
      g->vater = getpid();
      Aufbauen(100);
      if (!COM_fork()) std::exit(3);
      if (!COM_Vadder) {
        // Alone after the parent's end; once the parent sleeps in its wait (the only
        // place it sleeps after its result), it gets the signal.
        bool sent = false;
        for (;;) {
          Arbeiten(100);
          if (!sent && g->ergebnis[0] != 0 && Zustand(g->vater) == 'S') {
            kill(g->vater, signal);
            sent = true;
          }
        }
      }
      KV_LaufBeendet = 0;
      SI_SignalsSetzen();
      Arbeiten(10);
      // As the program ends its loop and prints its summary.
      KV_LaufBeendet = 1;
      SI_SignalsDeaktivieren();
      SI_BerichtBeginnt();
      Ende(1);
    });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(g->fertig[0].load(), 1);
  }
}

// Whether a process has been continued after a stop: it runs or is ready to, and is
// not being killed (a stopped process that gets SIGKILL leaves the stop as well, to
// die). /proc shows it at once, without the process having had the processor.
bool Fortgesetzt(pid_t pid) {
  char pfad[64];
  std::snprintf(pfad, sizeof pfad, "/proc/%d/stat", static_cast<int>(pid));
  FILE *f = std::fopen(pfad, "r");
  if (f == nullptr) return false;
  char zeile[512];
  const size_t n = std::fread(zeile, 1, sizeof zeile - 1, f);
  std::fclose(f);
  zeile[n] = '\0';
  const char *klammer = std::strrchr(zeile, ')');
  char zustand = 0;
  long ppid, pgrp, session, tty, tpgid;
  unsigned long flags = 0;
  if (klammer == nullptr || std::sscanf(klammer + 1, " %c %ld %ld %ld %ld %ld %lu", &zustand, &ppid,
                                        &pgrp, &session, &tty, &tpgid, &flags) != 7)
    return false;
  constexpr unsigned long kPfExiting = 0x4;
  if (std::strchr("RSD", zustand) == nullptr || (flags & kPfExiting) != 0) return false;
  std::snprintf(pfad, sizeof pfad, "/proc/%d/status", static_cast<int>(pid));
  f = std::fopen(pfad, "r");
  if (f == nullptr) return false;
  bool getoetet = false;
  for (char z[256]; std::fgets(z, sizeof z, f) != nullptr;) {
    unsigned long long maske;
    if ((std::sscanf(z, "SigPnd: %llx", &maske) == 1 || std::sscanf(z, "ShdPnd: %llx", &maske) == 1) &&
        (maske >> (SIGKILL - 1)) & 1)
      getoetet = true;
  }
  std::fclose(f);
  return !getoetet;
}

// The partner process of a test: stops the pair's child once it is there, waits until
// it is stopped, then sends SIGTERM to the parent, as a user would; then watches the
// child until it is gone, for whether it is continued.
pid_t StoppenUndBeenden() {
  const pid_t helfer = fork();
  if (helfer != 0) return helfer;
  if (WartenBis([] { return g->kind > 0 && g->vater > 0; })) {
    kill(g->kind, SIGSTOP);
    if (WartenBis([] { return Zustand(g->kind) == 'T'; })) {
      kill(g->vater, SIGTERM);
      for (char zustand; (zustand = Zustand(g->kind)) != 0 && zustand != 'Z';) {
        if (Fortgesetzt(g->kind)) g->fortgesetzt = 1;
        usleep(1000);
      }
    }
  }
  _exit(0);
}

void BerichtVermerken() { g->berichtet[COM_Vadder ? 0 : 1] = 1; }

// A stopped child would keep a SIGTERM pending, and its parent waiting for it at the
// parent's end, until someone continued it. The parent continues it with the SIGTERM,
// so that it ends by itself: with its own report, or, starved on a busy machine past
// its grace period, with the message on standard error. A child that does not end
// even so is killed after its time to end, and writes nothing. The parent ends with
// its report, or, starved past its own grace period, with its message; either way
// with its own status. What the test needs is that the child was continued: that it
// ended by itself, or was seen continued by the test before it was killed (a child
// continued but starved past its time to end is killed too).
TEST(Kommunikation, AStoppedChildDoesNotHoldItsParent) {
  const struct {
    const char *name;
    bool termIgnoriert;  // the child does not end when told to
  } rows[] = {
      {"stopped child", false},
      {"stopped child that does not end when told to", true},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    Zuordnung z;
    const pid_t helfer = StoppenUndBeenden();
    const KindErgebnis r = ImKindprozessHoechstens(kFrist, [&] {
      OhneKernabbild();
      PA_Paras.Zeitlimit = PA_Paras.RealZeitlimit = PA_Paras.Memlimit = 0;
      std::atexit(BerichtVermerken);  // the report's end runs the exit handlers, _exit does not
      Aufbauen(100);
      if (!COM_fork()) std::exit(3);
      KV_LaufBeendet = 0;
      SI_SignalsSetzen();
      if (!COM_Vadder) {
        if (row.termIgnoriert) std::signal(SIGTERM, SIG_IGN);
        g->kind = getpid();
      } else {
        g->vater = getpid();
      }
      // Computes until a signal ends it, looking for one at every selection.
      for (;;) {
        SI_AnstehendeSignaleBehandeln();
        Arbeiten(1);
      }
    });
    kill(helfer, SIGKILL);
    waitpid(helfer, nullptr, 0);
    EXPECT_EQ(r.status, 2) << r.out << r.err;
    const bool vaterNotausgang = r.err.find("0> \n\n TIMEOUT: Got SIGTERM\n") != std::string::npos;
    const bool kindNotausgang = r.err.find("1> \n\n TIMEOUT: Got SIGTERM\n") != std::string::npos;
    const bool vaterBericht = g->berichtet[0] == 1, kindBericht = g->berichtet[1] == 1;
    EXPECT_NE(vaterBericht, vaterNotausgang) << "the parent's end\n" << r.out << r.err;
    size_t berichte = 0;
    for (size_t at = 0; (at = r.out.find("status                     T\n", at)) != std::string::npos; at++)
      berichte++;
    EXPECT_EQ(berichte, size_t{vaterBericht} + size_t{kindBericht}) << r.out;
    const bool vonSelbst = kindBericht || kindNotausgang;
    if (row.termIgnoriert) {
      EXPECT_FALSE(vonSelbst) << r.out << r.err;
    }
    EXPECT_TRUE(vonSelbst || g->fortgesetzt == 1) << "the child was not continued\n" << r.out << r.err;
    ASSERT_GT(g->kind.load(), 0);
    EXPECT_NE(kill(g->kind, 0), 0) << "the child is left";
  }
}

// A parent at its normal end is not held by a child that was stopped while it waited
// for its turn; no signal is left to end that wait (the timers are off once the
// summary begins). With the parent's own result the child is continued and ends by
// itself, having seen the winner (or, starved past its time to end, is killed after it
// was seen continued); a child that is stopped again and again is killed after its
// time to end. Without a result of its own the parent waits for its child, which may
// still find one, but not past the child's real-time limit and its grace period.
// Either way the parent ends normally, and the child is gone.
TEST(Kommunikation, AParentAtItsEndIsNotHeldByAStoppedChild) {
  const struct {
    const char *name;
    bool erfolg;         // the parent has its result
    bool wiederStoppen;  // the child is stopped again whenever it runs
    int realzeit;        // -rtl
  } rows[] = {
      {"the parent proved its goal", true, false, 0},
      {"the parent proved its goal, the child is stopped again and again", true, true, 0},
      {"the parent ends without a result under -rtl", false, false, 2},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    Zuordnung z;
    // From the parent's end on, until the child is gone, the helper watches the child
    // (and stops it again whenever it runs, if asked to).
    const pid_t helfer = fork();
    if (helfer == 0) {
      if (WartenBis([] { return g->kind > 0 && g->ergebnis[0] != 0; }))
        for (char zustand; (zustand = Zustand(g->kind)) != 0 && zustand != 'Z';) {
          if (Fortgesetzt(g->kind)) g->fortgesetzt = 1;
          if (row.wiederStoppen && zustand != 'T') kill(g->kind, SIGSTOP);
          usleep(1000);
        }
      _exit(0);
    }
    const KindErgebnis r = ImKindprozessHoechstens(kFrist, [&] {
      Aufbauen(100);
      PA_Paras.RealZeitlimit = row.realzeit;
      if (!COM_fork()) std::exit(3);
      if (!COM_Vadder) {
        g->kind = getpid();
        Ende(Arbeiten(1 << 30));  // until it sees the winner, or is ended
      }
      // The parent's turn: the child waits for its own.
      kill(COM_Kind, SIGSTOP);
      if (!WartenBis([] { return Zustand(COM_Kind) == 'T'; })) std::exit(4);
      Schritt();  // within the turn: a hand-over now would wait for the stopped child
      if (row.erfolg) COM_markSuccess();
      KV_LaufBeendet = 1;
      SI_BerichtBeginnt();
      Ende(row.erfolg ? 2 : 1);
    });
    kill(helfer, SIGKILL);
    waitpid(helfer, nullptr, 0);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(g->fertig[0].load(), 1);
    ASSERT_GT(g->kind.load(), 0);
    EXPECT_NE(kill(g->kind, 0), 0) << "the child is left";
    if (row.erfolg && !row.wiederStoppen) {
      EXPECT_TRUE(g->ergebnis[1] == 4 || g->fortgesetzt == 1) << "the child was not continued";
    }
  }
}

// Under "-rtl" a parent that ends without a result waits for its child, which may
// still prove its goal, up to the child's own limit (counted in seconds from the
// fork) and its grace period; ending the child at once would lose its proof. The
// child proves a good while after the parent has begun to wait (many of the parent's
// looks at it), and long before its limit.
TEST(Kommunikation, UnderARealTimeLimitTheParentWaitsForItsChildsLaterProof) {
  constexpr int kLimit = 30;         // seconds: far beyond the child's work
  constexpr double kSpaeter = 1.0;   // seconds of waiting parent before the child's proof
  Zuordnung z;
  const KindErgebnis r = ImKindprozessHoechstens(kFrist, [] {
    g->vater = getpid();
    Aufbauen(100);
    PA_Paras.RealZeitlimit = kLimit;
    if (!COM_fork()) std::exit(3);
    if (!COM_Vadder) {
      g->kind = getpid();
      double wartet = -1;  // since when the parent waits at its end
      for (;;) {
        Arbeiten(1);
        if (wartet < 0 && g->ergebnis[0] != 0 && Zustand(g->vater) == 'S') wartet = Jetzt();
        if (wartet >= 0 && Jetzt() - wartet >= kSpaeter) break;
      }
      COM_markSuccess();
      Ende(2);
    }
    Arbeiten(10);
    g->ergebnis[0] = 1;  // out of work, without a result
    KV_LaufBeendet = 1;
    SI_BerichtBeginnt();
    const int status = COM_NormalesEnde();
    g->fertig[0] = 1;
    std::exit(status);
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(g->ergebnis[1].load(), 2) << "the child's proof is lost";
  EXPECT_EQ(g->fertig[1].load(), 1) << "the child was ended";
  EXPECT_EQ(g->fertig[0].load(), 1);
}

// A pair ends with the status of its winner's end. The parent's normal end returns
// the status of a child that won, however the child ended (a signal mapped as the
// program's own ends map it), and its own 0 otherwise. A SIGCHLD ignored by whoever
// started the program would have the child reaped unseen, its status lost.
TEST(Kommunikation, TheParentEndsWithTheStatusOfAWinningChild) {
  enum EndeT { kExit0, kExit4, kSigsegv, kSigkill, kSigabrt };
  const struct {
    const char *name;
    int gewinner;  // 0 nobody, 1 the parent, 2 the child
    EndeT ende;    // how the child ends
    bool sigchldIgnoriert;
    int status;    // of the program
  } rows[] = {
      {"the child won and ended normally", 2, kExit0, false, 0},
      {"the child won and could not write its results", 2, kExit4, false, 4},
      {"the child won and faulted", 2, kSigsegv, false, 5},
      {"the child won and aborted", 2, kSigabrt, false, 5},
      {"the child won and was killed", 2, kSigkill, false, 2},
      {"the child won, SIGCHLD ignored", 2, kExit4, true, 4},
      {"the parent won", 1, kExit4, false, 0},
      {"nobody won", 0, kExit4, false, 0},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    Zuordnung z;
    const KindErgebnis r = ImKindprozessHoechstens(kFrist, [&] {
      OhneKernabbild();
      if (row.sigchldIgnoriert) std::signal(SIGCHLD, SIG_IGN);
      Aufbauen(100);
      if (!COM_fork()) std::exit(3);
      if (!COM_Vadder) {
        if (row.gewinner == 2) COM_markSuccess();
        COM_stopComputing();
        COM_wakeOther();
        // The parent's result comes first: its end must not find the child gone first.
        if (row.gewinner == 1) WartenBis([] { return COM_getState() == 1; });
        switch (row.ende) {
          case kExit0: _exit(0);
          case kExit4: _exit(4);
          case kSigsegv: std::signal(SIGSEGV, SIG_DFL); raise(SIGSEGV); break;
          case kSigabrt: std::signal(SIGABRT, SIG_DFL); raise(SIGABRT); break;
          case kSigkill: raise(SIGKILL); break;
        }
        _exit(99);
      }
      if (row.gewinner == 1) COM_markSuccess();
      std::exit(COM_NormalesEnde());
    });
    EXPECT_EQ(r.status, row.status) << r.err;
  }
}

// Ctrl-C at a terminal reaches the whole process group: both processes end with the
// report (or, starved past the grace period on a busy machine, with the message on
// standard error), the parent after reaping the child. SIGHUP and SIGQUIT come the same
// way; SIGTERM is the model.
TEST(Kommunikation, ASignalToTheProcessGroupEndsThePair) {
  for (int signal : {SIGINT, SIGHUP, SIGQUIT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    Zuordnung z;
    const KindErgebnis r = ImKindprozess([&] {
      setpgid(0, 0);  // a group of the pair's own: the test's group is not signalled
      OhneKernabbild();
      g->vater = getpid();
      PA_Paras.Zeitlimit = PA_Paras.RealZeitlimit = PA_Paras.Memlimit = 0;
      std::atexit(BerichtVermerken);
      Aufbauen(100);
      if (!COM_fork()) std::exit(3);
      KV_LaufBeendet = 0;
      SI_SignalsSetzen();
      g->fertig[Ich()] = 1;  // reused: this process has its handlers
      // The completion loop looks for a recorded signal at every selection.
      bool sent = false;
      for (int i = 0; i < 1000000; i++) {
        SI_AnstehendeSignaleBehandeln();
        if (Arbeiten(1) == 4) break;
        if (!COM_Vadder && !sent && i >= 200 && g->fertig[0] == 1) {
          kill(-g->vater, signal);
          sent = true;
        }
      }
      std::exit(0);
    });
    EXPECT_EQ(r.status, 2) << r.err;
    size_t berichte = 0;
    for (int p : {0, 1}) {
      const bool notausgang =
          r.err.find(std::string(p == 0 ? "0> " : "1> ") + "\n\n TIMEOUT: Got SIGTERM\n") != std::string::npos;
      EXPECT_NE(g->berichtet[p] == 1, notausgang) << (p == 0 ? "the parent" : "the child") << "\n"
                                                  << r.out << r.err;
      berichte += g->berichtet[p];
    }
    size_t timeouts = 0;
    for (size_t at = 0; (at = r.out.find("status                     T\n\n\n TIMEOUT: Got SIGTERM\n", at)) != std::string::npos; at++)
      timeouts++;
    EXPECT_EQ(timeouts, berichte) << r.out;
    ASSERT_GT(g->vater.load(), 0);
    EXPECT_EQ(kill(-g->vater, 0), -1) << "a process of the pair is left";
  }
}

void TermMerken(int) { g->zeitFalsch = 1; }

// A parent killed outright: the child, waiting for its turn, notices that it has been
// orphaned and ends itself (SIGTERM to itself, as if told to).
TEST(Kommunikation, AnOrphanedChildEnds) {
  Zuordnung z;
  const KindErgebnis r = ImKindprozess([] {
    Aufbauen(100);
    if (!COM_fork()) std::exit(3);
    if (!COM_Vadder) {
      g->kind = getpid();
      struct sigaction a = {};
      a.sa_handler = TermMerken;
      sigaction(SIGTERM, &a, nullptr);
      Ende(Arbeiten(100000));
    }
    Arbeiten(50);
    kill(getpid(), SIGKILL);
  });
  EXPECT_EQ(r.status, 128 + SIGKILL);
  ASSERT_GT(g->kind.load(), 0);
  const double start = Jetzt();
  while (kill(g->kind, 0) == 0 && Jetzt() - start < kFrist) usleep(20000);
  EXPECT_NE(kill(g->kind, 0), 0) << "the orphan still runs";
  EXPECT_EQ(g->zeitFalsch.load(), 1) << "no SIGTERM to itself";
}

// Whichever process of the pair is killed outright, whenever, the other is not left
// waiting: it runs on alone to its end (a killed parent sends its child SIGTERM, which
// ends it). A process killed while it holds the lock of the winner field never gives
// it back; the other, finding its partner gone, records itself without the lock. The
// processes have their handlers, as in the program.
TEST(Kommunikation, WhicheverProcessIsKilledWhenTheOtherIsNotLeftWaiting) {
  enum Fall {
    kVaterVorDerGabelung,  // between COM_init and COM_fork
    kVaterMitten,
    kKindMitten,
    kMitSperre,            // right after it has taken the lock to record its success
    kVaterNachDemKind,     // the child has ended normally, the parent is not reaped yet
    kKindNachDemVater,     // the parent waits at its end
    kVaterAmEnde,          // killed by its child while it waits at its end
  };
  const struct {
    const char *name;
    Fall fall;
    bool vater;
  } rows[] = {
      {"parent killed before the fork", kVaterVorDerGabelung, true},
      {"parent killed in the middle of the run", kVaterMitten, true},
      {"child killed in the middle of the run", kKindMitten, false},
      {"parent killed holding the lock", kMitSperre, true},
      {"child killed holding the lock", kMitSperre, false},
      {"parent killed after the child's end", kVaterNachDemKind, true},
      {"child killed while the parent waits at its end", kKindNachDemVater, false},
      {"parent killed while it waits at its end", kVaterAmEnde, true},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    Zuordnung z;
    const KindErgebnis r = ImKindprozessHoechstens(kFrist, [&] {
      OhneKernabbild();
      PA_Paras.Zeitlimit = PA_Paras.RealZeitlimit = PA_Paras.Memlimit = 0;
      KV_LaufBeendet = 0;
      SI_SignalsSetzen();
      g->vater = getpid();
      Aufbauen(100);
      if (row.fall == kVaterVorDerGabelung) kill(getpid(), SIGKILL);
      if (!COM_fork()) std::exit(3);
      if (!COM_Vadder) g->kind = getpid();
      // Computes as the completion loop does, looking for a recorded signal at every
      // selection, until the kill it waits for (or its own end).
      const auto rechnen = [](int schritte, auto bis) {
        for (int i = 0; i < schritte && !bis(); i++) {
          SI_AnstehendeSignaleBehandeln();
          if (Arbeiten(1) == 4) break;
        }
      };
      const auto nie = [] { return false; };
      switch (row.fall) {
        case kVaterMitten:
        case kKindMitten:
          rechnen(200, nie);
          if (COM_Vadder == (row.fall == kVaterMitten)) kill(getpid(), SIGKILL);
          break;
        case kMitSperre:
          rechnen(200, nie);
          if (COM_Vadder == row.vater) {
            g_TodMitSperre = 1;
            COM_markSuccess();
            std::exit(5);  // not reached
          }
          // The survivor, alone, succeeds too.
          rechnen(2000, nie);
          COM_markSuccess();
          g->werte[Ich()] = COM_getState();
          Ende(2);
        case kVaterNachDemKind:
          if (!COM_Vadder) Ende(Arbeiten(200));
          rechnen(1 << 30, [] {  // a zombie, or reaped already in a timed wait
            const char zustand = Zustand(g->kind);
            return zustand == 'Z' || zustand == 0;
          });
          kill(getpid(), SIGKILL);
          break;
        case kKindNachDemVater:
        case kVaterAmEnde:
          if (COM_Vadder) {
            rechnen(200, nie);
            KV_LaufBeendet = 1;
            SI_BerichtBeginnt();
            Ende(1);
          }
          rechnen(1 << 30, [] { return g->ergebnis[0] != 0 && Zustand(g->vater) == 'S'; });
          kill(row.fall == kKindNachDemVater ? getpid() : g->vater.load(), SIGKILL);
          break;
        default:
          break;
      }
      // What is left of the pair runs to its end.
      rechnen(2000, nie);
      Ende(1);
    });
    // The program is the parent: killed, or ended after its child was killed.
    EXPECT_EQ(r.status, row.vater ? 128 + SIGKILL : 0) << r.out << r.err;
    // A child that survives its parent is ended by the SIGTERM of the parent's death,
    // in its own time.
    if (g->kind > 0) {
      EXPECT_TRUE(WartenBis([] {
        const char zustand = Zustand(g->kind);
        return zustand == 0 || zustand == 'Z';
      })) << "the child is left";
    }
    if (row.fall == kMitSperre && !row.vater) {
      EXPECT_EQ(g->werte[0].load(), 1) << "the parent is not the winner";
      EXPECT_EQ(g->fertig[0].load(), 1);
    }
  }
}

void Nichts(int) {}

// A wait on a semaphore is not restarted after a handler: a SIGUSR1 during a wait must
// not let the waiting process compute alongside the other.
TEST(Kommunikation, SignalsDuringTheWaitDoNotBreakTheTurns) {
  Zuordnung z;
  const KindErgebnis r = ImKindprozess([] {
    struct sigaction a = {};
    a.sa_handler = Nichts;
    a.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &a, nullptr);
    sigaction(SIGUSR2, &a, nullptr);
    Aufbauen(1000);
    g->vater = getpid();
    if (!COM_fork()) std::exit(3);
    if (!COM_Vadder) {
      // A third process keeps signalling both while they take turns. The ids are
      // known before it starts: a pid of 0 would signal the whole process group.
      const pid_t vater = g->vater, kind = getpid();
      if (vater > 0 && fork() == 0) {
        for (int i = 0; i < 400 && g->fertig[1] == 0; i++) {
          kill(vater, SIGUSR1);
          kill(kind, i % 2 ? SIGUSR1 : SIGUSR2);
          usleep(500);
        }
        _exit(0);
      }
    }
    Ende(Arbeiten(20000));
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(g->ueberlappungen.load(), 0);
  EXPECT_EQ(Log().size(), 40000u);
}

// Every end of either process posts the other's turn semaphore exactly once, also when
// a second end follows (a signal's emergency exit during the first): a partner waiting
// for its turn must run on at once, not at its next timed look, and a second post
// would let it pass a later wait of its own. The partner keeps off the semaphores
// after its first hand-over, so what stays in them is what the end posted. The program
// reads them once both ends are over: the page is its own.
void EndeNormal() { COM_NormalesEnde(); }
void EndeNotausgang() { COM_Notausgang(0); }
void EndeNotausgangBeenden() { COM_Notausgang(1); }
void EndeFreigeben() { COM_PartnerFreigeben(); }

TEST(Kommunikation, EveryEndPostsThePartnerExactlyOnce) {
  const struct {
    const char *name;
    void (*ende)();
  } ends[] = {
      {"normal end", EndeNormal},
      {"emergency exit", EndeNotausgang},
      {"emergency exit ending the child", EndeNotausgangBeenden},
      {"partner release", EndeFreigeben},
  };
  for (const auto &e : ends)
    for (int stirbt : {0, 1}) {  // 0 the parent ends, 1 the child
      SCOPED_TRACE(std::string(e.name) + (stirbt == 0 ? " of the parent" : " of the child"));
      Zuordnung z;
      const KindErgebnis r = ImKindprozess([&] {
        Aufbauen(100);
        if (!COM_fork()) std::exit(3);
        if (!COM_Vadder) {
          COM_wakeOther();  // the parent's first turn: it leaves COM_fork
          if (stirbt == 1) {
            while (g->fertig[0] == 0) usleep(1000);
            e.ende();
            COM_Notausgang(0);
            std::exit(0);
          }
          // Until the parent's post has come (or long after it should have).
          const double begin = Jetzt();
          while (COM_Semaphorenwert(2) == 0 && Jetzt() - begin < kFrist) usleep(1000);
          _exit(0);
        }
        g->fertig[0] = 1;
        if (stirbt == 0) {
          e.ende();  // it reaps the child
          COM_Notausgang(0);
        } else {
          int status;
          while (waitpid(COM_Kind, &status, 0) < 0 && errno == EINTR) {
          }
        }
        for (int k = 0; k < 3; k++) g->werte[k] = COM_Semaphorenwert(k);
        std::exit(0);
      });
      EXPECT_EQ(r.status, 0) << r.err;
      const int vater = g->werte[1], kind = g->werte[2];
      EXPECT_EQ(stirbt == 1 ? vater : kind, 1) << "posts on the partner's turn";
      EXPECT_EQ(stirbt == 1 ? kind : vater, 0) << "posts on the own turn";
      EXPECT_EQ(g->werte[0].load(), 1) << "the lock";
    }
}

TEST(Kommunikation, SharedRecordLayout) {
  EXPECT_EQ(sizeof(WechselZustandT), 32u);
  EXPECT_EQ(offsetof(WechselZustandT, Gewinner), 0u);
}

TEST(Kommunikation, DistributedModeIsEmpty) {
  size_t length = 7;
  EXPECT_EQ(DCM_RecvBytes(&length), nullptr);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(DCM_NextMsg(), 0);
  EXPECT_EQ(DCM_GetNoOfSlaves(), 0);
  EXPECT_EQ(DCM_RecvInt(), 0);
  EXPECT_EQ(DCM_RecvLong(), 0);
  EXPECT_EQ(DCM_RecvULong(), 0u);
}

}  // namespace
