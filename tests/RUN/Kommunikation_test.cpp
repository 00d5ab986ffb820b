// The two-process mode over a fake workload. Each case runs a whole forked pair inside
// a child of the test process (the "program"), and the pair writes what it did into
// memory shared with the test: a log of steps, overlaps, the semaphore set's id. The
// set is created through the real semget, which the test binary wraps so that it can
// learn the id, simulate a failure, and kill a process of the pair while it makes the
// set.
#include "RUN/Kommunikation.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/sem.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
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

static int g_SemgetVersagt = 0;

// Where the wrapper of semget puts the id of a set made: memory shared with the test.
static std::atomic<int> *g_SemIdZiel = nullptr;

// Asked to, the test keeps the set when the pair removes it, so that the values the
// ends of the pair left can be read once both processes are gone.
static int g_SetBehalten = 0;

// A process of the pair killed at a moment of making the set, which the child does
// right after the fork: the child itself, or its parent (the child waits until it is
// gone, so that it goes on as an orphan).
enum TodesmomentT { kNie, kVorSemget, kNachSemget, kNachSetall };
static int g_Todesmoment = kNie;
static bool g_TodDesVaters = false;
static std::atomic<int> *g_KindZiel = nullptr;
static std::atomic<int> *g_TodZiel = nullptr;  // set once the wrapper has killed

static void TodAusloesen(int moment) {
  if (g_Todesmoment != moment || !COM_forked || COM_Vadder || getppid() != COM_Kind) return;
  if (g_KindZiel != nullptr) *g_KindZiel = getpid();
  if (g_TodZiel != nullptr) *g_TodZiel = 1;
  if (!g_TodDesVaters) kill(getpid(), SIGKILL);
  const pid_t vater = getppid();
  kill(vater, SIGKILL);
  while (getppid() == vater) usleep(1000);
}

union SemArgument {
  int val;
  struct semid_ds *buf;
  unsigned short *array;
};

extern "C" int __real_semctl(int id, int number, int command, ...);
extern "C" int __wrap_semctl(int id, int number, int command, ...) {
  SemArgument argument{};
  switch (command) {
    case IPC_RMID:
    case GETVAL:
    case GETPID:
    case GETNCNT:
    case GETZCNT:
      break;  // these take no fourth argument
    default: {
      va_list rest;
      va_start(rest, command);
      argument = va_arg(rest, SemArgument);
      va_end(rest);
    }
  }
  if (command == IPC_RMID && g_SetBehalten) return 0;
  const int r = __real_semctl(id, number, command, argument);
  if (command == SETALL) TodAusloesen(kNachSetall);
  return r;
}

extern "C" int __real_semget(key_t key, int n, int flags);
extern "C" int __wrap_semget(key_t key, int n, int flags) {
  if (g_SemgetVersagt) {
    errno = ENOSPC;
    return -1;
  }
  const bool anlegen = (flags & IPC_CREAT) != 0;
  if (anlegen) TodAusloesen(kVorSemget);
  const int id = __real_semget(key, n, flags);
  if (anlegen && id >= 0 && g_SemIdZiel != nullptr) *g_SemIdZiel = id;
  if (anlegen) TodAusloesen(kNachSemget);
  return id;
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
  std::atomic<int> semId;
  std::atomic<int> kind;           // the child's pid
  std::atomic<int> vater;
  std::atomic<int> zeitFalsch;     // COM_GlobalTime disagreed with the counts
  std::atomic<uint64_t> zaehler[2];  // [0] parent, [1] child: own count at the last hand-over
  std::atomic<int> fertig[2];
  std::atomic<int> ergebnis[2];
  std::atomic<int> werte[3];       // the set's values as the pair left them
  std::atomic<int> getoetet;       // a wrapper killed a process of the pair
  std::atomic<int> berichtet[2];   // this process ended through its exit handlers
  std::atomic<int> fortgesetzt;    // the stopped child was seen continued
};

Gemeinsam *g = nullptr;

Gemeinsam *Anlegen() {
  void *m = mmap(nullptr, sizeof(Gemeinsam), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS,
                 -1, 0);
  EXPECT_NE(m, MAP_FAILED);
  Gemeinsam *neu = new (m) Gemeinsam();
  neu->semId = -1;
  return neu;
}

bool SetExistiert(int id) {
  struct semid_ds ds;
  return semctl(id, 0, IPC_STAT, &ds) == 0;
}

// The shared memory of one case. At its end a set the pair left goes (a case that
// failed half-way, a program killed at its deadline, a set kept on purpose), after the
// case's own checks: no case leaves a set behind in the system.
struct Zuordnung {
  Zuordnung() {
    g = Anlegen();
    g_SemIdZiel = &g->semId;
    g_KindZiel = &g->kind;
    g_TodZiel = &g->getoetet;
  }
  ~Zuordnung() {
    if (g->semId >= 0 && SetExistiert(g->semId)) __real_semctl(g->semId, 0, IPC_RMID);
    g_SemIdZiel = nullptr;
    g_KindZiel = nullptr;
    g_TodZiel = nullptr;
    munmap(g, sizeof(Gemeinsam));
  }
};

