// Runs a piece of the prover in a forked child and collects what it wrote and how
// it ended: the exits end the process, so they are observed from outside. Every child
// has a deadline: a fault that makes it hang ends as a failure of the test that started
// it, never as a hang of the whole test run.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

struct KindErgebnis {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

// ctest's bound on one test, in seconds of real time: the build sets it, longer under
// the sanitizers.
#ifndef KORV_TESTFRIST
#define KORV_TESTFRIST 300
#endif

// The deadline of a child whose test names none, in seconds of real time: a bound for a
// hang, not a measure of speed. The longest children (whole completions, under the
// sanitizers, on a machine busy twice over) take a small part of it; it lies well below
// ctest's bound, so that the test itself names the child that hung.
constexpr double kStandardFrist = KORV_TESTFRIST * 2.0 / 3;

// Exit status of a program that had not ended by its deadline.
constexpr int kKeinEnde = -2;

// The child a test waits for, 0 when none: the deadline of the whole test (Testfrist.cpp)
// ends its process group too.
inline std::atomic<pid_t> kp_LaufendesKind{0};

inline double kp_Sekunden(const timespec &seit) {
  timespec jetzt;
  clock_gettime(CLOCK_MONOTONIC, &jetzt);
  return static_cast<double>(jetzt.tv_sec - seit.tv_sec) + (jetzt.tv_nsec - seit.tv_nsec) / 1e9;
}

// Waits for `kind`, the leader of a process group of its own, until `frist` seconds of
// real time have passed since `beginn`. A child still running then has its whole group
// killed, and the test fails, naming `was` and the deadline; the result is false then.
// *status as waitpid gives it.
inline bool kp_AbwartenHoechstens(pid_t kind, const timespec &beginn, double frist, const char *was,
                                  int *status) {
  for (useconds_t pause = 500;;) {
    const pid_t r = waitpid(kind, status, WNOHANG);
    if (r == kind || (r < 0 && errno != EINTR)) return true;
    if (kp_Sekunden(beginn) > frist) {
      kill(-kind, SIGKILL);
      while (waitpid(kind, status, 0) < 0 && errno == EINTR) {
      }
      ADD_FAILURE() << was << " had not ended after its deadline of " << frist
                    << " s of real time (a bound for a hang): its process group was killed";
      return false;
    }
    usleep(pause);
    if (pause < 20000) pause *= 2;  // short children are collected at once
  }
}

// For a child that is meant to die of a signal: it leaves no core file behind.
inline void OhneKernabbild() {
  const struct rlimit kein = {0, 0};
  setrlimit(RLIMIT_CORE, &kein);
}

inline std::string kp_Lesen(FILE *f) {
  std::string text;
  std::rewind(f);
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  std::fclose(f);
  return text;
}

// The child leads a process group of its own, so that the deadline ends whatever it
// started as well; its output goes into the two files, and it ends with 0 when body
// returns.
struct kp_Kind {
  pid_t pid;
  FILE *out, *err;
};

template <class F>
kp_Kind kp_Starten(F body) {
  std::fflush(stdout);
  std::fflush(stderr);
  kp_Kind kind{0, std::tmpfile(), std::tmpfile()};
  kind.pid = fork();
  if (kind.pid == 0) {
    setpgid(0, 0);
    dup2(fileno(kind.out), 1);
    dup2(fileno(kind.err), 2);
    body();
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(0);
  }
  setpgid(kind.pid, kind.pid);  // either side may come first
  kp_LaufendesKind.store(kind.pid);
  return kind;
}

inline KindErgebnis kp_Ergebnis(int status, const kp_Kind &kind) {
  KindErgebnis result;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = kp_Lesen(kind.out);
  result.err = kp_Lesen(kind.err);
  return result;
}

// Runs body in a child that must end within `frist` seconds of real time; one that has
// not ended by then fails the test, and its status is kKeinEnde.
template <class F>
KindErgebnis ImKindprozessHoechstens(double frist, F body) {
  timespec beginn;
  clock_gettime(CLOCK_MONOTONIC, &beginn);
  const kp_Kind kind = kp_Starten(body);
  int status = 0;
  const bool beendet = kp_AbwartenHoechstens(kind.pid, beginn, frist, "the child", &status);
  kp_LaufendesKind.store(0);
  KindErgebnis result = kp_Ergebnis(status, kind);
  if (!beendet) result.status = kKeinEnde;
  return result;
}

template <class F>
KindErgebnis ImKindprozess(F body) {
  return ImKindprozessHoechstens(kStandardFrist, body);
}
