// Fatal exits. Each writes its report and ends the process with a fixed status
// through the normal process exit, so that buffered output is flushed and the exit
// handlers (the check of standard output, the removal of a protocol's own file) run.
//
// In a forked pair every exit first releases the partner: the child clears its
// active flag and wakes the parent, the parent ends and reaps the child. Otherwise
// the partner would wait for its turn for ever.
#include "BASIC/Fehler.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "BASIC/Aufwaertsrufe.h"

// Guards against an exit reached again from inside a summary.
static bool fe_ImAusgang = false;

[[noreturn]] static void fe_Beenden(int status) {
  COM_PartnerFreigeben();
  std::exit(status);
}

void our_error(const char *text) {
  if (!fe_ImAusgang) {
    fe_ImAusgang = true;
    ZM_StoppGesamtZeit();
    ST_ErrorStatistik(text);
  }
  fe_Beenden(4);
}

static void fe_SoftlimitAnheben(int resource) {
  struct rlimit limit;
  if (getrlimit(resource, &limit) != 0) return;
  limit.rlim_cur = limit.rlim_max;
  (void)setrlimit(resource, &limit);
}

void our_out_of_mem_error(const char *text) {
  // The summary itself needs a little memory: give it the headroom that "-ml" kept back.
  if (PA_Memlimit() > 0) {
    fe_SoftlimitAnheben(RLIMIT_DATA);
    fe_SoftlimitAnheben(RLIMIT_AS);
  }
  if (!fe_ImAusgang) {
    fe_ImAusgang = true;
    ZM_StoppGesamtZeit();
    ST_NoMemory(text);
  }
  fe_Beenden(11);
}

void our_assertion_failed(const char *text) {
  std::fprintf(stderr, "Assertion failed :\n%s", text);
  fe_Beenden(6);
}

void our_warning(const char *text) { std::fprintf(stderr, "Warning: %s\n", text); }

void not_yet_implemented(const char *text) {
  std::fprintf(stderr, "Not implemented: %s", text);
  fe_Beenden(5);
}

void our_fatal_error(const char *text) {
  std::fprintf(stderr, "Fatal error: %s", text);
  std::fflush(stderr);
  fe_Beenden(3);
}
