// Two-process mode. After one fork the child runs strategy 1 and the parent strategy 2;
// they compute in turns, and at any moment at most one of them computes. Three
// semaphores, shared between the processes, sit in the page both of them map:
//
//   Sperre:  lock of the winner field (initially 1)
//   Zug[0]:  the parent's turn        (initially 0)
//   Zug[1]:  the child's turn         (initially 0)
//
// A hand-over is V on the other's turn semaphore followed by P on one's own. A process
// that has stopped computing clears its active flag and posts the other's semaphore
// once more, so that the other never waits for it again.
//
// The page is anonymous and made before the fork: it has no name and no entry in any
// table of the system, and goes with the last of the two processes, however they end.
// So nothing is ever left to remove, not even after a kill of both at once.
//
// Every wait is a timed one. Between two attempts the waiting process looks after its
// partner: the parent reaps a child that ended without a word (SIGKILL), the child
// notices that its parent is gone (it has been re-parented) and ends itself. A partner
// killed while it held the lock never gives it back; but a process whose partner is
// gone has nobody to lock against. And a signal during the wait only makes it look at
// the recorded timeouts and wait again, instead of computing alongside the other.
#include "RUN/Kommunikation.h"

#include <semaphore.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>

#include "BASIC/Fehler.h"
#include "INF/Hauptkomponente.h"
#include "RUN/Parameter.h"
#include "RUN/Signale.h"

int COM_forked = 0;
int COM_Vadder = 0;
pid_t COM_Kind = 0;

// The shared page: the record both processes read, and the semaphores.
struct com_GemeinsamT {
  WechselZustandT Zustand;
  sem_t Sperre;
  sem_t Zug[2];  // [0] the parent's turn, [1] the child's
};

static com_GemeinsamT *com_Gemeinsam = nullptr;
static WechselZustandT *com_Zustand = nullptr;
static int com_Bereit = 0;
static int com_KindGeerntet = 0;  // parent: the child has been reaped, its id may be reused
static int com_KindStatus = 0;    // parent: the reaped child's wait status

// This process has stopped computing for good and posted the other's turn: it posts it
// once only, whichever of its ends come one after the other.
static volatile sig_atomic_t com_Aufgehoert = 0;

// How long a wait lasts before the partner is looked after.
static constexpr long com_PRUEFINTERVALL_NS = 100L * 1000 * 1000;

// The parent's wait for its child looks this often whether the child has ended.
static constexpr long com_ERNTEINTERVALL_NS = 10L * 1000 * 1000;

// How long a child told to end may take before it is killed: its own grace period to
// notice the signal, and twice as long again to write its report and go.
static constexpr int64_t com_ENDFRIST_MS = 3 * static_cast<int64_t>(SI_NOTFRIST) * 1000;

// Parent: the child has been told to end; from now on the wait for it is bounded.
static volatile sig_atomic_t com_EndeVerlangt = 0;

// Parent: when the child was forked (monotonic milliseconds). The child's real-time
// limit counts from about then, as it arms its own timers.
static int64_t com_GabelungMs = 0;

static int64_t com_Millisekunden() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

template <class T>
static T com_Lesen(T &field) {
  return std::atomic_ref<T>(field).load();
}
template <class T>
static void com_Schreiben(T &field, T value) {
  std::atomic_ref<T>(field).store(value);
}

static int32_t &com_EigenesAktiv() { return COM_Vadder ? com_Zustand->VaterAktiv : com_Zustand->KindAktiv; }
static int32_t &com_AnderesAktiv() { return COM_Vadder ? com_Zustand->KindAktiv : com_Zustand->VaterAktiv; }
static uint64_t &com_EigenerZaehler() { return COM_Vadder ? com_Zustand->ZaehlerVater : com_Zustand->ZaehlerKind; }
static uint64_t &com_AndererZaehler() { return COM_Vadder ? com_Zustand->ZaehlerKind : com_Zustand->ZaehlerVater; }
static sem_t *com_EigenerZug() { return &com_Gemeinsam->Zug[COM_Vadder ? 0 : 1]; }
static sem_t *com_AndererZug() { return &com_Gemeinsam->Zug[COM_Vadder ? 1 : 0]; }

