/*
 * Checks each error exit in a child process: its exit status, which stream it writes to, its text,
 * and the summary it prints first on stdout. Further tests cover the status letter in that
 * summary, the placeholders used before a specification or the clock exist, and the raising of
 * soft memory limits on running out of memory.
 */
#include "BASIC/Fehler.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <regex>
#include <string>

#include "Kindprozess.h"
#include "RUN/Parameter.h"

namespace {

enum Strom { STDOUT, STDERR };

struct Ausgang {
  const char *name;
  void (*call)(const char *);
  int status;
  Strom stream;
  const char *expected;  // exactly what the stream holds, or the tail of the summary
};

const Ausgang ausgaenge[] = {
    {"our_error", our_error, 4, STDOUT, "\n\n ERROR: kaputt \n"},
    {"our_out_of_mem_error", our_out_of_mem_error, 11, STDOUT, "\n\n ERROR: kaputt \n"},
    {"our_assertion_failed", our_assertion_failed, 6, STDERR, "Assertion failed :\nkaputt"},
    {"our_warning", our_warning, 0, STDERR, "Warning: kaputt\n"},
    {"not_yet_implemented", not_yet_implemented, 5, STDERR, "Not implemented: kaputt"},
    {"our_fatal_error", our_fatal_error, 3, STDERR, "Fatal error: kaputt"},
};

TEST(Fehler, EveryExitHasItsStreamTextAndStatus) {
  for (const Ausgang &a : ausgaenge) {
    SCOPED_TRACE(a.name);
    const KindErgebnis r = ImKindprozess([&] { a.call("kaputt"); });
    EXPECT_EQ(r.status, a.status);
    if (a.stream == STDERR) {
      EXPECT_EQ(r.err, a.expected);
      EXPECT_EQ(r.out, "");
    } else {
      // The summary comes first; the message ends the output.
      ASSERT_GE(r.out.size(), std::strlen(a.expected)) << r.out;
      EXPECT_EQ(r.out.substr(r.out.size() - std::strlen(a.expected)), a.expected) << r.out;
      // A start position of 0 for rfind means stdout begins with "\nProblem", so the summary comes
      // before the message.
      EXPECT_EQ(r.out.rfind("\nProblem", 0), 0u) << r.out;
      EXPECT_EQ(r.err, "");
    }
  }
}

TEST(Fehler, SummaryCarriesTheStatusLetter) {
  const KindErgebnis error = ImKindprozess([] { our_error("x"); });
  EXPECT_NE(error.out.find("\nstatus                     E\n"), std::string::npos) << error.out;
  const KindErgebnis memory = ImKindprozess([] { our_out_of_mem_error("x"); });
  EXPECT_NE(memory.out.find("\nstatus                     M\n"), std::string::npos) << memory.out;
}

TEST(Fehler, ErrorBeforeAnySpecificationNamesNoProblem) {
  const KindErgebnis r = ImKindprozess([] { our_error("frueh"); });
  // No specification has been read in the child, so the problem name prints as "(null)".
  EXPECT_NE(r.out.find("\nProblem               (null) "), std::string::npos) << r.out;
}

TEST(Fehler, ErrorBeforeTheClockStartedReportsNoTime) {
  const KindErgebnis r = ImKindprozess([] { our_error("frueh"); });
  EXPECT_TRUE(std::regex_search(r.out, std::regex("\nwallclock\\.time +0\\.000s ")));
  EXPECT_TRUE(std::regex_search(r.out, std::regex("\nprocess\\.time +0\\.000s ")));
}

// Observed from an exit handler, which runs after the summary.
void LimitsMelden() {
  // Prints 1 for each limit whose soft value equals its hard value.
  struct rlimit data, as;
  getrlimit(RLIMIT_DATA, &data);
  getrlimit(RLIMIT_AS, &as);
  std::fprintf(stderr, "data %d as %d", data.rlim_cur == data.rlim_max, as.rlim_cur == as.rlim_max);
}

TEST(Fehler, OutOfMemoryRaisesSoftLimitsWhenALimitIsSet) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer runtime needs an unlimited address space";
#endif
  for (int memlimit : {0, 100}) {
    SCOPED_TRACE(memlimit);
    const KindErgebnis r = ImKindprozess([memlimit] {
      PA_Paras.Memlimit = memlimit;
      struct rlimit l;
      for (int resource : {RLIMIT_DATA, RLIMIT_AS}) {
        getrlimit(resource, &l);
        // An unlimited hard limit is replaced by 2^45 so that halving it gives a finite soft limit
        // below the hard one.
        l.rlim_max = l.rlim_max == RLIM_INFINITY ? (rlim_t{1} << 45) : l.rlim_max;
        l.rlim_cur = l.rlim_max / 2;
        setrlimit(resource, &l);
      }
      // The handler runs at exit, after our_out_of_mem_error has run, so it sees the limits as
      // they are left; a memlimit of 100 must raise both to their hard values, and 0 must leave
      // them unchanged.
      std::atexit(LimitsMelden);
      our_out_of_mem_error("voll");
    });
    EXPECT_EQ(r.status, 11);
    EXPECT_EQ(r.err, memlimit > 0 ? "data 1 as 1" : "data 0 as 0");
  }
}

}  // namespace