// The pair made its set, and the set is gone.
::testing::AssertionResult SetEntfernt() {
  if (g->semId < 0) return ::testing::AssertionFailure() << "the pair made no set";
  if (SetExistiert(g->semId)) return ::testing::AssertionFailure() << "set " << g->semId << " is left";
  return ::testing::AssertionSuccess();
}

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
  EXPECT_TRUE(SetEntfernt());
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
    int forkErlaubt, semgetVersagt;
    std::string err;
  } cases[] = {
      {"-fork off", 0, 0, ""},
      {"no semaphores", 1, 1, "Warning: cannot allocate semaphores\n"},
  };
  for (const Fall &c : cases) {
    Zuordnung z;
    const KindErgebnis r = ImKindprozess([&] {
      PA_Paras.ForkErlaubt = c.forkErlaubt;
      g_SemgetVersagt = c.semgetVersagt;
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

// The child's end removes the set, as the parent could be killed before its own end;
// the parent, alone from then on, computes and succeeds without it, and reaps the
// child.
TEST(Kommunikation, TheChildsEndRemovesTheSetAndTheParentGoesOnWithoutIt) {
  Zuordnung z;
  const KindErgebnis r = ImKindprozess([] {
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
    g->fertig[0] = SetExistiert(g->semId) ? 1 : 0;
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
  EXPECT_EQ(g->fertig[0].load(), 0) << "the set outlived the child's end";
  EXPECT_EQ(g->ergebnis[0].load(), 1);
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(SetEntfernt());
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
    EXPECT_TRUE(SetEntfernt()) << c.name;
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
    EXPECT_TRUE(SetEntfernt());
  }
}

// A segmentation fault in either process: the prefix tells which one, the partner is
// woken and runs on alone, and the set goes although no exit handler runs.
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
    EXPECT_TRUE(SetEntfernt()) << stirbt;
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
// are taken the same way: the default action would leave the semaphore set behind. The
// child has no end of its own: only the signal passed on ends the program.
TEST(Kommunikation, SigtermToAParentWaitingAtItsEndReachesTheChild) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal));
    Zuordnung z;
    const KindErgebnis r = ImKindprozessHoechstens(kFrist, [&] {
      const struct rlimit keinKern = {0, 0};
      setrlimit(RLIMIT_CORE, &keinKern);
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
    EXPECT_TRUE(SetEntfernt());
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
      const struct rlimit keinKern = {0, 0};
      setrlimit(RLIMIT_CORE, &keinKern);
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
    EXPECT_TRUE(SetEntfernt());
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
// Either way the parent ends normally, the child is gone, and so is the set.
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
    EXPECT_TRUE(SetEntfernt());
  }
}

// Ctrl-C at a terminal reaches the whole process group: both processes end with the
// report (or, starved past the grace period on a busy machine, with the message on
// standard error), the parent after reaping the child, and the set goes. SIGHUP and
// SIGQUIT come the same way; SIGTERM is the model.
TEST(Kommunikation, ASignalToTheProcessGroupEndsThePairAndRemovesTheSet) {
  for (int signal : {SIGINT, SIGHUP, SIGQUIT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    Zuordnung z;
    const KindErgebnis r = ImKindprozess([&] {
      setpgid(0, 0);  // a group of the pair's own: the test's group is not signalled
      const struct rlimit keinKern = {0, 0};
      setrlimit(RLIMIT_CORE, &keinKern);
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
    EXPECT_TRUE(SetEntfernt());
    ASSERT_GT(g->vater.load(), 0);
    EXPECT_EQ(kill(-g->vater, 0), -1) << "a process of the pair is left";
  }
}

void TermMerken(int) { g->zeitFalsch = 1; }

// A parent killed outright: the child, waiting for its turn, notices that it has been
// orphaned, ends itself (SIGTERM to itself, as if told to) and removes the set.
TEST(Kommunikation, AnOrphanedChildEndsAndRemovesTheSet) {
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
  while ((kill(g->kind, 0) == 0 || SetExistiert(g->semId)) && Jetzt() - start < kFrist) usleep(20000);
  EXPECT_NE(kill(g->kind, 0), 0) << "the orphan still runs";
  EXPECT_TRUE(SetEntfernt());
  EXPECT_EQ(g->zeitFalsch.load(), 1) << "no SIGTERM to itself";
}

// Whichever process of the pair is killed outright, whenever, no set outlives the
// pair: a set exists only while a process is left that removes it. The processes have
// their handlers, as in the program (a killed parent sends its child SIGTERM).
TEST(Kommunikation, NoSetOutlivesThePairWhicheverProcessIsKilledWhen) {
  enum Fall {
    kVaterVorDerGabelung,  // between COM_init and COM_fork
    kBeimAnlegen,          // by the wrappers, at g_Todesmoment
    kVaterMitten,
    kKindMitten,
    kVaterNachDemKind,     // the child has ended normally, the parent is not reaped yet
    kKindNachDemVater,     // the parent waits at its end
    kVaterAmEnde,          // killed by its child while it waits at its end
  };
  const struct {
    const char *name;
    Fall fall;
    int moment;
    bool vater;
  } rows[] = {
      {"parent killed before the fork", kVaterVorDerGabelung, kNie, true},
      {"parent killed before the child makes the set", kBeimAnlegen, kVorSemget, true},
      {"parent killed while the child makes the set", kBeimAnlegen, kNachSemget, true},
      {"parent killed once the set has its values", kBeimAnlegen, kNachSetall, true},
      {"child killed before it makes the set", kBeimAnlegen, kVorSemget, false},
      {"child killed while it makes the set", kBeimAnlegen, kNachSemget, false},
      {"child killed once the set has its values", kBeimAnlegen, kNachSetall, false},
      {"parent killed in the middle of the run", kVaterMitten, kNie, true},
      {"child killed in the middle of the run", kKindMitten, kNie, false},
      {"parent killed after the child's end", kVaterNachDemKind, kNie, true},
      {"child killed while the parent waits at its end", kKindNachDemVater, kNie, false},
      {"parent killed while it waits at its end", kVaterAmEnde, kNie, true},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    Zuordnung z;
    const KindErgebnis r = ImKindprozessHoechstens(kFrist, [&] {
      const struct rlimit keinKern = {0, 0};
      setrlimit(RLIMIT_CORE, &keinKern);
      PA_Paras.Zeitlimit = PA_Paras.RealZeitlimit = PA_Paras.Memlimit = 0;
      KV_LaufBeendet = 0;
      SI_SignalsSetzen();
      g_Todesmoment = row.moment;
      g_TodDesVaters = row.vater;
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
    if (row.fall == kBeimAnlegen) {
      EXPECT_EQ(g->getoetet.load(), 1) << "not killed where meant";
    }
    // The orphan of a killed parent ends in its own time.
    if (g->kind > 0) {
      EXPECT_TRUE(WartenBis([] {
        const char zustand = Zustand(g->kind);
        return zustand == 0 || zustand == 'Z';
      })) << "the child is left";
    }
    EXPECT_FALSE(g->semId >= 0 && SetExistiert(g->semId)) << "set " << g->semId << " is left";
  }
}

void Nichts(int) {}

// semop is not restarted after a handler: a SIGUSR1 during a wait must not let the
// waiting process compute alongside the other.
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

// Every end of either process posts the other's turn semaphore exactly once: a
// partner waiting for its turn must run on at once, not at its next timed look, and a
// second post would let it pass a later wait of its own. The partner keeps off the
// semaphores after its first hand-over, and the set outlives the ends, so what stays
// in it is what the end posted. The program reads it once both ends are over and then
// removes the set itself, so that no set is left even if the test goes no further.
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
        g_SetBehalten = 1;
        Aufbauen(100);
        if (!COM_fork()) std::exit(3);
        if (!COM_Vadder) {
          COM_wakeOther();  // the parent's first turn: it leaves COM_fork
          if (stirbt == 1) {
            while (g->fertig[0] == 0) usleep(1000);
            e.ende();
            std::exit(0);
          }
          // Until the parent's post has come (or long after it should have).
          const double begin = Jetzt();
          while (semctl(g->semId, 2, GETVAL) == 0 && Jetzt() - begin < kFrist) usleep(1000);
          _exit(0);
        }
        g->fertig[0] = 1;
        if (stirbt == 0) {
          e.ende();  // it reaps the child
        } else {
          int status;
          while (waitpid(COM_Kind, &status, 0) < 0 && errno == EINTR) {
          }
        }
        for (int k = 0; k < 3; k++) g->werte[k] = semctl(g->semId, k, GETVAL);
        __real_semctl(g->semId, 0, IPC_RMID);
        std::exit(0);
      });
      EXPECT_EQ(r.status, 0) << r.err;
      const int vater = g->werte[1], kind = g->werte[2];
      EXPECT_EQ(stirbt == 1 ? vater : kind, 1) << "posts on the partner's turn";
      EXPECT_EQ(stirbt == 1 ? kind : vater, 0) << "posts on the own turn";
      EXPECT_EQ(g->werte[0].load(), 1) << "the lock";
      EXPECT_TRUE(SetEntfernt());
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
