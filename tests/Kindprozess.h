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

// The child of both runners: its output goes into the two files, and it ends with 0
// when body returns.
struct kp_Kind {
  pid_t pid;
  FILE *out, *err;
};

template <class F>
kp_Kind kp_Starten(bool eigeneGruppe, F body) {
  std::fflush(stdout);
  std::fflush(stderr);
  kp_Kind kind{0, std::tmpfile(), std::tmpfile()};
  kind.pid = fork();
  if (kind.pid == 0) {
    if (eigeneGruppe) setpgid(0, 0);
    dup2(fileno(kind.out), 1);
    dup2(fileno(kind.err), 2);
    body();
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(0);
  }
  if (eigeneGruppe) setpgid(kind.pid, kind.pid);
  return kind;
}

inline KindErgebnis kp_Ergebnis(int status, const kp_Kind &kind) {
  KindErgebnis result;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = kp_Lesen(kind.out);
  result.err = kp_Lesen(kind.err);
  return result;
}

template <class F>
KindErgebnis ImKindprozess(F body) {
  const kp_Kind kind = kp_Starten(false, body);
  int status = 0;
  waitpid(kind.pid, &status, 0);
  return kp_Ergebnis(status, kind);
}

// Exit status of a program that had not ended by its deadline.
constexpr int kKeinEnde = -2;

// As ImKindprozess, for a program that would not end if what the test checks were
// broken: it leads a process group of its own, and if it has not ended after `frist`
// seconds of real time (a bound for a hang, not a measure of speed) the whole group is
// killed and the status is kKeinEnde.
template <class F>
KindErgebnis ImKindprozessHoechstens(double frist, F body) {
  const kp_Kind kind = kp_Starten(true, body);
  const pid_t child = kind.pid;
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
  KindErgebnis result = kp_Ergebnis(status, kind);
  if (!beendet) result.status = kKeinEnde;
  return result;
}
