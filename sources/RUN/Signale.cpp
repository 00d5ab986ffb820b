// Signals, timers and resource limits. Per run: the handlers, the one-shot timers of
// "-tl" (process time) and "-rtl" (real time), and the limits of "-ml" and of the total
// processor time (three times the larger time limit).
#include "RUN/Signale.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "BASIC/Aufwaertsrufe.h"
#include "INF/BeweisObjekt.h"
#include "RUN/Kommunikation.h"
#include "RUN/KorvantheimII.h"
#include "RUN/Parameter.h"
#include "RUN/Statistiken.h"
#include "RUN/Zeitmessung.h"

volatile sig_atomic_t SI_Statistikanforderung1 = 0;
volatile sig_atomic_t SI_Statistikanforderung2 = 0;
const char *SI_Prozesspraefix = "";

enum : sig_atomic_t { si_NICHTS = 0, si_ZEIT = 1, si_TERM = 2 };
volatile sig_atomic_t SI_Anstehend = si_NICHTS;

// Set once the closing summary has begun: a signal after it changes nothing.
static volatile sig_atomic_t si_Bericht = 0;

// Headroom of the hard processor-time limit over the soft one: SIGXCPU comes only
// while the hard limit is not reached yet (at the hard limit Linux sends SIGKILL).
static constexpr rlim_t si_CPU_SPIELRAUM = 5;

static const char *si_Text(sig_atomic_t what) { return what == si_TERM ? "Got SIGTERM" : "Timeout"; }

static void si_Schreiben(const char *text) {
  ssize_t ignored = write(2, text, std::strlen(text));
  (void)ignored;
}

// The grace period of a recorded signal ran out with the signal still unnoticed.
[[noreturn]] static void si_Notausgang() {
  si_Schreiben(SI_Prozesspraefix);
  si_Schreiben(SI_Anstehend == si_TERM ? "\n\n TIMEOUT: Got SIGTERM\n" : "\n\n TIMEOUT: Timeout\n");
  BOB_EigeneDateiEntfernen();
  COM_Notausgang(1);
  _exit(2);
}

// When the grace period of the recorded timeout began.
static struct timespec si_FristBeginn;

// Another timer, or a SIGTERM passed on by the partner, may come while the first
// signal's grace period runs (both processes of a pair reach their "-rtl" together);
// only the grace period itself, run out, ends the process without its summary.
static bool si_FristAbgelaufen() {
  struct timespec jetzt;
  clock_gettime(CLOCK_MONOTONIC, &jetzt);
  const int64_t ms = (jetzt.tv_sec - si_FristBeginn.tv_sec) * 1000 +
                     (jetzt.tv_nsec - si_FristBeginn.tv_nsec) / 1000000;
  return ms >= static_cast<int64_t>(SI_NOTFRIST) * 1000 - 100;
}

static void si_Vormerken(sig_atomic_t what) {
  if (si_Bericht) return;
  if (SI_Anstehend != si_NICHTS) {
    if (si_FristAbgelaufen()) si_Notausgang();
    return;
  }
  SI_Anstehend = what;
  clock_gettime(CLOCK_MONOTONIC, &si_FristBeginn);
  alarm(SI_NOTFRIST);
}

static void si_Zeitueberschreitung(int) { si_Vormerken(si_ZEIT); }
// After its loop a forked parent only waits for its child, which may run on alone for
// long: a SIGTERM then goes on to the child, or the program could not be stopped.
static void si_SIGTERM(int) {
  if (KV_LaufBeendet) COM_kill();
  si_Vormerken(si_TERM);
}

// SIGALRM serves both the real-time limit and the grace period.
static void si_SIGALRM(int) { si_Vormerken(si_ZEIT); }

static void si_SIGXCPU(int) {
  BOB_EigeneDateiEntfernen();
  COM_Notausgang(1);
  _exit(2);
}

// The partner is woken and runs on alone; the parent waits for it. The process ends
// through the system call itself: the handler may run on the signal stack, where a
// sanitizer would take a call of a function that never returns for a stack switch.
static void si_PartnerWeckenUndEnden() {
  BOB_EigeneDateiEntfernen();
  COM_Notausgang(0);
  syscall(SYS_exit_group, 5);
}

static void si_SIGSEGV(int) {
  si_Schreiben(SI_Prozesspraefix);
  si_Schreiben("Unrecoverable Segmentation Fault\n");
  si_PartnerWeckenUndEnden();
}

// Both processes write to the one closed output: the partner ends as this one does
// (its own handler passes it back, harmlessly), or it would compute on unseen.
static void si_SIGPIPE(int) {
  COM_PartnerSignalisieren(SIGPIPE);
  si_PartnerWeckenUndEnden();
}

static void si_SIGUSR1(int) {
  SI_Statistikanforderung1 = 1;
  SI_Statistikanforderung2 = 1;
}

static void si_SIGUSR2(int) {}

static void si_Installieren(int signal, void (*handler)(int), int flags = 0) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | flags;
  sigaction(signal, &action, nullptr);
}

static void si_Standard(int signal) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

static void si_Zeitgeber(int which, int seconds) {
  struct itimerval timer;
  std::memset(&timer, 0, sizeof timer);
  timer.it_value.tv_sec = seconds;
  setitimer(which, &timer, nullptr);
}

static void si_Grenze(int resource, rlim_t soft, rlim_t hard) {
  struct rlimit limit;
  limit.rlim_cur = soft;
  limit.rlim_max = hard;
  setrlimit(resource, &limit);
}

// Matching, unification and the orderings recurse along terms, and a derived term can
// hold hundreds of thousands of cells: the stack may grow far beyond the usual 8 MB.
// When it overflows all the same, the SIGSEGV handler runs on a stack of its own, so
// the run still ends with its message and status.
static constexpr rlim_t si_STAPEL = rlim_t{1} << 30;
alignas(16) static char si_Signalstapel[1 << 16];

