// Two-process mode. After one fork the child runs strategy 1 and the parent strategy 2;
// they compute in turns, and at any moment at most one of them computes:
//
//   semaphore 0: lock of the winner field (initially 1)
//   semaphore 1: the parent's turn        (initially 0)
//   semaphore 2: the child's turn         (initially 0)
//
// A hand-over is V on the other's turn semaphore followed by P on one's own. A process
// that has stopped computing clears its active flag and posts the other's semaphore
// once more, so that the other never waits for it again.
//
// The set outlives every process that does not remove it, and a process killed outright
// removes nothing; so the set exists only while there is a partner left to remove it.
// It is made after the fork, by the child, under a fresh key that is written into the
// shared page before the set exists: a child killed while it makes the set leaves the
// key to its parent, which finds the set by it once it has reaped the child. A parent
// killed before or during the fork has made nothing. The set has served once either
// process stops computing for good (the other never waits again): that process removes
// it, so a partner killed after that leaves nothing behind; so does every end, and a
// process that finds its partner gone.
//
// Every wait is a timed one. Between two attempts the waiting process looks after its
// partner: the parent reaps a child that ended without a word (SIGKILL), the child
// notices that its parent is gone (it has been re-parented) and ends itself. And a
// signal during the wait (semop is never restarted on Linux) only makes it look at the
// recorded timeouts and wait again, instead of computing alongside the other process.
#include "RUN/Kommunikation.h"

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/sem.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "BASIC/Fehler.h"
#include "INF/Hauptkomponente.h"
#include "RUN/Parameter.h"
#include "RUN/Signale.h"

int COM_forked = 0;
int COM_Vadder = 0;
pid_t COM_Kind = 0;

// The shared page: the record both processes read, and the state of the set.
struct com_GemeinsamT {
  WechselZustandT Zustand;
  int32_t Schluessel;  // the key the child makes the set under; 0 before it has one
  int32_t SemId;       // valid from com_SET_BEREIT on
  int32_t Stand;       // com_SET_...
};

enum : int32_t {
  com_SET_OFFEN = 0,        // the child makes it (or never will: its parent was gone)
  com_SET_BEREIT = 1,       // made and initialised
  com_SET_FEHLT = 2,        // semget failed: the program goes on unforked
  com_SET_UNBRAUCHBAR = 3,  // its values could not be set: removed, unforked
  com_SET_ENTFERNT = 4,     // removed: no semaphore operation any more
};

static int com_SemId = -1;  // the published id, once this process has taken it
static com_GemeinsamT *com_Gemeinsam = nullptr;
static WechselZustandT *com_Zustand = nullptr;
static int com_SemaphorenAngelegt = 0;  // this process may still have to remove a set
static int com_Bereit = 0;
static int com_KindGeerntet = 0;  // parent: the child has been reaped, its id may be reused

enum { com_SEM_SPERRE = 0, com_SEM_VATER = 1, com_SEM_KIND = 2 };

// How long a wait lasts before the partner is looked after.
static constexpr long com_PRUEFINTERVALL_NS = 100L * 1000 * 1000;

// The parent's wait for its child looks this often whether the child has ended.
static constexpr long com_ERNTEINTERVALL_NS = 10L * 1000 * 1000;

// The parent looks this often whether the child has made the set.
static constexpr long com_ANLEGEINTERVALL_NS = 1000L * 1000;

// Keys tried for a new set before the program gives up and runs unforked.
static constexpr int com_SCHLUESSELVERSUCHE = 64;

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
static int com_EigeneSemaphore() { return COM_Vadder ? com_SEM_VATER : com_SEM_KIND; }
static int com_AndereSemaphore() { return COM_Vadder ? com_SEM_KIND : com_SEM_VATER; }

// No semaphore operation before the set is ready, nor once it is removed, by this
// process or by the other: its id may one day belong to a set of another program. A
// process that has not looked yet takes the id as the child published it.
static bool com_SetWeg() {
  if (com_Gemeinsam == nullptr || com_Lesen(com_Gemeinsam->Stand) != com_SET_BEREIT) return true;
  if (com_SemId < 0) com_SemId = com_Lesen(com_Gemeinsam->SemId);
  return false;
}

