// Every test of the unit-test process has a deadline of its own, so that a fault which
// makes a test hang (a loop made endless by a state some test left, a wait for
// something that never comes) ends the run with the test's name instead of hanging it.
// The children a test starts have shorter deadlines (Kindprozess.h), which name the
// child; this one covers what runs in the test process itself.
//
// A thread watches the clock: it holds no lock a forked child could inherit, and it
// blocks every signal, so that the signals meant for the tests reach the main thread.
// A test that ends the process itself (an exit of the prover reached in the test process
// instead of in a child) is named as well.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Kindprozess.h"

namespace {

// Seconds of real time: above the deadline of a child, below ctest's limit of 300 s.
constexpr int kTestFrist = 280;

pid_t tf_Prozess = 0;                     // the test process; its children exit silently
char tf_Name[512];                        // the running test
std::atomic<long long> tf_Beginn{-1};     // its start in ns of CLOCK_MONOTONIC; -1: none

long long tf_Jetzt() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

void tf_Schreiben(const char *text) {
  for (size_t done = 0, n = std::strlen(text); done < n;) {
    const ssize_t k = write(2, text + done, n - done);
    if (k <= 0) return;
    done += static_cast<size_t>(k);
  }
}

void *tf_Wache(void *) {
  for (;;) {
    sleep(1);
    const long long beginn = tf_Beginn.load();
    if (beginn < 0 || tf_Jetzt() - beginn < kTestFrist * 1000000000LL) continue;
    // The test and its child are ended from here: the main thread is the one that hangs.
    const pid_t kind = kp_LaufendesKind.load();
    if (kind > 0) kill(-kind, SIGKILL);
    char text[700];
    std::snprintf(text, sizeof text,
                  "\n[  FAILED  ] %s had not ended after its deadline of %d s of real time (a "
                  "bound for a hang); the test process ends\n",
                  tf_Name, kTestFrist);
    tf_Schreiben(text);
    _exit(1);
  }
}

void tf_BeimEnde() {
  if (getpid() != tf_Prozess || tf_Beginn.load() < 0) return;
  char text[700];
  std::snprintf(text, sizeof text, "\n[  FAILED  ] %s ended the test process from inside the test\n",
                tf_Name);
  tf_Schreiben(text);
}

struct Testfrist : ::testing::EmptyTestEventListener {
  void OnTestProgramStart(const ::testing::UnitTest &) override {
    tf_Prozess = getpid();
    std::atexit(tf_BeimEnde);
    sigset_t alle, vorher;
    sigfillset(&alle);
    pthread_sigmask(SIG_SETMASK, &alle, &vorher);  // the thread inherits the mask
    pthread_t wache;
    if (pthread_create(&wache, nullptr, tf_Wache, nullptr) == 0) pthread_detach(wache);
    pthread_sigmask(SIG_SETMASK, &vorher, nullptr);
  }
  void OnTestStart(const ::testing::TestInfo &test) override {
    std::snprintf(tf_Name, sizeof tf_Name, "%s.%s", test.test_suite_name(), test.name());
    tf_Beginn.store(tf_Jetzt());
  }
  void OnTestEnd(const ::testing::TestInfo &) override { tf_Beginn.store(-1); }
};

const bool angemeldet = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new Testfrist);
  return true;
}();

}  // namespace