// True when the partner can no longer hand over: the parent has reaped its child, or
// the child has lost its parent. The partner's active flag is cleared for it, so that
// from now on this process runs alone.
static bool com_PartnerVerloren() {
  if (COM_Vadder) {
    if (com_KindGeerntet) return true;
    int status;
    if (waitpid(COM_Kind, &status, WNOHANG) != COM_Kind) return false;
    com_KindGeerntet = 1;
    com_KindStatus = status;
  } else if (getppid() == COM_Kind) {
    return false;
  }
  com_Schreiben(com_AnderesAktiv(), int32_t{0});
  return true;
}

// P on s: 1 once taken; 0 when given up, because the partner is gone or (with
// bisAufhoeren) has stopped computing; -1 with errno when the wait itself failed.
static int com_P(sem_t *s, bool bisAufhoeren) {
  for (;;) {
    struct timespec bis;
    clock_gettime(CLOCK_MONOTONIC, &bis);
    bis.tv_nsec += com_PRUEFINTERVALL_NS;
    if (bis.tv_nsec >= 1000000000L) {
      bis.tv_sec += 1;
      bis.tv_nsec -= 1000000000L;
    }
    if (sem_clockwait(s, CLOCK_MONOTONIC, &bis) == 0) return 1;
    if (errno == EINTR)
      SI_AnstehendeSignaleBehandeln();  // a recorded timeout or SIGTERM ends the run here
    else if (errno != ETIMEDOUT)
      return -1;
    if (com_PartnerVerloren()) {
      // An orphaned child must not compute on unseen: it ends as if told to.
      if (!COM_Vadder) {
        kill(getpid(), SIGTERM);
        SI_AnstehendeSignaleBehandeln();
      }
      return 0;
    }
    if (bisAufhoeren && com_Lesen(com_AnderesAktiv()) == 0) return 0;
  }
}

// P on this process's own turn, given up when the partner has stopped or is gone.
static void com_WartenAufZug() { (void)com_P(com_EigenerZug(), true); }

void COM_init() {
  if (!PA_ForkErlaubt() || com_Bereit) return;
  void *mapping = mmap(nullptr, sizeof(com_GemeinsamT), PROT_READ | PROT_WRITE,
                       MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) {
    our_warning("no shared data\n");
    return;
  }
  com_GemeinsamT *gemeinsam = static_cast<com_GemeinsamT *>(mapping);
  if (sem_init(&gemeinsam->Sperre, 1, 1) != 0 || sem_init(&gemeinsam->Zug[0], 1, 0) != 0 ||
      sem_init(&gemeinsam->Zug[1], 1, 0) != 0) {
    munmap(mapping, sizeof(com_GemeinsamT));
    our_warning("cannot initialize semaphores");
    return;
  }
  com_Gemeinsam = gemeinsam;
  com_Zustand = &gemeinsam->Zustand;
  com_Zustand->Gewinner = 0;
  com_Zustand->ZaehlerVater = 0;
  com_Zustand->ZaehlerKind = 0;
  com_Zustand->VaterAktiv = 1;
  com_Zustand->KindAktiv = 1;
  com_Bereit = 1;
}

int COM_fork() {
  if (!com_Bereit) return 0;
  // A pending partial line would otherwise be printed by both processes.
  std::fflush(nullptr);
  // Ignored (as its starter left it), SIGCHLD would have the child reaped unseen: the
  // parent could neither notice a child gone without a word nor learn how it ended.
  struct sigaction kindsignal;
  if (sigaction(SIGCHLD, nullptr, &kindsignal) == 0 && kindsignal.sa_handler == SIG_IGN)
    std::signal(SIGCHLD, SIG_DFL);
  const pid_t vater = getpid();
  const pid_t kind = fork();
  if (kind < 0) {
    our_warning("fork failed!");
    return 0;
  }
  COM_forked = 1;
  if (kind > 0) {
    com_GabelungMs = com_Millisekunden();
    COM_Kind = kind;
    COM_Vadder = 1;
    SI_Prozesspraefix = "0> ";
    // The child computes first.
    if (com_Lesen(com_Zustand->KindAktiv)) com_WartenAufZug();
    return 1;
  }
  COM_Vadder = 0;
  SI_Prozesspraefix = "1> ";
  COM_Kind = vater;  // not getppid(): the parent may already be gone
  // A parent killed outright must not leave its child computing unseen, wherever the
  // child spends its time: it gets SIGTERM, as if the parent had ended it. A parent
  // gone before this request is caught by the re-check.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != vater) kill(getpid(), SIGTERM);
  return 1;
}