static bool com_Verschwunden(int fehler) { return fehler == EIDRM || fehler == EINVAL; }

// One semop on one element; 0 or -1 with errno (EIDRM once the set is gone). The lock
// is taken with SEM_UNDO: a process killed while holding it must not leave the other
// blocked on it for ever.
static int com_Semop(int number, int delta) {
  if (com_SetWeg()) {
    errno = EIDRM;
    return -1;
  }
  struct sembuf op;
  op.sem_num = static_cast<unsigned short>(number);
  op.sem_op = static_cast<short>(delta);
  op.sem_flg = number == com_SEM_SPERRE ? SEM_UNDO : 0;
  return semop(com_SemId, &op, 1);
}

// V never blocks; a signal may still interrupt it.
static int com_V(int number) {
  int r;
  while ((r = com_Semop(number, +1)) != 0 && errno == EINTR) {
  }
  return r;
}

// Removes the set, once per process: by its id, or by its key while it may be half
// made. Not in a parent whose child may still be making it: the set is the child's to
// remove then, until the parent has reaped it. False only when the removal failed for
// another reason than the set being gone. Async-signal-safe.
static bool com_SetEntfernen() {
  if (!com_SemaphorenAngelegt) return true;
  const int32_t stand = com_Lesen(com_Gemeinsam->Stand);
  int id = -1;
  if (stand == com_SET_BEREIT) {
    id = com_Lesen(com_Gemeinsam->SemId);
  } else if (stand == com_SET_OFFEN) {
    if (COM_forked && COM_Vadder && !com_KindGeerntet) return true;
    const key_t schluessel = com_Lesen(com_Gemeinsam->Schluessel);
    if (schluessel != IPC_PRIVATE) id = semget(schluessel, 0, 0);
  }
  com_SemaphorenAngelegt = 0;
  const bool entfernt = id < 0 || semctl(id, 0, IPC_RMID) == 0 || com_Verschwunden(errno);
  com_Schreiben(com_Gemeinsam->Stand, int32_t{com_SET_ENTFERNT});
  return entfernt;
}

// True when the partner can no longer hand over: the parent has reaped its child, or
// the child has lost its parent. The partner's active flag is cleared for it, so that
// from now on this process runs alone.
static bool com_PartnerVerloren() {
  if (COM_Vadder) {
    if (com_KindGeerntet) return true;
    int status;
    if (waitpid(COM_Kind, &status, WNOHANG) != COM_Kind) return false;
    com_KindGeerntet = 1;
  } else if (getppid() == COM_Kind) {
    return false;
  }
  com_Schreiben(com_AnderesAktiv(), int32_t{0});
  com_SetEntfernen();
  return true;
}

// P on this process's own turn semaphore, given up when the partner has stopped or is gone.
static void com_WartenAufZug() {
  struct sembuf op;
  op.sem_num = static_cast<unsigned short>(com_EigeneSemaphore());
  op.sem_op = -1;
  op.sem_flg = 0;
  for (;;) {
    if (com_SetWeg()) return;  // the other has stopped for good, or is gone
    struct timespec interval = {0, com_PRUEFINTERVALL_NS};
    if (semtimedop(com_SemId, &op, 1, &interval) == 0) return;
    if (errno == EINTR)
      SI_AnstehendeSignaleBehandeln();  // a recorded timeout or SIGTERM ends the run here
    else if (errno != EAGAIN)
      return;  // the set is gone: there is nobody left to wait for
    if (com_PartnerVerloren()) {
      // An orphaned child must not compute on unseen: it ends as if told to.
      if (!COM_Vadder) {
        kill(getpid(), SIGTERM);
        SI_AnstehendeSignaleBehandeln();
      }
      return;
    }
    if (com_Lesen(com_AnderesAktiv()) == 0) return;
  }
}

