// Runs a piece of the prover in a forked child and collects what it wrote and how
// it ended: the exits end the process, so they are observed from outside.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

struct KindErgebnis {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

inline std::string kp_Lesen(FILE *f) {
  std::string text;
  std::rewind(f);
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  std::fclose(f);
  return text;
}

template <class F>
KindErgebnis ImKindprozess(F body) {
  std::fflush(stdout);
  std::fflush(stderr);
  FILE *out = std::tmpfile();
  FILE *err = std::tmpfile();
  const pid_t child = fork();
  if (child == 0) {
    dup2(fileno(out), 1);
    dup2(fileno(err), 2);
    body();
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  KindErgebnis result;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = kp_Lesen(out);
  result.err = kp_Lesen(err);
  return result;
}

// Exit status of a program that had not ended by its deadline.
constexpr int kKeinEnde = -2;

// As ImKindprozess, for a program that would not end if what the test checks were
// broken: it leads a process group of its own, and if it has not ended after `frist`
// seconds of real time (a bound for a hang, not a measure of speed) the whole group is
// killed and the status is kKeinEnde.
template <class F>
KindErgebnis ImKindprozessHoechstens(double frist, F body) {
  std::fflush(stdout);
  std::fflush(stderr);
  FILE *out = std::tmpfile();
  FILE *err = std::tmpfile();
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    dup2(fileno(out), 1);
    dup2(fileno(err), 2);
    body();
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(0);
  }
  setpgid(child, child);
  timespec start, now;
  clock_gettime(CLOCK_MONOTONIC, &start);
  int status = 0;
  bool beendet = false;
  for (;;) {
    const pid_t r = waitpid(child, &status, WNOHANG);
    if (r == child) {
      beendet = true;
      break;
    }
    if (r < 0 && errno != EINTR) break;
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (static_cast<double>(now.tv_sec - start.tv_sec) + (now.tv_nsec - start.tv_nsec) / 1e9 > frist) {
      kill(-child, SIGKILL);
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    usleep(10000);
  }
  KindErgebnis result;
  if (!beendet)
    result.status = kKeinEnde;
  else
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = kp_Lesen(out);
  result.err = kp_Lesen(err);
  return result;
}
