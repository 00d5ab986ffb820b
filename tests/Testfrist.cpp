// Every test of the unit-test process has a deadline of its own, so that a fault which
// makes a test hang (a loop made endless by a state some test left, a wait for
// something that never comes) ends the run with the test's name instead of hanging it.
// The children a test starts have shorter deadlines (Kindprozess.h), which name the
// child; this one covers what runs in the test process itself.
//
// The deadline is a timer of the process with a real-time signal of its own; no thread
// watches it, as a thread may hold a lock at the moment a test forks, and the child
// would inherit it held. A forked child inherits the handler but not the timer, so the
// signal never comes there. A test that ends the process itself (an exit of the prover
// reached in the test process instead of in a child) is named as well.
#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Kindprozess.h"

namespace {

// Seconds of real time: above the deadline of a child, below ctest's bound on a test.
constexpr int kTestFrist = KORV_TESTFRIST - 20;

pid_t tf_Prozess = 0;  // the test process; its children end silently
timer_t tf_Zeitgeber;
bool tf_Bereit = false;
char tf_Meldung[700];   // what the deadline prints, made when the test starts
volatile sig_atomic_t tf_Laeuft = 0;
char tf_Name[512];

void tf_Schreiben(const char *text) {
  for (size_t done = 0, n = std::strlen(text); done < n;) {
    const ssize_t k = write(2, text + done, n - done);
    if (k <= 0) return;
    done += static_cast<size_t>(k);
  }
}

void tf_FristAbgelaufen(int) {
  if (getpid() != tf_Prozess) return;
  const pid_t kind = kp_LaufendesKind.load();
  if (kind > 0) kill(-kind, SIGKILL);
  tf_Schreiben(tf_Meldung);
  _exit(1);
}

void tf_Stellen(int sekunden) {
  itimerspec t{};
  t.it_value.tv_sec = sekunden;
  timer_settime(tf_Zeitgeber, 0, &t, nullptr);
}

void tf_BeimEnde() {
  if (getpid() != tf_Prozess || !tf_Laeuft) return;
  char text[700];
  std::snprintf(text, sizeof text,
                "\n[  FAILED  ] %s ended the test process from inside the test\n", tf_Name);
  tf_Schreiben(text);
}

struct Testfrist : ::testing::EmptyTestEventListener {
  void OnTestProgramStart(const ::testing::UnitTest &) override {
    tf_Prozess = getpid();
    std::atexit(tf_BeimEnde);
    struct sigaction action {};
    action.sa_handler = tf_FristAbgelaufen;
    sigemptyset(&action.sa_mask);
    const int signal = SIGRTMIN + 7;
    sigaction(signal, &action, nullptr);
    sigevent ereignis{};
    ereignis.sigev_notify = SIGEV_SIGNAL;
    ereignis.sigev_signo = signal;
    tf_Bereit = timer_create(CLOCK_MONOTONIC, &ereignis, &tf_Zeitgeber) == 0;
  }
  void OnTestStart(const ::testing::TestInfo &test) override {
    std::snprintf(tf_Name, sizeof tf_Name, "%s.%s", test.test_suite_name(), test.name());
    std::snprintf(tf_Meldung, sizeof tf_Meldung,
                  "\n[  FAILED  ] %s had not ended after its deadline of %d s of real time (a "
                  "bound for a hang); the test process ends\n",
                  tf_Name, kTestFrist);
    tf_Laeuft = 1;
    if (tf_Bereit) tf_Stellen(kTestFrist);
  }
  void OnTestEnd(const ::testing::TestInfo &) override {
    if (tf_Bereit) tf_Stellen(0);
    tf_Laeuft = 0;
  }
};

const bool angemeldet = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new Testfrist);
  return true;
}();

}  // namespace