int COM_getState() {
  if (!COM_forked) return 0;
  return com_Lesen(com_Zustand->Gewinner);
}

uint64_t COM_GlobalTime() {
  const uint64_t own = HK_SelectZaehler & 0xffffffffu;
  if (!COM_forked) return own;
  return own + com_Lesen(com_AndererZaehler());
}

void COM_markSuccess() {
  if (!COM_forked) return;
  int attempts = 0;
  int gesperrt;
  while ((gesperrt = com_P(&com_Gemeinsam->Sperre, false)) < 0) {
    if (++attempts == 3) {
      our_warning("problems with acquiring lock");
      return;
    }
  }
  // Not locked (0): the partner is gone, perhaps with the lock; nobody is left to lock
  // against.
  if (com_Lesen(com_Zustand->Gewinner) != 0)
    our_warning("illegal state change");
  else
    com_Schreiben(com_Zustand->Gewinner, static_cast<int16_t>(COM_Vadder ? 1 : 2));
  attempts = 0;
  while (gesperrt && sem_post(&com_Gemeinsam->Sperre) != 0) {
    if (++attempts == 3) {
      our_warning("problems with releasing lock");
      return;
    }
  }
}

void COM_wakeOther() {
  if (!COM_forked) return;
  com_Schreiben(com_EigenerZaehler(), HK_SelectZaehler & 0xffffffffu);
  (void)sem_post(com_AndererZug());
}

void COM_sleep() {
  if (!COM_forked) return;
  if (com_Lesen(com_AnderesAktiv())) com_WartenAufZug();
}

void COM_stopComputing() {
  if (!COM_forked) return;
  com_Schreiben(com_EigenesAktiv(), int32_t{0});
}

// A stopped child would keep the SIGTERM pending, and its parent waiting, until someone
// continued it: it is continued at once, so that it still ends with its report.
void COM_kill() {
  if (!COM_forked || !COM_Vadder || com_KindGeerntet) return;
  com_EndeVerlangt = 1;
  kill(COM_Kind, SIGTERM);
  kill(COM_Kind, SIGCONT);
}

