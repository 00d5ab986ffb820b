// Runs a piece of the prover in a forked child and collects what it wrote and how
// it ended: the exits end the process, so they are observed from outside.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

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
