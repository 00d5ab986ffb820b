// Runs of a binary that a test starts and may have to stop: the run leads a process
// group of its own, so that stopping it also stops the partner it forked, and every
// process of the group is reaped, none left running or lingering as a zombie.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <set>

// Before a run is started: the orphans of a killed run become children of this process
// instead of init's, so that they can be reaped here. Only for a process that waits for
// its children by pid: an adopted orphan would also end a wait for any child.
inline void WaisenAnnehmen() { prctl(PR_SET_CHILD_SUBREAPER, 1); }

// Called in the child before exec and in the parent after fork: whichever comes first
// makes the group, so no signal to the group can come before it exists.
inline void EigeneGruppe(pid_t kind) { setpgid(kind, kind); }

// Reaps what is left of the group led by `kind`; the ids go into `geerntet`.
inline void gr_RestErnten(pid_t kind, std::set<pid_t> *geerntet) {
  for (int rest;;) {
    const pid_t p = waitpid(-kind, &rest, 0);
    if (p > 0) {
      if (geerntet != nullptr) geerntet->insert(p);
    } else if (errno != EINTR) {
      break;
    }
  }
}

// Kills every process of the group led by `kind` and reaps them all, the leader first
// (its end hands its own children over to this process); the ids of the others go into
// `geerntet`. Returns the leader's status.
inline int GruppeBeenden(pid_t kind, std::set<pid_t> *geerntet = nullptr) {
  kill(-kind, SIGKILL);
  int status = 0;
  while (waitpid(kind, &status, 0) < 0 && errno == EINTR) {
  }
  gr_RestErnten(kind, geerntet);
  return status;
}

// After the leader has been reaped: a partner it forked may still run (one that closed
// its output, say), and would run on without any limit. Kills what is left of the group
// and reaps it. The group's id cannot be taken by another process while a member is
// left, even as a zombie, and orphans come here to be reaped (WaisenAnnehmen).
inline void GruppeAufraeumen(pid_t kind, std::set<pid_t> *geerntet = nullptr) {
  kill(-kind, SIGKILL);
  gr_RestErnten(kind, geerntet);
}