// The wait looks again and again instead of blocking in waitpid: a SIGTERM during it
// (its handler tells the child to end) must bound it, and waitpid would be restarted
// after the handler. A child that has not ended when its time to end is over (stopped
// again, or stuck) is killed: the parent must not be kept beyond its own end.
//
// The wait is bounded at a normal end too, where no signal is left to end it (the
// timers are off once the summary begins). With the parent's own result the child has
// nothing left to do but notice the winner: it is continued, in case it was stopped
// while it waited for its turn, and has its time to end. Otherwise the child may still
// find the result and is waited for, but not past its real-time limit and the grace
// period to notice it (a stopped child would never see its timer): then it is told to
// end. The continued child ends with its own report; it gets no SIGTERM before it
// must, which would replace its report by a timeout report.
// Async-signal-safe: the exits of the signal handlers wait here too.
void COM_wait() {
  if (!COM_forked || !COM_Vadder || com_KindGeerntet) return;
  const int64_t grenze = PA_RealZeitlimit() > 0
                             ? com_GabelungMs + (static_cast<int64_t>(PA_RealZeitlimit()) + SI_NOTFRIST) * 1000
                             : -1;
  int64_t frist = -1;
  int status = 0;
  for (;;) {
    const pid_t r = waitpid(COM_Kind, &status, WNOHANG);
    if (r == COM_Kind || (r < 0 && errno != EINTR)) break;
    const int64_t jetzt = com_Millisekunden();
    if (frist < 0) {
      if (!com_EndeVerlangt && com_Lesen(com_Zustand->Gewinner) == 1) {
        kill(COM_Kind, SIGCONT);
        frist = jetzt + com_ENDFRIST_MS;
      } else if (!com_EndeVerlangt && grenze >= 0 && jetzt >= grenze) {
        COM_kill();
      }
      if (com_EndeVerlangt) frist = jetzt + com_ENDFRIST_MS;
    } else if (jetzt >= frist) {
      kill(COM_Kind, SIGKILL);
      while (waitpid(COM_Kind, &status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    struct timespec schritt = {0, com_ERNTEINTERVALL_NS};
    nanosleep(&schritt, nullptr);
  }
  com_KindStatus = status;
  com_KindGeerntet = 1;
}

// The status a program ends with whose end was the child's: its own exit status, and
// for a signal the status the program gives itself for such an end. A signal from
// outside or from a limit (SIGKILL is what the parent sends a child that overstays its
// time to end, and what the kernel sends at the hard processor-time limit) ends it as
// a timeout, 2; any other (SIGSEGV, SIGBUS, SIGABRT, SIGPIPE, ...) as a crash, 5.
static int com_StatusDesEndes(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (!WIFSIGNALED(status)) return 5;
  switch (WTERMSIG(status)) {
    case SIGTERM:
    case SIGINT:
    case SIGHUP:
    case SIGQUIT:
    case SIGALRM:
    case SIGVTALRM:
    case SIGXCPU:
    case SIGKILL:
      return 2;
    default:
      return 5;
  }
}

// This process stops computing for good: the other runs on alone and never waits for
// it again. Async-signal-safe.
static void com_Aufhoeren() {
  COM_stopComputing();
  if (com_Aufgehoert) return;
  com_Aufgehoert = 1;
  COM_wakeOther();
}

int COM_NormalesEnde() {
  if (!COM_forked) return 0;
  com_Aufhoeren();
  COM_wait();
  // The pair ends as its winner ended: a child that won but could not write its
  // results must not be reported as a success by its parent.
  if (COM_Vadder && com_KindGeerntet && com_Lesen(com_Zustand->Gewinner) == 2)
    return com_StatusDesEndes(com_KindStatus);
  return 0;
}

void COM_PartnerSignalisieren(int signal) {
  if (!COM_forked) return;
  if (COM_Vadder) {
    if (!com_KindGeerntet) kill(COM_Kind, signal);
  } else if (getppid() == COM_Kind) {
    kill(COM_Kind, signal);
  }
}

void COM_PartnerFreigeben() {
  if (!COM_forked) return;
  com_Aufhoeren();
  COM_kill();
  COM_wait();
}

void COM_Notausgang(int beenden) {
  if (!COM_forked) return;
  com_Aufhoeren();
  if (beenden) COM_kill();
  COM_wait();
}

int COM_Semaphorenwert(int nummer) {
  if (com_Gemeinsam == nullptr || nummer < 0 || nummer > 2) return -1;
  sem_t *s = nummer == 0 ? &com_Gemeinsam->Sperre : &com_Gemeinsam->Zug[nummer - 1];
  int wert = -1;
  return sem_getvalue(s, &wert) == 0 ? wert : -1;
}

// ---- the distributed mode: no peer, nothing to do ----

void DCM_Start() {}
int DCM_GetNoOfSlaves() { return 0; }
void DCM_SendInt(int) {}
int DCM_RecvInt() { return 0; }
void DCM_SendBytes(const void *, size_t) {}
void *DCM_RecvBytes(size_t *length) {
  if (length != nullptr) *length = 0;
  return nullptr;
}
void DCM_SendLong(long) {}
long DCM_RecvLong() { return 0; }
void DCM_SendULong(unsigned long) {}
unsigned long DCM_RecvULong() { return 0; }
void DCM_StartActive() {}
void DCM_SendActive() {}
void DCM_SendEnd() {}
int DCM_NextMsg() { return 0; }
void DCM_SendExpand() {}
void DCM_SendWhoIsWho() {}
void DCM_StartReturn() {}
void DCM_SendReturn() {}
void DCM_SlaveStart() {}