// Every process removes the set as it ends, whichever ends first: the other could be
// killed before its own end.
static void com_SemaphorenEntfernen() {
  if (!com_SetEntfernen()) our_warning("cannot deallocate semaphores");
}

void COM_init() {
  if (!PA_ForkErlaubt() || com_Bereit) return;
  void *mapping = mmap(nullptr, sizeof(com_GemeinsamT), PROT_READ | PROT_WRITE,
                       MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) {
    our_warning("no shared data\n");
    return;
  }
  com_Gemeinsam = static_cast<com_GemeinsamT *>(mapping);
  com_Zustand = &com_Gemeinsam->Zustand;
  com_Zustand->Gewinner = 0;
  com_Zustand->ZaehlerVater = 0;
  com_Zustand->ZaehlerKind = 0;
  com_Zustand->VaterAktiv = 1;
  com_Zustand->KindAktiv = 1;
  com_Gemeinsam->Schluessel = IPC_PRIVATE;
  com_Gemeinsam->SemId = -1;
  com_Gemeinsam->Stand = com_SET_OFFEN;
  static bool registriert = false;
  if (!registriert) {
    registriert = true;
    std::atexit(com_SemaphorenEntfernen);
  }
  com_SemaphorenAngelegt = 1;
  com_Bereit = 1;
}

// A fresh 64-bit value per call: the start of the key sequence of one pair.
static uint64_t com_Zufall() {
  uint64_t x = 0;
  if (getrandom(&x, sizeof x, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof x)) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    x = (static_cast<uint64_t>(t.tv_sec) << 32) ^ static_cast<uint64_t>(t.tv_nsec) ^
        (static_cast<uint64_t>(getpid()) << 20);
  }
  return x;
}