static void si_StapelVorbereiten() {
  struct rlimit limit;
  // RLIM_INFINITY is the largest value: an unlimited stack stays so.
  if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur < si_STAPEL)
    si_Grenze(RLIMIT_STACK, std::min(limit.rlim_max, si_STAPEL), limit.rlim_max);
  stack_t stapel;
  std::memset(&stapel, 0, sizeof stapel);
  stapel.ss_sp = si_Signalstapel;
  stapel.ss_size = sizeof si_Signalstapel;
  sigaltstack(&stapel, nullptr);
}

// The limits armed by SI_VorabSetzen, -1 once a run has taken them over.
static int si_VorabZeitlimit = -1, si_VorabRealZeitlimit = -1;

// The timer handlers stay installed after their first expiry (no SA_RESETHAND): the
// grace period's SIGALRM is what ends a run that does not notice the first. Without zeitgeber
// the timers, and a timeout they recorded, are left as they are.
static void si_Setzen(bool zeitgeber) {
  // A SIGTERM that the run before did not notice still ends the program, within the
  // grace period it started; only a timer of that run is forgotten.
  const bool term = SI_Anstehend == si_TERM;
  if (term) zeitgeber = false;
  if (zeitgeber) {
    SI_Anstehend = si_NICHTS;
    si_Bericht = 0;
  }
  si_Installieren(SIGTERM, si_SIGTERM);
  // Ctrl-C, a closed terminal and SIGQUIT end the run as SIGTERM does, with the report
  // with the partner ended and the protocol's own files removed.
  si_Installieren(SIGINT, si_SIGTERM);
  si_Installieren(SIGHUP, si_SIGTERM);
  si_Installieren(SIGQUIT, si_SIGTERM);
  si_StapelVorbereiten();
  si_Installieren(SIGSEGV, si_SIGSEGV, SA_ONSTACK);
  si_Installieren(SIGXCPU, si_SIGXCPU);
  si_Installieren(SIGALRM, si_SIGALRM);
  if (PA_Zeitlimit() > 0) {
    si_Installieren(SIGVTALRM, si_Zeitueberschreitung);
    if (zeitgeber) si_Zeitgeber(ITIMER_VIRTUAL, PA_Zeitlimit());
  }
  if (PA_RealZeitlimit() > 0 && zeitgeber) si_Zeitgeber(ITIMER_REAL, PA_RealZeitlimit());
  if (PA_Zeitlimit() > 0 || PA_RealZeitlimit() > 0) {
    const rlim_t seconds =
        3 * static_cast<rlim_t>(PA_Zeitlimit() > PA_RealZeitlimit() ? PA_Zeitlimit()
                                                                     : PA_RealZeitlimit());
    si_Grenze(RLIMIT_CPU, seconds, seconds + si_CPU_SPIELRAUM);
  }
  if (PA_Memlimit() > 0) {
    // 64 bits: 2048 megabytes and more would overflow a 32-bit byte count.
    const rlim_t bytes = static_cast<rlim_t>(PA_Memlimit()) * 1048576;
    si_Grenze(RLIMIT_DATA, bytes, bytes + 10485760);
    si_Grenze(RLIMIT_AS, bytes, bytes + 10485760);
    si_Grenze(RLIMIT_CORE, 0, 0);
  }
  SI_Statistikanforderung1 = 0;
  SI_Statistikanforderung2 = 0;
  si_Installieren(SIGUSR1, si_SIGUSR1);
  si_Installieren(SIGUSR2, si_SIGUSR2);
  si_Installieren(SIGPIPE, si_SIGPIPE);
}

void SI_VorabSetzen() {
  si_Setzen(true);
  si_VorabZeitlimit = PA_Zeitlimit();
  si_VorabRealZeitlimit = PA_RealZeitlimit();
}

// The first run keeps counting from the start of the program, unless its options gave
// other limits. A forked child inherits no timers: it starts its own.
void SI_SignalsSetzen() {
  const bool weiter = si_VorabZeitlimit == PA_Zeitlimit() &&
                      si_VorabRealZeitlimit == PA_RealZeitlimit() && !(COM_forked && !COM_Vadder);
  si_VorabZeitlimit = si_VorabRealZeitlimit = -1;
  si_Setzen(!weiter);
}

void SI_SignalsDeaktivieren() {
  if (PA_Zeitlimit() > 0) {
    si_Zeitgeber(ITIMER_VIRTUAL, 0);
    si_Standard(SIGVTALRM);
  }
  // The real-time timer also carries the grace period of a recorded timeout, which
  // must stay armed (and its handler installed) while the final system is printed:
  // SIGTERM still ends that printing with the timeout report.
  if (SI_Anstehend == si_NICHTS) si_Zeitgeber(ITIMER_REAL, 0);
  SI_Statistikanforderung1 = 0;
  // SIGINT keeps its handler: a forked parent waiting for its child must pass it on.
  si_Standard(SIGUSR1);
}

void SI_AnstehendeSignaleBehandeln() {
  const sig_atomic_t what = SI_Anstehend;
  if (what == si_NICHTS || si_Bericht) return;
  si_Bericht = 1;
  // Normal context from here on: the report is printed as at any other end.
  si_Zeitgeber(ITIMER_REAL, 0);
  ZM_StoppGesamtZeit();
  ST_TimeoutStatistik(si_Text(what));
  COM_PartnerFreigeben();
  std::exit(2);
}

void SI_BerichtBeginnt() {
  si_Bericht = 1;
  si_Zeitgeber(ITIMER_REAL, 0);
}