// SplitMix64: spreads consecutive states over all 64 bits.
static uint64_t com_Weiter(uint64_t *zustand) {
  uint64_t z = (*zustand += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Child: makes the set with the values 1, 0, 0 and publishes it. A key is published only
// once no set has it, and before the set is made: the parent of a child killed in
// between finds the set by it, and never removes a set of another program by a key
// that was taken. A child that cannot make the set says so and ends unseen; its parent
// goes on unforked.
static void com_SetAnlegen() {
  uint64_t zufall = com_Zufall();
  int id = -1;
  for (int versuch = 0; versuch < com_SCHLUESSELVERSUCHE && id < 0; versuch++) {
    const key_t schluessel = static_cast<key_t>(com_Weiter(&zufall) >> 32);
    if (schluessel == IPC_PRIVATE) continue;
    if (semget(schluessel, 0, 0) >= 0 || errno == EACCES) continue;  // taken
    if (errno != ENOENT) break;
    com_Schreiben(com_Gemeinsam->Schluessel, static_cast<int32_t>(schluessel));
    id = semget(schluessel, 3, IPC_CREAT | IPC_EXCL | 0600);
    if (id < 0 && errno != EEXIST) break;
  }
  if (id < 0) {
    com_Schreiben(com_Gemeinsam->Stand, int32_t{com_SET_FEHLT});
    _exit(0);
  }
  unsigned short werte[3] = {1, 0, 0};
  if (semctl(id, 0, SETALL, werte) != 0) {
    (void)semctl(id, 0, IPC_RMID);
    com_Schreiben(com_Gemeinsam->Stand, int32_t{com_SET_UNBRAUCHBAR});
    _exit(0);
  }
  com_SemId = id;
  com_Schreiben(com_Gemeinsam->SemId, static_cast<int32_t>(id));
  com_Schreiben(com_Gemeinsam->Stand, int32_t{com_SET_BEREIT});
}

// Parent: waits until the child has made the set. False when it could not: the child is
// reaped then, and the program goes on unforked. A child gone before its set was ready
// takes the set along (com_PartnerVerloren removes it), and the parent runs alone.
static bool com_SetAbwarten() {
  for (;;) {
    const int32_t stand = com_Lesen(com_Gemeinsam->Stand);
    if (stand == com_SET_BEREIT) {
      com_SemId = com_Lesen(com_Gemeinsam->SemId);
      return true;
    }
    if (stand == com_SET_ENTFERNT) return true;  // the child has stopped for good already
    if (stand == com_SET_FEHLT || stand == com_SET_UNBRAUCHBAR) {
      kill(COM_Kind, SIGKILL);  // it ends unseen anyway; so it cannot hold the parent
      while (waitpid(COM_Kind, nullptr, 0) < 0 && errno == EINTR) {
      }
      com_KindGeerntet = 1;
      com_SemaphorenAngelegt = 0;
      return false;
    }
    if (com_PartnerVerloren()) return true;
    struct timespec schritt = {0, com_ANLEGEINTERVALL_NS};
    if (nanosleep(&schritt, nullptr) != 0 && errno == EINTR) SI_AnstehendeSignaleBehandeln();
  }
}

int COM_fork() {
  if (!com_Bereit) return 0;
  // A pending partial line would otherwise be printed by both processes.
  std::fflush(nullptr);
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
    if (!com_SetAbwarten()) {
      const bool fehlt = com_Lesen(com_Gemeinsam->Stand) == com_SET_FEHLT;
      COM_forked = 0;
      COM_Vadder = 0;
      COM_Kind = 0;
      SI_Prozesspraefix = "";
      com_Bereit = 0;
      our_warning(fehlt ? "cannot allocate semaphores" : "cannot initialize semaphores");
      return 0;
    }
    if (com_Lesen(com_Zustand->KindAktiv)) com_WartenAufZug();
    return 1;
  }
  COM_Vadder = 0;
  SI_Prozesspraefix = "1> ";
  COM_Kind = vater;  // not getppid(): the parent may already be gone
  // A parent killed outright must not leave its child computing unseen, wherever the
  // child spends its time: it gets SIGTERM, as if the parent had ended it. A parent
  // gone before this request is caught by the re-check: the child makes no set then,
  // and ends as told.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != vater) {
    kill(getpid(), SIGTERM);
    return 1;
  }
  com_SetAnlegen();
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
  // Without the set the other process has stopped for good: there is nobody to lock
  // against.
  int attempts = 0;
  bool gesperrt = true;
  while (com_Semop(com_SEM_SPERRE, -1) != 0) {
    if (errno == EINTR) continue;
    if (com_Verschwunden(errno)) {
      gesperrt = false;
      break;
    }
    if (++attempts == 3) {
      our_warning("problems with acquiring lock");
      return;
    }
  }
  if (com_Lesen(com_Zustand->Gewinner) != 0)
    our_warning("illegal state change");
  else
    com_Schreiben(com_Zustand->Gewinner, static_cast<int16_t>(COM_Vadder ? 1 : 2));
  attempts = 0;
  while (gesperrt && com_V(com_SEM_SPERRE) != 0) {
    if (com_Verschwunden(errno)) break;
    if (++attempts == 3) {
      our_warning("problems with releasing lock");
      return;
    }
  }
}

void COM_wakeOther() {
  if (!COM_forked) return;
  com_Schreiben(com_EigenerZaehler(), HK_SelectZaehler & 0xffffffffu);
  (void)com_V(com_AndereSemaphore());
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
  for (;;) {
    int status;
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
  com_KindGeerntet = 1;
}

// This process stops computing for good: the other runs on alone and never waits for
// it again, so the set has served. Async-signal-safe.
static void com_Aufhoeren() {
  COM_stopComputing();
  COM_wakeOther();
  com_SetEntfernen();
}

void COM_NormalesEnde() {
  if (!COM_forked) return;
  com_Aufhoeren();
  COM_wait();
  com_SetEntfernen();  // a set the child was still making when it was reaped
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
  com_SetEntfernen();
}

void COM_Notausgang(int beenden) {
  if (COM_forked) {
    com_Aufhoeren();
    if (beenden) COM_kill();
    COM_wait();
  }
  com_SetEntfernen();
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
