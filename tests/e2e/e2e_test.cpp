// End-to-end runner: starts the real binary for every case of tests/e2e/cases.txt
// and checks its exit status and its standard output and standard error.
//
// A case is a block of lines:
//   case: <name>                 starts a case
//   args: <word> <word> ...      the arguments; {e2e} is this directory, {src} the source tree
//   status: <n>                  the expected exit status (default 0)
//   timeout: <seconds>           ends the run as failed after this long (default 120)
//   sigterm: <seconds>           sends SIGTERM to the run after this long (or once the run
//                                catches it, if it has not installed its handler by then)
//   signal: <ms> <SIG> <whom> [forked]
//                                sends SIGKILL, SIGTERM or SIGUSR1 after <ms> milliseconds
//                                to the "parent" (the run) or to its forked "child" (sent
//                                as soon as the child is seen, if it appears later; a
//                                signal other than SIGKILL once the process catches it);
//                                with "forked", to the parent too only once the child has
//                                been seen (a slow start may not have forked by <ms>)
//   stdout= <text>               standard output is exactly <text> (C escapes: \n \t \\)
//   stdout~ <regex>              standard output contains a match of <regex>
//   stdout! <regex>              standard output contains no match of <regex>
//   stdout1 <regex>              standard output holds exactly one match of <regex>
//   stderr= / stderr~ / stderr! / stderr1  the same for standard error
//   check: proof                 every cnf record on standard output follows from what it
//                                cites, and every conjecture is closed (BeweisPruefer.h);
//                                a cancellation only once the binary has proved that the
//                                symbol cancels in that argument (KuerzbarkeitBelegen)
//   check: protocol              the same without requiring closed conjectures
//   check: completed             the printed completed system is convergent on the axioms
//   check: semaphores            no System V object (semaphore set, shared memory
//                                segment, message queue) that the run or its child made
//                                or touched is left once everything it started has ended
//   sanitizer: skip              the case is skipped in a build with the address
//                                sanitizer, whose runtime cannot live under the
//                                address-space limit of "-ml"
// The specification for the checks is the last argument ending in ".spec".
// Lines starting with '#' and empty lines between cases are ignored.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/sem.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../Kindprozess.h"
#include "../Prozessgruppe.h"
#include "../Temporaer.h"
#include "BeweisPruefer.h"

extern const char SANITIZER_OPTIONEN[];

namespace {

// The time a lemma run of the proof check may take (twice: without and with the
// built-in strategies).
constexpr int kLemmaSekunden = 5;

struct Check {
  bool onStdout;
  char kind;  // '=', '~', '!', '1'
  std::string text;
};

struct Signal {
  long ms;
  int number;
  bool toChild;
  bool forked;  // not before the run's child has been seen
};

struct Case {
  std::string name;
  std::vector<std::string> args;
  int status = 0;
  int timeout = 120;
  int sigterm = -1;
  std::vector<Signal> signals;
  std::vector<Check> checks;
  std::vector<std::string> independent;  // "proof", "protocol", "completed"
  bool ohneSanitizer = false;
  int line = 0;
};

std::string Unescape(const std::string &s) {
  std::string out;
  for (size_t i = 0; i < s.size(); i++) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    switch (s[++i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      default: out += '\\'; out += s[i];
    }
  }
  return out;
}

std::string Substitute(std::string word) {
  const std::pair<std::string, std::string> vars[] = {{"{e2e}", KORV_E2E_DIR},
                                                      {"{src}", KORV_QUELLDIR}};
  for (const auto &[key, value] : vars)
    for (size_t at; (at = word.find(key)) != std::string::npos;) word.replace(at, key.size(), value);
  return word;
}

std::vector<Case> LoadCases() {
  std::vector<Case> cases;
  std::ifstream in(std::string(KORV_E2E_DIR) + "/cases.txt");
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    number++;
    if (line.empty() || line[0] == '#') continue;
    auto rest = [&](size_t n) {
      std::string r = line.substr(n);
      if (!r.empty() && r[0] == ' ') r.erase(0, 1);
      return r;
    };
    if (line.rfind("case:", 0) == 0) {
      cases.push_back(Case{});
      cases.back().name = rest(5);
      cases.back().line = number;
      continue;
    }
    if (cases.empty()) continue;
    Case &c = cases.back();
    if (line.rfind("args:", 0) == 0) {
      std::istringstream words(rest(5));
      for (std::string w; words >> w;) c.args.push_back(Substitute(w));
    } else if (line.rfind("status:", 0) == 0) {
      c.status = std::stoi(rest(7));
    } else if (line.rfind("check:", 0) == 0) {
      c.independent.push_back(rest(6));
    } else if (line.rfind("sigterm:", 0) == 0) {
      c.sigterm = std::stoi(rest(8));
    } else if (line.rfind("signal:", 0) == 0) {
      std::istringstream words(rest(7));
      long ms = -1;
      std::string name, whom, wann;
      words >> ms >> name >> whom >> wann;
      const int sig = name == "SIGKILL"   ? SIGKILL
                      : name == "SIGTERM" ? SIGTERM
                      : name == "SIGUSR1" ? SIGUSR1
                                          : 0;
      if (ms < 0 || sig == 0 || (whom != "parent" && whom != "child") ||
          (!wann.empty() && wann != "forked"))
        ADD_FAILURE() << "cases.txt:" << number << ": cannot read line: " << line;
      else
        c.signals.push_back(Signal{ms, sig, whom == "child", wann == "forked"});
    } else if (line.rfind("timeout:", 0) == 0) {
      c.timeout = std::stoi(rest(8));
    } else if (line == "sanitizer: skip") {
      c.ohneSanitizer = true;
    } else if ((line.rfind("stdout", 0) == 0 || line.rfind("stderr", 0) == 0) && line.size() > 6 &&
               std::strchr("=~!1", line[6])) {
      std::string text = rest(7);
      c.checks.push_back(Check{line[1] == 't' && line[3] == 'o', line[6],
                               line[6] == '=' ? Unescape(text) : text});
    } else {
      ADD_FAILURE() << "cases.txt:" << number << ": cannot read line: " << line;
    }
  }
  return cases;
}

struct Result {
  pid_t pid = 0;  // the run, leader of its process group
  int status = -1;
  bool timedOut = false;
  std::string out, err;
  std::set<pid_t> pids;  // the run and every child of it that was seen or reaped here
  double benutzerzeit = 0;  // processor time of the run itself in user mode, seconds
  double prozessorzeit = 0;  // the same in user and system mode
};

// The children of a process, as the kernel lists them.
std::vector<pid_t> ChildrenOf(pid_t pid) {
  std::vector<pid_t> children;
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  for (long c; in >> c;) children.push_back(static_cast<pid_t>(c));
  return children;
}

// Whether the process has a handler of its own for the signal: a run that is slow to
// start (a busy machine, the sanitizers) must not get its signal before it can catch it.
bool Faengt(pid_t pid, int number) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("SigCgt:", 0) == 0)
      return (std::stoull(line.substr(7), nullptr, 16) >> (number - 1)) & 1;
  return false;
}

// The System V objects that one of `pids` made or last used: semaphore sets (the last
// operation on an element), shared memory segments (creator, last attach or detach),
// message queues (last send or receive). The pair keeps its semaphores in the memory
// it shares, which goes with its processes: it leaves none of these.
std::string KernobjekteVon(const std::set<pid_t> &pids) {
  std::string left;
  auto lesen = [&](const char *art, auto eigen) {
    std::ifstream in(std::string("/proc/sysvipc/") + art);
    std::string header;
    std::getline(in, header);
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      std::vector<long> f;
      for (long x; fields >> x;) f.push_back(x);
      if (f.size() >= 7 && eigen(f)) left += std::string(art) + " " + std::to_string(f[1]) + " ";
    }
  };
  auto von = [&](long pid) { return pid > 0 && pids.count(static_cast<pid_t>(pid)) > 0; };
  lesen("sem", [&](const std::vector<long> &f) {
    for (long k = 0; k < f[3]; k++)
      if (von(semctl(static_cast<int>(f[1]), static_cast<int>(k), GETPID))) return true;
    return false;
  });
  lesen("shm", [&](const std::vector<long> &f) { return von(f[4]) || von(f[5]); });
  lesen("msg", [&](const std::vector<long> &f) { return von(f[5]) || von(f[6]); });
  return left;
}

// Runs the binary (the prover, unless a test of the runner itself says otherwise) on
// the case's arguments. A run that times out is ended with everything it started.
Result RunCase(const Case &c, const char *binary = KORV_BINARY) {
  Result result;
  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return result;
  WaisenAnnehmen();
  const pid_t child = fork();
  if (child == 0) {
    EigeneGruppe(0);
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    // The run holds its output on 1 and 2 only: a process that lets go of those has
    // let go of the pipes.
    for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
      if (fd > 2) close(fd);
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(binary));
    for (const auto &a : c.args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    setenv("ASAN_OPTIONS", SANITIZER_OPTIONEN, 1);
    execv(binary, argv.data());
    _exit(127);
  }
  EigeneGruppe(child);
  result.pid = child;
  close(outPipe[1]);
  close(errPipe[1]);
  struct pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string *sinks[2] = {&result.out, &result.err};
  int open = 2;
  struct timespec begin;
  clock_gettime(CLOCK_MONOTONIC, &begin);
  bool termSent = false;
  result.pids.insert(child);
  std::vector<bool> sent(c.signals.size(), false);
  pid_t forked = 0;  // the run's own child, once seen
  bool parentAlive = true;
  while (open > 0) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long elapsed = (now.tv_sec - begin.tv_sec) * 1000 + (now.tv_nsec - begin.tv_nsec) / 1000000;
    if (c.sigterm >= 0 && elapsed >= c.sigterm * 1000L && !termSent && Faengt(child, SIGTERM)) {
      kill(child, SIGTERM);
      termSent = true;
    }
    if (parentAlive)
      for (pid_t p : ChildrenOf(child)) {
        result.pids.insert(p);
        if (forked == 0) forked = p;
      }
    for (size_t i = 0; i < c.signals.size(); i++) {
      const Signal &s = c.signals[i];
      if (sent[i] || elapsed < s.ms || ((s.toChild || s.forked) && forked == 0)) continue;
      if (s.number != SIGKILL && !Faengt(s.toChild ? forked : child, s.number)) continue;
      // Never a pid that may have been reaped and reused: the parent only while it is
      // ours to reap, the child only while it still is the parent's.
      if (!s.toChild) {
        kill(child, s.number);
        if (s.number == SIGKILL) parentAlive = false;
      } else if (parentAlive) {
        const std::vector<pid_t> now = ChildrenOf(child);
        if (std::find(now.begin(), now.end(), forked) != now.end()) kill(forked, s.number);
      }
      sent[i] = true;
    }
    long left = c.timeout * 1000L - elapsed;
    if (left <= 0) {
      result.timedOut = true;
      break;
    }
    // A SIGTERM that is due waits only for the run's handler.
    if (c.sigterm >= 0 && !termSent && c.sigterm * 1000L - elapsed < left)
      left = std::max(c.sigterm * 1000L - elapsed, 5L);
    // Runs with signals or the semaphore check are watched closely for their child.
    if ((!c.signals.empty() || std::find(c.independent.begin(), c.independent.end(),
                                         "semaphores") != c.independent.end()) &&
        left > 5)
      left = 5;
    if (poll(fds, 2, static_cast<int>(left)) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; i++) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[65536];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, n);
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        open--;
      }
    }
  }
  for (auto &f : fds)
    if (f.fd >= 0) close(f.fd);
  int status = 0;
  struct rusage usage {};
  // A run that let go of its output and runs on is held to its time all the same.
  while (!result.timedOut) {
    const pid_t r = wait4(child, &status, WNOHANG, &usage);
    if (r == child || (r < 0 && errno != EINTR)) break;
    if (kp_Sekunden(begin) >= c.timeout) result.timedOut = true;
    usleep(2000);
  }
  if (result.timedOut) {
    // The forked partner too, or it would run on without any limit.
    status = GruppeBeenden(child, &result.pids);
  } else {
    GruppeAufraeumen(child, &result.pids);
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.benutzerzeit = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6;
  result.prozessorzeit = result.benutzerzeit + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
  return result;
}

// The specification a case runs on: its last argument ending in ".spec".
std::string SpecOf(const Case &c) {
  for (auto it = c.args.rbegin(); it != c.args.rend(); ++it)
    if (it->size() > 5 && it->compare(it->size() - 5, 5, ".spec") == 0) return *it;
  return "";
}


void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class EndToEnd : public ::testing::TestWithParam<Case> {};

TEST_P(EndToEnd, Runs) {
  const Case &c = GetParam();
  SCOPED_TRACE("cases.txt:" + std::to_string(c.line) + " case " + c.name);
#if defined(__SANITIZE_ADDRESS__)
  if (c.ohneSanitizer) GTEST_SKIP() << "the sanitizer runtime needs an unlimited address space";
#endif
  const Result r = RunCase(c);
  ASSERT_FALSE(r.timedOut) << "no end within " << c.timeout << " s";
  EXPECT_EQ(r.status, c.status) << "stdout:\n" << r.out << "\nstderr:\n" << r.err;
  for (const Check &check : c.checks) {
    const std::string &text = check.onStdout ? r.out : r.err;
    const char *stream = check.onStdout ? "stdout" : "stderr";
    if (check.kind == '=') {
      EXPECT_EQ(text, check.text) << stream;
    } else if (check.kind == '1') {
      const std::regex re(check.text, std::regex::multiline);
      const auto n = std::distance(std::sregex_iterator(text.begin(), text.end(), re),
                                   std::sregex_iterator());
      EXPECT_EQ(n, 1) << stream << " matches of " << check.text << "\n" << text;
    } else {
      const bool found = std::regex_search(text, std::regex(check.text, std::regex::multiline));
      EXPECT_EQ(found, check.kind == '~')
          << stream << (check.kind == '~' ? " lacks " : " holds ") << check.text << "\n" << text;
    }
  }
  setenv("ASAN_OPTIONS", SANITIZER_OPTIONEN, 1);  // for the lemma runs of the proof check
  for (const std::string &what : c.independent) {
    std::string fault;
    std::string refused;
    if (what == "proof" || what == "protocol")
      fault = pruefer::ProtokollPruefen(SpecOf(c), r.out, what == "proof",
                                        pruefer::KuerzbarkeitPerLemma(KORV_BINARY, SpecOf(c),
                                                                      kLemmaSekunden, &refused));
    else if (what == "completed")
      fault = pruefer::EndsystemPruefen(SpecOf(c), r.out);
    else if (what == "semaphores")
      fault = KernobjekteVon(r.pids);
    else
      fault = "unknown check " + what;
    fault += refused;
    EXPECT_EQ(fault, "") << "check " << what;
  }
}

std::string CaseName(const ::testing::TestParamInfo<Case> &info) {
  std::string name;
  for (char ch : info.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, EndToEnd, ::testing::ValuesIn(LoadCases()), CaseName);

}  // namespace

// ---- runs whose input or output the test makes itself ----

namespace {

std::string Schreiben(const std::string &pfad, const std::string &text) {
  FILE *f = std::fopen(pfad.c_str(), "w");
  if (f == nullptr) return "";
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  return pfad;
}

std::string Lesen(const std::string &pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A balanced term over f of the variables v<von> .. v<bis-1>.
std::string VariablenBaum(int von, int bis) {
  if (bis - von == 1) return "v" + std::to_string(von);
  const int mitte = von + (bis - von) / 2;
  return "f(" + VariablenBaum(von, mitte) + "," + VariablenBaum(mitte, bis) + ")";
}

// The processes whose command line is exactly `line`.
std::vector<pid_t> ProzesseMit(const std::string &line) {
  std::vector<pid_t> found;
  DIR *proc = opendir("/proc");
  if (proc == nullptr) return found;
  while (const dirent *entry = readdir(proc)) {
    const pid_t pid = static_cast<pid_t>(std::atol(entry->d_name));
    if (pid <= 0) continue;
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::replace(text.begin(), text.end(), '\0', ' ');
    if (text == line + " ") found.push_back(pid);
  }
  closedir(proc);
  return found;
}

// Every end of a run ends everything it forked: a shell that forks a sleeper (a command
// line no other process has) and waits for it past the timeout, and a shell that ends at
// once and leaves a sleeper that let go of the run's output.
TEST(EndToEndLauf, EveryEndOfARunEndsItsWholeProcessGroup) {
  const struct {
    const char *how;
    const char *nachSchlaefer;
    int timeout;
    bool timedOut;
    int status;
  } rows[] = {
      {"timeout", " & echo started; wait", 3, true, 128 + SIGKILL},
      {"normal end", " >/dev/null 2>&1 & echo started", 60, false, 0},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.how);
    const std::string sleeper = "sleep " + std::to_string(row.timeout) + "1" + std::to_string(getpid());
    Case c;
    c.args = {"-c", sleeper + row.nachSchlaefer};
    c.timeout = row.timeout;
    const Result r = RunCase(c, "/bin/sh");
    EXPECT_EQ(r.timedOut, row.timedOut) << r.out << r.err;
    EXPECT_EQ(r.status, row.status);
    EXPECT_EQ(r.out, "started\n");
    // Nothing of the group is left, not even a zombie.
    errno = 0;
    EXPECT_EQ(kill(-r.pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
    const std::vector<pid_t> left = ProzesseMit(sleeper);
    EXPECT_TRUE(left.empty()) << sleeper << " still runs";
    for (pid_t p : left) kill(p, SIGKILL);
  }
}

// A variable number wraps in the engine's 16-bit symbols: the parser refuses first.
TEST(EndToEndErzeugt, SeventyThousandDistinctVariablesAreRefused) {
  TempOrdner dir("korv_e2e");
  ASSERT_FALSE(dir.pfad.empty());
  const int n = 70000;
  std::string text =
      "NAME viele\nMODE PROOF\nSORTS ANY\nSIGNATURE\n  f : ANY ANY -> ANY\n  a : -> ANY\n"
      "ORDERING\n  KBO\n  f = 1, a = 1\n  f > a\nVARIABLES\n";
  for (int i = 0; i < n; i += 100) {
    text += "  v" + std::to_string(i);
    for (int k = i + 1; k < i + 100; k++) text += ", v" + std::to_string(k);
    text += " : ANY\n";
  }
  text += "EQUATIONS\n  " + VariablenBaum(0, n) + " = a\nCONCLUSION\n  a = f(a,a)\n";
  const std::string spec = Schreiben(dir.pfad + "/viele.spec", text);
  Case c;
  c.args = {"-auto", "off", spec};
  c.timeout = 60;
  const Result r = RunCase(c);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.out.find("****  Too many variables in one equation (at most 8191).\n"), std::string::npos)
      << r.out.substr(0, 500);
}

// The protocol must never overwrite the problem, whatever name the file is given.
TEST(EndToEndErzeugt, AProtocolFileThatIsTheSpecificationIsRefused) {
  TempOrdner dir("korv_e2e");
  ASSERT_FALSE(dir.pfad.empty());
  const std::string original = Lesen(std::string(KORV_QUELLDIR) + "/examples/gruppe.spec");
  ASSERT_FALSE(original.empty());
  const std::string spec = Schreiben(dir.pfad + "/gruppe.spec", original);
  ASSERT_EQ(symlink(spec.c_str(), (dir.pfad + "/verweis.spec").c_str()), 0);
  ASSERT_EQ(link(spec.c_str(), (dir.pfad + "/zweitname").c_str()), 0);
  for (const std::string &ausgabe :
       {spec, dir.pfad + "/./gruppe.spec", dir.pfad + "/verweis.spec", dir.pfad + "/zweitname"}) {
    SCOPED_TRACE(ausgabe);
    for (const char *modus : {"off", "on"}) {
      Case c;
      c.args = {"-auto", modus, "-pclOutput", ausgabe, spec};
      c.timeout = 60;
      const Result r = RunCase(c);
      ASSERT_FALSE(r.timedOut);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out, "\n\nTerminated: the protocol file " + ausgabe +
                           " is the specification itself!\n\n");
      EXPECT_EQ(Lesen(spec), original);
    }
  }
  // Another file takes the protocol as before.
  Case c;
  c.args = {"-auto", "off", "-pclOutput", dir.pfad + "/protokoll", spec};
  const Result r = RunCase(c);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(Lesen(spec), original);
  EXPECT_NE(Lesen(dir.pfad + "/protokoll").find("#END OF PROOF"), std::string::npos);
}

// The runs a test below starts by hand lead a process group of their own and are held to
// this deadline, in seconds of real time from their start: a bound for a hang, not a
// measure of speed.
constexpr double kLaufFrist = kStandardFrist;

// What fd gives until its end, or until the deadline of a run started at beginn.
void LesenBisFrist(int fd, std::string *sink, const timespec &beginn) {
  char buffer[4096];
  while (kp_Sekunden(beginn) < kLaufFrist) {
    struct pollfd p = {fd, POLLIN, 0};
    const int r = poll(&p, 1, 100);
    if (r < 0 && errno != EINTR) return;
    if (r <= 0) continue;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return;
    sink->append(buffer, n);
  }
}

// Runs the binary with standard output on the given file; returns the status and
// standard error.
std::pair<int, std::string> MitAusgabeNach(const std::string &ziel, std::vector<std::string> args) {
  int errPipe[2];
  if (pipe(errPipe) != 0) return {-1, ""};
  timespec beginn;
  clock_gettime(CLOCK_MONOTONIC, &beginn);
  const pid_t child = fork();
  if (child == 0) {
    EigeneGruppe(0);
    const int fd = open(ziel.c_str(), O_WRONLY);
    if (fd < 0) _exit(126);
    dup2(fd, 1);
    dup2(errPipe[1], 2);
    close(errPipe[0]);
    std::vector<char *> argv{const_cast<char *>(KORV_BINARY)};
    for (auto &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    alarm(60);
    setenv("ASAN_OPTIONS", SANITIZER_OPTIONEN, 1);
    execv(KORV_BINARY, argv.data());
    _exit(127);
  }
  EigeneGruppe(child);
  close(errPipe[1]);
  std::string err;
  LesenBisFrist(errPipe[0], &err, beginn);
  close(errPipe[0]);
  int status = 0;
  if (!kp_AbwartenHoechstens(child, beginn, kLaufFrist, "the run", &status))
    return {kKeinEnde, err};
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), err};
}

// Results that could not be written are a failure, not a success.
TEST(EndToEndErzeugt, AFailedWriteEndsWithTheInternalErrorStatus) {
  const std::string gruppe = std::string(KORV_QUELLDIR) + "/examples/gruppe.spec";
  const auto [status, err] = MitAusgabeNach("/dev/full", {"-auto", "off", gruppe});
  EXPECT_EQ(status, 4);
  EXPECT_EQ(err, "ERROR: writing to standard output failed: No space left on device\n");

  TempOrdner dir("korv_e2e");
  ASSERT_FALSE(dir.pfad.empty());
  const std::string voll = dir.pfad + "/voll";
  ASSERT_EQ(symlink("/dev/full", voll.c_str()), 0);
  Case c;
  c.args = {"-auto", "off", "-pclOutput", voll, gruppe};
  const Result r = RunCase(c);
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.err, "ERROR: writing to the protocol file " + voll +
                       " failed: No space left on device\n");
  EXPECT_NE(r.out.find("status                     E"), std::string::npos) << r.out;
}

// A pair whose standard output is lost: each process names the cause of its own failed
// writes, not an error number of whatever ran after them, and the pair ends with 4 as
// one process does, whichever process won (GRP180-2: the child, COL043-1: the parent).
// The losing process names its loss too, unless it was killed for not ending in time
// (a very busy machine).
TEST(EndToEndErzeugt, APairWhoseOutputIsLostNamesTheWritesOwnCause) {
  const std::string zeile = "ERROR: writing to standard output failed: No space left on device";
  for (const char *problem : {"GRP180-2", "COL043-1"})
    for (bool gegabelt : {true, false}) {
      SCOPED_TRACE(std::string(problem) + (gegabelt ? " forked" : " -fork off"));
      std::vector<std::string> args;
      if (!gegabelt) args = {"-fork", "off"};
      args.push_back(std::string(KORV_QUELLDIR) + "/problems/ueq/" + problem + ".spec");
      const auto [status, err] = MitAusgabeNach("/dev/full", args);
      EXPECT_EQ(status, 4);
      std::istringstream zeilen(err);
      int n = 0;
      for (std::string z; std::getline(zeilen, z); n++) EXPECT_EQ(z, zeile);
      EXPECT_GE(n, 1);
      EXPECT_LE(n, gegabelt ? 2 : 1) << err;
    }
}

// A completed system of sixty rules with big left sides: printing it takes a while
// after its heading.
std::string GrosseSystemSpezifikation() {
  std::string text =
      "NAME gross\nMODE COMPLETION\nSORTS ANY\nSIGNATURE\n  f : ANY ANY -> ANY\n"
      "  a, b : -> ANY\n";
  const int n = 60;
  for (int i = 0; i < n; i++) text += "  c" + std::to_string(i) + " : -> ANY\n";
  text += "ORDERING\n  KBO\n  f = 1, a = 1, b = 1";
  for (int i = 0; i < n; i++) text += ", c" + std::to_string(i) + " = 1";
  text += "\n  f";
  for (int i = 0; i < n; i++) text += " > c" + std::to_string(i);
  text += " > a > b\nVARIABLES\n  x : ANY\nEQUATIONS\n";
  // A balanced tree of 2^12 leaves.
  std::vector<std::string> stufe;
  for (int k = 0; k < 4096; k++) stufe.push_back(k % 3 == 0 ? "a" : "b");
  while (stufe.size() > 1) {
    std::vector<std::string> oben;
    for (size_t k = 0; k + 1 < stufe.size(); k += 2) oben.push_back("f(" + stufe[k] + "," + stufe[k + 1] + ")");
    stufe.swap(oben);
  }
  for (int i = 0; i < n; i++) text += "  f(" + stufe[0] + ",c" + std::to_string(i) + ") = c" + std::to_string(i) + "\n";
  return text + "CONCLUSION\n";
}

// Whether the process waits in a write (on a full pipe, say), as /proc shows it. Where
// /proc does not tell, true: the caller then goes on at once.
bool SchreibenBlockiert(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  std::string nummer;
  if (!(in >> nummer)) return true;
  return nummer == std::to_string(SYS_write);
}

// SIGTERM while the final system is printed: the run must still end as a timeout with
// its summary. Standard output is a pipe the test stops reading once the heading has
// come, so the run is surely blocked in the middle of the printing when the signal
// arrives.
TEST(EndToEndErzeugt, SigtermDuringTheFinalPrintingEndsWithTheTimeoutReport) {
  TempOrdner dir("korv_e2e");
  ASSERT_FALSE(dir.pfad.empty());
  const std::string spec = Schreiben(dir.pfad + "/gross.spec", GrosseSystemSpezifikation());
  int outPipe[2];
  ASSERT_EQ(pipe(outPipe), 0);
  timespec beginn;
  clock_gettime(CLOCK_MONOTONIC, &beginn);
  const pid_t child = fork();
  if (child == 0) {
    EigeneGruppe(0);
    dup2(outPipe[1], 1);
    close(outPipe[0]);
    close(outPipe[1]);
    alarm(120);
    setenv("ASAN_OPTIONS", SANITIZER_OPTIONEN, 1);
    execl(KORV_BINARY, KORV_BINARY, "-auto", "off", spec.c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  EigeneGruppe(child);
  close(outPipe[1]);
  std::string out;
  char buffer[4096];
  const std::string heading = "Completed system";
  while (out.find(heading) == std::string::npos && kp_Sekunden(beginn) < kLaufFrist) {
    struct pollfd p = {outPipe[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = read(outPipe[0], buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, n);
  }
  if (out.find(heading) == std::string::npos) {
    close(outPipe[0]);
    int status = 0;
    kill(-child, SIGKILL);
    kp_AbwartenHoechstens(child, beginn, kLaufFrist, "the run", &status);
    FAIL() << "no \"" << heading << "\" within the deadline: " << out.substr(0, 2000);
  }
  // Not reading: the pipe fills and the printer blocks within its system (the rest of
  // the system is far more than the pipe holds, so the printing cannot end first).
  for (int i = 0; i < 12000 && !SchreibenBlockiert(child); i++) usleep(10000);
  kill(child, SIGTERM);
  LesenBisFrist(outPipe[0], &out, beginn);
  close(outPipe[0]);
  int status = 0;
  ASSERT_TRUE(kp_AbwartenHoechstens(child, beginn, kLaufFrist, "the run", &status));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  const std::string ende = out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
  EXPECT_NE(ende.find("\nstatus                     T\n"), std::string::npos) << ende;
  EXPECT_NE(ende.find("\n\n TIMEOUT: Got SIGTERM\n"), std::string::npos) << ende;
  EXPECT_EQ(ende.find("Korvantheim states"), std::string::npos) << ende;
}

// Forty rules f(c_k, x) -> x, then one fact whose left side holds 3000 nested f(y_i, ..)
// with distinct variables: each of the 120,000 overlaps is a critical pair, all formed
// in the one step that activates the big fact.
std::string LangeKPErzeugung() {
  const int n = 3000, m = 40;
  std::string text = "NAME kp\nMODE PROOF\nSORTS ANY\nSIGNATURE\n  f : ANY ANY -> ANY\n"
                     "  h : ANY -> ANY\n  a, b : -> ANY\n";
  for (int k = 0; k < m; k++) text += "  c" + std::to_string(k) + " : -> ANY\n";
  text += "ORDERING\n  KBO\n  f = 1, h = 1, a = 1, b = 1";
  for (int k = 0; k < m; k++) text += ", c" + std::to_string(k) + " = 1";
  text += "\n  h > f";
  for (int k = 0; k < m; k++) text += " > c" + std::to_string(k);
  text += " > a > b\nVARIABLES\n  x : ANY\n";
  for (int i = 0; i < n; i += 100) {
    text += "  y" + std::to_string(i);
    for (int k = i + 1; k < i + 100; k++) text += ", y" + std::to_string(k);
    text += " : ANY\n";
  }
  text += "EQUATIONS\n";
  for (int k = 0; k < m; k++) text += "  f(c" + std::to_string(k) + ",x) = x\n";
  text += "  h(";
  for (int i = 0; i < n; i++) text += "f(y" + std::to_string(i) + ",";
  text += "a" + std::string(n, ')') + ") = a\nCONCLUSION\n  a = b\n";
  return text;
}

// SIGTERM in the middle of that one long step: the summary, not only the emergency
// line on standard error.
TEST(EndToEndErzeugt, SigtermDuringALongCriticalPairGenerationEndsWithTheTimeoutReport) {
  TempOrdner dir("korv_e2e");
  ASSERT_FALSE(dir.pfad.empty());
  Case c;
  c.args = {"-auto", "off", Schreiben(dir.pfad + "/kp.spec", LangeKPErzeugung())};
  c.sigterm = 2;
  c.timeout = 60;
  const Result r = RunCase(c);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.out.find("\nstatus                     T\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n\n TIMEOUT: Got SIGTERM\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");
}

// ---- limits from the start, the protocol file, lost output ----

// n equations over four function symbols and twelve constants, drawn by a fixed
// generator, and a goal between two constants no equation mentions: the run could go on
// for long. Reading, normalising and analysing it takes seconds.
std::string VieleGleichungen(int n) {
  uint64_t zustand = 12345;
  auto zufall = [&](uint64_t k) {
    zustand = zustand * 6364136223846793005ull + 1442695040888963407ull;
    return (zustand >> 33) % k;
  };
  static const char *const namen[] = {"f", "g", "h", "k"};
  static const int stelligkeit[] = {2, 1, 2, 3};
  std::function<std::string(int, bool)> term = [&](int tiefe, bool funktion) -> std::string {
    if (!funktion && (tiefe == 0 || zufall(10) < 3)) {
      const uint64_t blatt = zufall(14);
      return blatt < 12 ? "c" + std::to_string(blatt) : blatt == 12 ? "X" : "Y";
    }
    const uint64_t k = zufall(4);
    std::string t = std::string(namen[k]) + "(";
    for (int i = 0; i < stelligkeit[k]; i++) t += (i ? "," : "") + term(tiefe - 1, false);
    return t + ")";
  };
  std::string text = "NAME viele\nMODE PROOF\nSORTS ANY\nSIGNATURE\n  f : ANY ANY -> ANY\n"
                     "  g : ANY -> ANY\n  h : ANY ANY -> ANY\n  k : ANY ANY ANY -> ANY\n";
  std::string praezedenz = "  f > g > h > k";
  for (int c = 0; c < 12; c++) {
    text += "  c" + std::to_string(c) + " : -> ANY\n";
    praezedenz += " > c" + std::to_string(c);
  }
  text += "  a : -> ANY\n  b : -> ANY\nORDERING\n  LPO\n" + praezedenz +
          " > a > b\nVARIABLES\n  X, Y : ANY\nEQUATIONS\n";
  for (int i = 0; i < n; i++) text += "  " + term(3, true) + " = " + term(3, true) + "\n";
  return text + "CONCLUSION\n  a = b\n";
}

// "process.time" of the summary, in seconds; -1 if there is none.
double Prozesszeit(const std::string &out) {
  std::smatch m;
  if (!std::regex_search(out, m, std::regex("\nprocess\\.time +([0-9]+\\.[0-9]+)s"))) return -1;
  return std::stod(m[1]);
}

// The limit holds from the start: reading the specification counts. Before, the timers
// were set only when the first run began, and the processor-time limit of the kernel,
// set then, lay below the time already spent: the process was killed without a word.
TEST(EndToEndErzeugt, AHundredThousandEquationsEndAtTheirTimeLimit) {
  TempOrdner dir("korv_e2e");
  ASSERT_FALSE(dir.pfad.empty());
  Case c;
  c.args = {"-tl", "1", Schreiben(dir.pfad + "/viele.spec", VieleGleichungen(100000))};
  c.timeout = 120;
  const Result r = RunCase(c);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.out.find("\nstatus                     T\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n\n TIMEOUT: Timeout\n"), std::string::npos) << r.out;
  // The timer counts user time: one second of it, and little beyond for the report.
  EXPECT_LT(r.benutzerzeit, 2.0);
  // The summary counts the time from the start too: all the processor time the kernel
  // counted for the run, but for the few hundredths its report and exit took after it.
  EXPECT_GE(Prozesszeit(r.out), r.prozessorzeit - 0.25) << r.out;
}

// The bytes the process has read, from /proc; -1 if that cannot be read.
long long GelesenVon(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/io");
  for (std::string key; in >> key;) {
    long long value;
    if (!(in >> value)) break;
    if (key == "rchar:") return value;
  }
  return -1;
}

// SIGTERM once the whole specification has been read, while it is normalised and
// analysed: the timeout report, not the default action of the signal.
TEST(EndToEndErzeugt, SigtermWhileABigSpecificationIsPreparedGivesTheTimeoutReport) {
  TempOrdner dir("korv_e2e");
  ASSERT_FALSE(dir.pfad.empty());
  const std::string text = VieleGleichungen(100000);
  const std::string spec = Schreiben(dir.pfad + "/viele.spec", text);
  const std::string out = dir.pfad + "/out", err = dir.pfad + "/err";
  timespec beginn;
  clock_gettime(CLOCK_MONOTONIC, &beginn);
  const pid_t child = fork();
  if (child == 0) {
    EigeneGruppe(0);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (o < 0 || e < 0) _exit(126);
    dup2(o, 1);
    dup2(e, 2);
    alarm(120);
    setenv("ASAN_OPTIONS", SANITIZER_OPTIONEN, 1);
    execl(KORV_BINARY, KORV_BINARY, spec.c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  ASSERT_GT(child, 0);
  EigeneGruppe(child);
  bool gelesen = false, lesbar = true;
  for (int i = 0; i < 12000 && !gelesen; i++) {  // up to two minutes
    const long long n = GelesenVon(child);
    if (n < 0 && i > 100) lesbar = false;
    if (!lesbar) break;
    gelesen = n >= static_cast<long long>(text.size());
    if (!gelesen) usleep(10000);
  }
  kill(child, SIGTERM);
  int status = 0;
  ASSERT_TRUE(kp_AbwartenHoechstens(child, beginn, kLaufFrist, "the run", &status));
  if (!lesbar) GTEST_SKIP() << "/proc/<pid>/io cannot be read here";
  ASSERT_TRUE(gelesen);
  const std::string o = Lesen(out);
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(o.find("\nstatus                     T\n"), std::string::npos) << o;
  EXPECT_NE(o.find("\n\n TIMEOUT: Got SIGTERM\n"), std::string::npos) << o;
  EXPECT_EQ(o.find("K O R V A N T H E I M"), std::string::npos) << "the run had begun";
  EXPECT_EQ(Lesen(err), "");
}

// The files of dir, but for the given ones.
std::string AndereDateien(const std::string &dir, const std::set<std::string> &bekannt) {
  std::string andere;
  if (FILE *p = popen(("ls -A '" + dir + "'").c_str(), "r")) {
    char line[4096];
    while (std::fgets(line, sizeof line, p)) {
      std::string name(line);
      if (!name.empty() && name.back() == '\n') name.pop_back();
      if (!bekannt.count(name)) andere += name + " ";
    }
    pclose(p);
  }
  return andere;
}

// A run that ends by a signal or a limit while its protocol is being written leaves the
// named file as it was, and nothing beside it; before, the file had been emptied when
// the run began and held a protocol cut short.
TEST(EndToEndErzeugt, AnInterruptedProtocolLeavesTheNamedFileAsItWas) {
  const std::string problem = std::string(KORV_QUELLDIR) + "/problems/ueq/ALG239-1.spec";
  const struct {
    const char *name;
    std::vector<std::string> limit;
    bool sigterm;
    const char *bericht;
  } faelle[] = {
      {"SIGTERM", {}, true, "\n\n TIMEOUT: Got SIGTERM\n"},
      {"time limit", {"-tl", "1"}, false, "\n\n TIMEOUT: Timeout\n"},
  };
  for (const auto &f : faelle) {
    SCOPED_TRACE(f.name);
    TempOrdner dir("korv_e2e");
    ASSERT_FALSE(dir.pfad.empty());
    const std::string pcl = dir.pfad + "/p.pcl", out = dir.pfad + "/out";
    Schreiben(pcl, "earlier\n");
    std::vector<std::string> args{"-auto", "off", "-pclVerbose", "on", "-pclOutput", pcl};
    args.insert(args.end(), f.limit.begin(), f.limit.end());
    args.push_back(problem);
    timespec beginn;
    clock_gettime(CLOCK_MONOTONIC, &beginn);
    const pid_t child = fork();
    if (child == 0) {
      EigeneGruppe(0);
      const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (o < 0) _exit(126);
      dup2(o, 1);
      dup2(o, 2);
      std::vector<char *> argv{const_cast<char *>(KORV_BINARY)};
      for (auto &a : args) argv.push_back(const_cast<char *>(a.c_str()));
      argv.push_back(nullptr);
      alarm(120);
      setenv("ASAN_OPTIONS", SANITIZER_OPTIONEN, 1);
      execv(KORV_BINARY, argv.data());
      _exit(127);
    }
    ASSERT_GT(child, 0);
    EigeneGruppe(child);
    if (f.sigterm) {
      // Until records have been written, into the file of the run's own or into the
      // named one.
      const std::string eigene = pcl + "." + std::to_string(child) + ".tmp";
      for (int i = 0; i < 6000; i++) {
        struct stat info;
        if ((stat(eigene.c_str(), &info) == 0 && info.st_size > 0) || Lesen(pcl) != "earlier\n")
          break;
        usleep(10000);
      }
      kill(child, SIGTERM);
    }
    int status = 0;
    ASSERT_TRUE(kp_AbwartenHoechstens(child, beginn, kLaufFrist, "the run", &status));
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string o = Lesen(out);
    EXPECT_NE(o.find(f.bericht), std::string::npos) << o.substr(o.size() > 2000 ? o.size() - 2000 : 0);
    const std::string protokoll = Lesen(pcl);
    EXPECT_TRUE(protokoll == "earlier\n") << protokoll.substr(0, 300);
    EXPECT_EQ(AndereDateien(dir.pfad, {"p.pcl", "out"}), "");
  }
}

// A protocol file over the file-size limit, with SIGXFSZ ignored (a shell's "ulimit -f"
// under a harness that ignores the signal): the winner cannot write its results, and
// the pair ends with 4 as one process does; nothing is left in place of the protocol.
TEST(EndToEndErzeugt, AProtocolOverTheFileSizeLimitEndsWithFour) {
  for (bool gegabelt : {true, false}) {
    SCOPED_TRACE(gegabelt ? "forked" : "-fork off");
    TempOrdner dir("korv_e2e");
    ASSERT_FALSE(dir.pfad.empty());
    Case c;
    if (!gegabelt) c.args = {"-fork", "off"};
    const std::string pcl = dir.pfad + "/p.pcl";
    c.args.insert(c.args.end(), {"-pclOutput", pcl, std::string(KORV_QUELLDIR) + "/problems/ueq/GRP180-2.spec"});
    // The limit and the ignored signal pass to the program through exec.
    struct rlimit vorher;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vorher), 0);
    const struct rlimit klein = {2048, vorher.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &klein), 0);
    struct sigaction ignorieren = {}, alt;
    ignorieren.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignorieren, &alt);
    const Result r = RunCase(c);
    sigaction(SIGXFSZ, &alt, nullptr);
    setrlimit(RLIMIT_FSIZE, &vorher);
    EXPECT_EQ(r.status, 4) << r.out;
    EXPECT_EQ(r.err, "ERROR: writing to the protocol file " + pcl + " failed: File too large\n");
    EXPECT_EQ(AndereDateien(dir.pfad, {}), "");
  }
}

// Output that could not be written is named on standard error at every end; the ends
// that would give 0 give the error status instead. A timeout stays a timeout (2): the
// report is lost, the reason of the end is not.
TEST(EndToEndErzeugt, LostOutputIsNamedAtEveryEnd) {
  TempOrdner dir("korv_e2e");
  ASSERT_FALSE(dir.pfad.empty());
  const std::string gruppe = Lesen(std::string(KORV_QUELLDIR) + "/examples/gruppe.spec");
  ASSERT_FALSE(gruppe.empty());
  std::string konfluenz = gruppe;
  const size_t modus = konfluenz.find("MODE");
  ASSERT_NE(modus, std::string::npos);
  konfluenz.replace(modus, konfluenz.find('\n', modus) - modus, "MODE CONFLUENCE");
  const std::string problem = std::string(KORV_QUELLDIR) + "/problems/ueq/ALG239-1.spec";
  const struct {
    const char *name;
    std::vector<std::string> args;
    int status;
  } faelle[] = {
      {"-def", {"-def"}, 4},
      {"timeout", {"-auto", "off", "-tl", "1", problem}, 2},
      {"error", {"-auto", "off", Schreiben(dir.pfad + "/konfluenz.spec", konfluenz)}, 4},
  };
  for (const auto &f : faelle) {
    SCOPED_TRACE(f.name);
    const auto [status, err] = MitAusgabeNach("/dev/full", f.args);
    EXPECT_EQ(status, f.status);
    EXPECT_EQ(err, "ERROR: writing to standard output failed: No space left on device\n");
  }
}

// With standard output closed, the protocol file would take its descriptor and receive
// the banner and everything else meant for standard output.
TEST(EndToEndErzeugt, AClosedStandardOutputDoesNotFillTheProtocolFile) {
  TempOrdner dir("korv_e2e");
  ASSERT_FALSE(dir.pfad.empty());
  const std::string pcl = dir.pfad + "/p.pcl", err = dir.pfad + "/err";
  const std::string gruppe = std::string(KORV_QUELLDIR) + "/examples/gruppe.spec";
  timespec beginn;
  clock_gettime(CLOCK_MONOTONIC, &beginn);
  const pid_t child = fork();
  if (child == 0) {
    EigeneGruppe(0);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (e < 0) _exit(126);
    dup2(e, 2);
    close(e);
    close(1);
    alarm(60);
    setenv("ASAN_OPTIONS", SANITIZER_OPTIONEN, 1);
    execl(KORV_BINARY, KORV_BINARY, "-auto", "off", "-pclOutput", pcl.c_str(), gruppe.c_str(),
          static_cast<char *>(nullptr));
    _exit(127);
  }
  ASSERT_GT(child, 0);
  EigeneGruppe(child);
  int status = 0;
  ASSERT_TRUE(kp_AbwartenHoechstens(child, beginn, kLaufFrist, "the run", &status));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << Lesen(err);
  const std::string protokoll = Lesen(pcl);
  EXPECT_EQ(protokoll.rfind("#START OF PROOF\n", 0), 0u) << protokoll.substr(0, 500);
  EXPECT_EQ(protokoll.find("K O R V A N T H E I M"), std::string::npos);
  EXPECT_EQ(protokoll.find("Korvantheim states"), std::string::npos);
  ASSERT_GE(protokoll.size(), 14u);
  EXPECT_EQ(protokoll.substr(protokoll.size() - 14), "#END OF PROOF\n");
}

// Whether a process of group pgid is still alive; a zombie is not.
bool GruppeLebt(pid_t pgid) {
  DIR *proc = opendir("/proc");
  if (proc == nullptr) return false;
  bool lebt = false;
  while (const dirent *entry = readdir(proc)) {
    const pid_t pid = static_cast<pid_t>(std::atol(entry->d_name));
    if (pid <= 0) continue;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line) || line.rfind(')') == std::string::npos) continue;
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    char state = 0;
    long parent = 0, group = 0;
    rest >> state >> parent >> group;
    if (group == pgid && state != 'Z') lebt = true;
  }
  closedir(proc);
  return lebt;
}

// The size of the first file of dir whose name ends in ".tmp", or -1.
long TemporaereGroesse(const std::string &dir) {
  long size = -1;
  if (DIR *d = opendir(dir.c_str())) {
    while (const dirent *e = readdir(d)) {
      const std::string name = e->d_name;
      struct stat info;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0 &&
          stat((dir + "/" + name).c_str(), &info) == 0)
        size = static_cast<long>(info.st_size);
    }
    closedir(d);
  }
  return size;
}

struct DateiLauf {
  std::vector<std::string> args;
  std::string out;             // takes standard output, and standard error unless closed
  bool stderrZu = false;       // descriptor 2 closed
  bool ohneVorrechte = false;  // as nobody, when the test runs as root
  std::string programm = KORV_BINARY;
  // Polled while the run runs; once it holds, the run gets SIGTERM.
  std::function<bool(pid_t)> bereit;
  // In the child just before the exec, with the run's own process id; false fails the
  // set-up.
  std::function<bool(pid_t)> vorDemStart;
};

// Runs the binary as a process group of its own and waits until every process of the
// group has ended; returns the run's status (126 when the set-up failed).
int DateiLaufen(const DateiLauf &lauf) {
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    const int o = open(lauf.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (o < 0) _exit(126);
    dup2(o, 1);
    if (lauf.stderrZu)
      close(2);
    else
      dup2(o, 2);
    close(o);
    if (lauf.ohneVorrechte && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      _exit(126);
    std::vector<char *> argv{const_cast<char *>(lauf.programm.c_str())};
    for (auto &a : lauf.args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    if (lauf.vorDemStart && !lauf.vorDemStart(getpid())) _exit(126);
    alarm(120);
    setenv("ASAN_OPTIONS", SANITIZER_OPTIONEN, 1);
    execv(lauf.programm.c_str(), argv.data());
    _exit(127);
  }
  if (child < 0) return 126;
  setpgid(child, child);
  bool gesendet = !lauf.bereit;
  int status = 0;
  for (int i = 0; i < 24000; i++) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (!gesendet && lauf.bereit(child)) {
      kill(child, SIGTERM);
      gesendet = true;
    }
    usleep(5000);
  }
  if (waitpid(child, &status, WNOHANG) == 0) {  // not ended within two minutes
    kill(-child, SIGKILL);
    waitpid(child, &status, 0);
    ADD_FAILURE() << "the run had not ended after two minutes (a bound for a hang): its process "
                     "group was killed";
  }
  for (int i = 0; i < 24000 && GruppeLebt(child); i++) usleep(5000);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A name of 248 characters leaves no room for the usual temporary name beside it, and
// a directory that is not writable none for any: the protocol must still replace the
// named file whole or leave it as it was, never empty it at the start or leave it cut
// short. A file that could only be written in place is refused before the run.
TEST(EndToEndErzeugt, AProtocolFileWithoutRoomForTheUsualTemporaryIsWrittenWholeOrNotAtAll) {
  const std::string problem = std::string(KORV_QUELLDIR) + "/problems/ueq/ALG239-1.spec";
  const std::string gruppe = std::string(KORV_QUELLDIR) + "/examples/gruppe.spec";
  const std::string lang(248, 'p');
  const std::string earlier = "earlier\n";
  struct Fall {
    const char *name;
    std::string datei;  // in the directory of the case
    bool unbeschreibbar;  // the directory is not writable
    std::vector<std::string> args;
    bool sigterm;  // once the temporary holds records
    int status;
    std::string bericht;
    bool ganz;  // afterwards the file holds a whole protocol
  } faelle[] = {
      {"248 characters, time limit", lang, false, {"-tl", "2", problem}, false, 2,
       "\n\n TIMEOUT: Timeout\n", false},
      {"248 characters, SIGTERM while written", lang, false,
       {"-auto", "off", "-pclVerbose", "on", problem}, true, 2, "\n\n TIMEOUT: Got SIGTERM\n", false},
      {"248 characters, proved", lang, false, {"-auto", "off", gruppe}, false, 0,
       "Korvantheim states: Goal proved.", true},
      {"directory not writable", "ro/p.pcl", true, {"-auto", "off", gruppe}, false, 1,
       "\n\nTerminated: the protocol file {} cannot be replaced whole: no file can be made "
       "beside it (Permission denied)!\n\n",
       false},
  };
  for (const auto &f : faelle) {
    SCOPED_TRACE(f.name);
    TempOrdner dir("korv_e2e");
    ASSERT_FALSE(dir.pfad.empty());
    const std::string ordner = f.unbeschreibbar ? dir.pfad + "/ro" : dir.pfad;
    if (f.unbeschreibbar) {
      ASSERT_EQ(mkdir(ordner.c_str(), 0755), 0);
    }
    const std::string pcl = dir.pfad + "/" + f.datei, out = dir.pfad + "/out";
    Schreiben(pcl, earlier);
    chmod(pcl.c_str(), 0666);
    Schreiben(out, "");
    chmod(out.c_str(), 0666);
    if (f.unbeschreibbar) chmod(ordner.c_str(), 0555);
    chmod(dir.pfad.c_str(), 0755);
    DateiLauf lauf;
    lauf.args = {"-pclOutput", pcl};
    lauf.args.insert(lauf.args.begin(), f.args.begin(), f.args.end() - 1);
    lauf.args.push_back(f.args.back());
    lauf.out = out;
    lauf.ohneVorrechte = f.unbeschreibbar;
    if (lauf.ohneVorrechte) {
      // Nobody may not reach the build tree (a checkout in a directory of mode 700):
      // the binary and the specification run from the case's own directory.
      const std::string programm = dir.pfad + "/KorvantheimII", spez = dir.pfad + "/gruppe.spec";
      ASSERT_TRUE(std::filesystem::copy_file(KORV_BINARY, programm));
      ASSERT_TRUE(std::filesystem::copy_file(lauf.args.back(), spez));
      chmod(programm.c_str(), 0755);
      chmod(spez.c_str(), 0644);
      lauf.programm = programm;
      lauf.args.back() = spez;
    }
    // Until records have been written, beside the named file or into it.
    if (f.sigterm)
      lauf.bereit = [&](pid_t) { return TemporaereGroesse(ordner) > 0 || Lesen(pcl) != earlier; };
    const int status = DateiLaufen(lauf);
    chmod(ordner.c_str(), 0755);
    EXPECT_EQ(status, f.status);
    const std::string o = Lesen(out);
    std::string bericht = f.bericht;
    if (bericht.find("{}") != std::string::npos) bericht.replace(bericht.find("{}"), 2, pcl);
    if (f.status == 1) {
      EXPECT_EQ(o, bericht);
    } else {
      EXPECT_NE(o.find(bericht), std::string::npos) << o.substr(o.size() > 2000 ? o.size() - 2000 : 0);
    }
    const std::string protokoll = Lesen(pcl);
    if (f.ganz) {
      EXPECT_EQ(protokoll.rfind("#START OF PROOF\n", 0), 0u) << protokoll.substr(0, 300);
      ASSERT_GE(protokoll.size(), 14u);
      EXPECT_EQ(protokoll.substr(protokoll.size() - 14), "#END OF PROOF\n");
    } else {
      EXPECT_TRUE(protokoll == earlier) << protokoll.substr(0, 300);
    }
    EXPECT_EQ(AndereDateien(ordner, {"p.pcl", lang, "out"}), "");
  }
}

// A protocol file the run may not write is not replaced, though the directory would let
// the run put another file in its place: the run cannot open it, says so and writes the
// protocol to standard output, and the file keeps what it held.
TEST(EndToEndErzeugt, AProtocolFileTheRunMayNotWriteIsNotReplaced) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run as nobody";
  const std::string gruppe = std::string(KORV_QUELLDIR) + "/examples/gruppe.spec";
  const struct {
    const char *name;
    mode_t ordnerModus;
    std::vector<std::string> args;
  } faelle[] = {
      {"a directory anyone may write", 0777, {"-auto", "off"}},
      {"under the sticky bit", 01777, {"-auto", "off"}},
      {"under the sticky bit, a forked pair", 01777, {}},
  };
  for (const auto &f : faelle) {
    SCOPED_TRACE(f.name);
    TempOrdner dir("korv_e2e");
    ASSERT_FALSE(dir.pfad.empty());
    const std::string pcl = dir.pfad + "/p.pcl", out = dir.pfad + "/out";
    const std::string programm = dir.pfad + "/KorvantheimII";
    const std::string spez = dir.pfad + "/" +
                             (f.args.empty() ? std::string("vgruppe-beweis.spec") : "gruppe.spec");
    ASSERT_TRUE(std::filesystem::copy_file(KORV_BINARY, programm));
    ASSERT_TRUE(std::filesystem::copy_file(
        f.args.empty() ? std::string(KORV_E2E_DIR) + "/specs/vgruppe-beweis.spec" : gruppe, spez));
    chmod(programm.c_str(), 0755);
    chmod(spez.c_str(), 0644);
    Schreiben(pcl, "earlier\n");
    chmod(pcl.c_str(), 0444);
    Schreiben(out, "");
    chmod(out.c_str(), 0666);
    chmod(dir.pfad.c_str(), f.ordnerModus);
    DateiLauf lauf;
    lauf.args = f.args;
    lauf.args.insert(lauf.args.end(), {"-pclOutput", pcl, spez});
    lauf.out = out;
    lauf.ohneVorrechte = true;
    lauf.programm = programm;
    const int status = DateiLaufen(lauf);
    chmod(dir.pfad.c_str(), 0755);
    const std::string o = Lesen(out);
    EXPECT_EQ(status, 0) << o;
    EXPECT_NE(o.find(">>> unable to open file " + pcl + ", PCL redirected to <stdout> <<<"),
              std::string::npos)
        << o;
    EXPECT_NE(o.find("#END OF PROOF\n"), std::string::npos) << o;
    EXPECT_NE(o.find("Korvantheim states: Goal proved."), std::string::npos) << o;
    EXPECT_EQ(Lesen(pcl), "earlier\n");
    EXPECT_EQ(AndereDateien(dir.pfad, {"p.pcl", "out", "KorvantheimII", "gruppe.spec",
                                       "vgruppe-beweis.spec"}),
              "");
  }
}

// With standard error closed, the next file opened would take descriptor 2, and what
// goes to standard error would land in it: the run finds standard error on /dev/null
// instead while it writes its protocol, and the protocol file holds the protocol only.
TEST(EndToEndErzeugt, AClosedStandardErrorIsNotTakenByTheProtocol) {
  const std::string problem = std::string(KORV_QUELLDIR) + "/problems/ueq/ALG239-1.spec";
  const std::string gruppe = std::string(KORV_QUELLDIR) + "/examples/gruppe.spec";
  const struct {
    const char *name;
    std::vector<std::string> args;
    bool sigterm;
    int status;
    std::string bericht;
  } faelle[] = {
      {"proved", {"-auto", "off", gruppe}, false, 0, "Korvantheim states: Goal proved."},
      {"SIGTERM while written", {"-auto", "off", "-pclVerbose", "on", problem}, true, 2,
       "\n\n TIMEOUT: Got SIGTERM\n"},
  };
  for (const auto &f : faelle) {
    SCOPED_TRACE(f.name);
    TempOrdner dir("korv_e2e");
    ASSERT_FALSE(dir.pfad.empty());
    const std::string pcl = dir.pfad + "/p.pcl", out = dir.pfad + "/out";
    Schreiben(pcl, "earlier\n");
    DateiLauf lauf;
    lauf.args = {"-pclOutput", pcl};
    lauf.args.insert(lauf.args.begin(), f.args.begin(), f.args.end() - 1);
    lauf.args.push_back(f.args.back());
    lauf.out = out;
    lauf.stderrZu = true;
    std::string fehlerkanal = "(not seen)";
    if (f.sigterm)
      lauf.bereit = [&](pid_t run) {
        if (TemporaereGroesse(dir.pfad) <= 0 && Lesen(pcl) == "earlier\n") return false;
        char ziel[4096];
        const ssize_t n =
            readlink(("/proc/" + std::to_string(run) + "/fd/2").c_str(), ziel, sizeof ziel - 1);
        fehlerkanal = n >= 0 ? std::string(ziel, n) : "(closed)";
        return true;
      };
    EXPECT_EQ(DateiLaufen(lauf), f.status);
    if (f.sigterm) {
      EXPECT_EQ(fehlerkanal, "/dev/null");
    }
    const std::string o = Lesen(out);
    EXPECT_NE(o.find(f.bericht), std::string::npos) << o.substr(o.size() > 2000 ? o.size() - 2000 : 0);
    const std::string protokoll = Lesen(pcl);
    if (f.status == 0) {
      EXPECT_EQ(protokoll.rfind("#START OF PROOF\n", 0), 0u) << protokoll.substr(0, 300);
      ASSERT_GE(protokoll.size(), 14u);
      EXPECT_EQ(protokoll.substr(protokoll.size() - 14), "#END OF PROOF\n");
      EXPECT_EQ(protokoll.find("#START OF PROOF\n", 1), std::string::npos);
    } else {
      EXPECT_TRUE(protokoll == "earlier\n") << protokoll.substr(0, 300);
    }
    EXPECT_EQ(AndereDateien(dir.pfad, {"p.pcl", "out"}), "");
  }
}

// A link planted under the name of the run's own file beside the protocol file (the
// name holds the process id, which another user can foresee) is neither followed nor
// removed: the file it points to keeps its content, and the protocol still replaces
// the named file whole.
TEST(EndToEndErzeugt, ALinkPlantedUnderTheTemporaryNameIsNotFollowed) {
  TempOrdner dir("korv_e2e");
  ASSERT_FALSE(dir.pfad.empty());
  const std::string pcl = dir.pfad + "/p.pcl", opfer = dir.pfad + "/victim", out = dir.pfad + "/out";
  ASSERT_EQ(Schreiben(opfer, "precious\n"), opfer);
  ASSERT_EQ(Schreiben(pcl, "earlier\n"), pcl);
  DateiLauf lauf;
  lauf.args = {"-pclOutput", pcl, std::string(KORV_E2E_DIR) + "/specs/vgruppe-beweis.spec"};
  lauf.out = out;
  lauf.vorDemStart = [&](pid_t run) {
    const std::string name = "p.pcl." + std::to_string(run) + ".tmp";
    return symlink("victim", (dir.pfad + "/" + name).c_str()) == 0;
  };
  EXPECT_EQ(DateiLaufen(lauf), 0) << Lesen(out);
  EXPECT_NE(Lesen(out).find("Korvantheim states: Goal proved."), std::string::npos) << Lesen(out);
  EXPECT_EQ(Lesen(opfer), "precious\n");
  // The link is still there, as planted.
  std::string links;
  if (DIR *d = opendir(dir.pfad.c_str())) {
    while (const dirent *e = readdir(d)) {
      char ziel[4096];
      const ssize_t n = readlink((dir.pfad + "/" + e->d_name).c_str(), ziel, sizeof ziel - 1);
      if (n >= 0) links += std::string(e->d_name) + " -> " + std::string(ziel, n) + "\n";
    }
    closedir(d);
  }
  EXPECT_TRUE(std::regex_match(links, std::regex("p\\.pcl\\.[0-9]+\\.tmp -> victim\n")))
      << "the links in the directory: \"" << links << "\"";
  const std::string verweis = links.substr(0, links.find(" -> "));
  struct stat info;
  ASSERT_EQ(lstat(pcl.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  const std::string protokoll = Lesen(pcl);
  EXPECT_EQ(protokoll.rfind("#START OF PROOF\n", 0), 0u) << protokoll.substr(0, 300);
  ASSERT_GE(protokoll.size(), 14u);
  EXPECT_EQ(protokoll.substr(protokoll.size() - 14), "#END OF PROOF\n");
  EXPECT_EQ(AndereDateien(dir.pfad, {"p.pcl", "victim", "out", verweis}), "");
}

// A protocol file that replaces another keeps its owner and group: the run of root
// would otherwise give another user's file to root. Only root can make a file of
// another user to try this with.
TEST(EndToEndErzeugt, AReplacedProtocolFileKeepsItsOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const struct {
    const char *name;
    uid_t uid;
    gid_t gid;
    mode_t modus;
  } faelle[] = {
      {"nobody's file", 65534, 65534, 0640},
      {"root's file of another group", 0, 65534, 0604},
  };
  for (const auto &f : faelle) {
    SCOPED_TRACE(f.name);
    TempOrdner dir("korv_e2e");
    ASSERT_FALSE(dir.pfad.empty());
    const std::string pcl = dir.pfad + "/p.pcl", out = dir.pfad + "/out";
    ASSERT_EQ(Schreiben(pcl, "earlier\n"), pcl);
    ASSERT_EQ(chown(pcl.c_str(), f.uid, f.gid), 0);
    ASSERT_EQ(chmod(pcl.c_str(), f.modus), 0);
    DateiLauf lauf;
    lauf.args = {"-pclOutput", pcl, std::string(KORV_E2E_DIR) + "/specs/vgruppe-beweis.spec"};
    lauf.out = out;
    EXPECT_EQ(DateiLaufen(lauf), 0) << Lesen(out);
    const std::string protokoll = Lesen(pcl);
    ASSERT_GE(protokoll.size(), 14u) << protokoll;
    EXPECT_EQ(protokoll.substr(protokoll.size() - 14), "#END OF PROOF\n");
    struct stat info;
    ASSERT_EQ(stat(pcl.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, f.uid);
    EXPECT_EQ(info.st_gid, f.gid);
    EXPECT_EQ(info.st_mode & 07777, f.modus) << std::oct << (info.st_mode & 07777);
    EXPECT_EQ(AndereDateien(dir.pfad, {"p.pcl", "out"}), "");
  }
}

}  // namespace

// ---- a forked pair in a process group of its own ----

namespace {

double Uhr() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// The state letter of a process of group pgid ('R', 'S', ...), or 0 when it is gone,
// a zombie, or no longer in that group (its id reused).
char Zustand(pid_t pid, pid_t pgid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return 0;
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(line.substr(close + 1));
  char state = 0;
  long parent = 0, group = 0;
  rest >> state >> parent >> group;
  return state == 'Z' || group != pgid ? 0 : state;
}

// The processor time (user and system) a process has spent so far, in seconds; -1 when
// /proc does not tell.
double Rechenzeit(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return -1;
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(line.substr(close + 1));
  std::string feld;
  for (int k = 3; k < 14; k++) rest >> feld;  // the state up to cmajflt
  unsigned long long utime = 0, stime = 0;
  if (!(rest >> utime >> stime)) return -1;
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

enum class Aktion { GruppenSignal, VaterSignal, AusgabeSchliessen };

struct GruppenLauf {
  bool ausgeloest = false;  // the line came and the action was taken
  int status = -1;
  std::string out, err;
  std::set<pid_t> pids;
  double sekundenBisLeer = -1;  // from the action until no process of the run is left
  // What the run's other processes computed from the action until they were gone, in
  // seconds of their own processor time; -1 while one is left.
  double rechenzeitBisLeer = -1;
};

// Starts the binary in a process group of its own (a terminal signals the whole
// group) and reads its standard output until `zeile` has come; with kindRechnet also
// until the parent has been waiting for a while and the child computes, so the child
// has the turn. Then the action: a signal to the group or to the parent, or standard
// output closed as by "| head". Waits for the parent's end and then for every process
// of the run to be gone.
GruppenLauf InEigenerGruppe(const std::vector<std::string> &args, const std::string &zeile,
                            bool kindRechnet, Aktion aktion, int signal) {
  constexpr double kGrenze = 120;  // a run that never gets there fails, it does not hang
  GruppenLauf lauf;
  int outPipe[2];
  FILE *err = std::tmpfile();
  if (err == nullptr || pipe(outPipe) != 0) return lauf;
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    dup2(outPipe[1], 1);
    dup2(fileno(err), 2);
    close(outPipe[0]);
    close(outPipe[1]);
    std::vector<char *> argv{const_cast<char *>(KORV_BINARY)};
    for (auto &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    setenv("ASAN_OPTIONS", SANITIZER_OPTIONEN, 1);
    execv(KORV_BINARY, argv.data());
    _exit(127);
  }
  setpgid(pid, pid);  // either side may come first
  close(outPipe[1]);
  int fd = outPipe[0];
  lauf.pids.insert(pid);
  pid_t kind = 0;
  const double begin = Uhr();
  double vaterWartetSeit = -1;
  auto lesen = [&](int ms) {
    struct pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return true;
    char buffer[65536];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    lauf.out.append(buffer, n);
    return true;
  };
  bool offen = true;
  while (offen && Uhr() - begin < kGrenze) {
    offen = lesen(10);
    for (pid_t c : ChildrenOf(pid)) {
      lauf.pids.insert(c);
      if (kind == 0) kind = c;
    }
    if (lauf.out.find(zeile) == std::string::npos) continue;
    if (!kindRechnet) break;
    // The parent waits for its turn while the child computes: the child's slice.
    const bool turn = kind != 0 && Zustand(pid, pid) == 'S' && Zustand(kind, pid) == 'R';
    if (!turn) {
      vaterWartetSeit = -1;
    } else if (vaterWartetSeit < 0) {
      vaterWartetSeit = Uhr();
    } else if (Uhr() - vaterWartetSeit > 0.3) {
      break;
    }
  }
  // The processor time of the other processes, at the action and as last seen alive.
  std::map<pid_t, double> beiAktion, zuletzt;
  auto rechenzeitMessen = [&] {
    for (pid_t p : lauf.pids)
      if (p != pid && Zustand(p, pid) != 0) {
        const double t = Rechenzeit(p);
        if (t >= 0) zuletzt[p] = t;
      }
  };
  rechenzeitMessen();
  beiAktion = zuletzt;
  if (offen && Uhr() - begin < kGrenze) {
    lauf.ausgeloest = true;
    if (aktion == Aktion::GruppenSignal)
      kill(-pid, signal);
    else if (aktion == Aktion::VaterSignal)
      kill(pid, signal);
    else
      close(fd), fd = -1, offen = false;
  }
  const double taken = Uhr();
  while (offen && Uhr() - begin < 2 * kGrenze) {
    offen = lesen(10);
    rechenzeitMessen();
  }
  if (fd >= 0) close(fd);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Uhr() - begin > 2 * kGrenze) kill(-pid, SIGKILL);
    rechenzeitMessen();
    usleep(5000);
  }
  lauf.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  auto einerLebt = [&] {
    for (pid_t p : lauf.pids)
      if (p != pid && Zustand(p, pid) != 0) return true;
    return false;
  };
  while (einerLebt() && Uhr() - taken < kGrenze) {
    rechenzeitMessen();
    usleep(5000);
  }
  if (!einerLebt()) {
    lauf.sekundenBisLeer = Uhr() - taken;
    lauf.rechenzeitBisLeer = 0;
    for (const auto &[p, t] : zuletzt)
      lauf.rechenzeitBisLeer += t - (beiAktion.count(p) ? beiAktion[p] : 0);
  }
  for (pid_t p : lauf.pids)
    if (p != pid && Zustand(p, pid) != 0) kill(p, SIGKILL);
  lauf.err = kp_Lesen(err);
  return lauf;
}

// The pair notices such an end within about a second, and a survivor that does not
// computes on for its whole run. So what it computes after the action is counted, in its
// own processor time: a busy machine stretches the real time to its end, not that.
constexpr double kBaldLeer = 5.0;

std::string TmpDateien(const std::string &ordner) {
  std::string found;
  if (DIR *d = opendir(ordner.c_str())) {
    while (dirent *e = readdir(d)) {
      const std::string name = e->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) found += name + " ";
    }
    closedir(d);
  }
  return found;
}

// "| head -1": the first write into the closed output ends both processes, the
// partner with it, with the status of a broken pipe.
TEST(EndToEndGruppe, AForkedPairWhoseOutputIsClosedEndsAtOnceWithStatusFive) {
  const GruppenLauf r = InEigenerGruppe({std::string(KORV_QUELLDIR) + "/problems/ueq/COL003-1.spec"},
                                        "Detected structure", false, Aktion::AusgabeSchliessen, 0);
  ASSERT_TRUE(r.ausgeloest) << r.out;
  ASSERT_GE(r.pids.size(), 2u) << "not forked";
  EXPECT_EQ(r.status, 5) << r.err;
  EXPECT_GE(r.sekundenBisLeer, 0) << "a process of the pair computes on";
  EXPECT_LT(r.rechenzeitBisLeer, kBaldLeer) << "processor seconds after the end of the output";
  EXPECT_EQ(KernobjekteVon(r.pids), "");
}

// A parent killed outright while its child is inside one long normalisation (its first
// strategy orders with col3): the child ends by itself.
TEST(EndToEndGruppe, SigkillToTheParentEndsAChildInsideALongStep) {
  const GruppenLauf r = InEigenerGruppe({std::string(KORV_QUELLDIR) + "/problems/ueq/COL002-5.spec"},
                                        "Detected structure", true, Aktion::VaterSignal, SIGKILL);
  ASSERT_TRUE(r.ausgeloest) << r.out;
  ASSERT_GE(r.pids.size(), 2u) << "not forked";
  EXPECT_EQ(r.status, 128 + SIGKILL);
  EXPECT_GE(r.sekundenBisLeer, 0) << "the orphaned child computes on";
  EXPECT_LT(r.rechenzeitBisLeer, kBaldLeer) << "processor seconds after the parent's end";
  EXPECT_EQ(KernobjekteVon(r.pids), "");
}

// Killed outright at any moment of its first 0.3 s (the whole run of GRP180-2), by its
// process group as timeout(1) and the harnesses that end an overrunning run do, or the
// parent alone, or the child alone, a pair leaves no kernel object behind: no System V
// object, nothing in /dev/shm, nothing in its TMPDIR. The runs take place in an IPC
// namespace and under a /dev/shm of their own, which a helper process makes: what is
// found there is theirs, whatever else runs on the machine, and goes with the helper.
TEST(EndToEndGruppe, APairKilledAtAnyMomentLeavesNoKernelObject) {
  // Kills that hit a live process, per row. A parent whose child was killed runs on
  // alone to its proof, for a second or so (several under the sanitizers).
  const struct {
    const char *wen;
    int toetungen;
  } rows[] = {{"group", 40}, {"parent", 20}, {"child", 5}};
  const unsigned seed = static_cast<unsigned>(time(nullptr));
  SCOPED_TRACE("seed " + std::to_string(seed));
  TempOrdner tmp("korv_e2e");
  ASSERT_FALSE(tmp.pfad.empty());
  const std::string spec = std::string(KORV_QUELLDIR) + "/problems/ueq/GRP180-2.spec";
  const KindErgebnis r = ImKindprozess([&] {
    if (unshare(CLONE_NEWIPC | CLONE_NEWNS) != 0) _exit(77);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("korv", "/dev/shm", "tmpfs", 0, nullptr) != 0)
      _exit(77);
    WaisenAnnehmen();
    setenv("TMPDIR", tmp.pfad.c_str(), 1);
    setenv("ASAN_OPTIONS", SANITIZER_OPTIONEN, 1);
    std::srand(seed);
    for (const auto &row : rows) {
      const char *wen = row.wen;
      int getroffen = 0;
      for (int versuch = 0; getroffen < row.toetungen && versuch < 4 * row.toetungen; versuch++) {
        const double begin = Uhr();
        const pid_t pid = fork();
        if (pid == 0) {
          setpgid(0, 0);
          const int null = open("/dev/null", O_RDWR);
          dup2(null, 1);
          dup2(null, 2);
          execl(KORV_BINARY, KORV_BINARY, spec.c_str(), static_cast<char *>(nullptr));
          _exit(127);
        }
        setpgid(pid, pid);
        const double moment = (std::rand() % 300) / 1000.0;
        pid_t kind = 0;
        while (Zustand(pid, pid) != 0 && (Uhr() - begin < moment || (wen[0] == 'c' && kind == 0))) {
          for (pid_t c : ChildrenOf(pid))
            if (kind == 0) kind = c;
          usleep(1000);
        }
        if (Zustand(pid, pid) != 0) {
          if (wen[0] == 'g')
            getroffen += kill(-pid, SIGKILL) == 0;
          else if (wen[0] == 'p')
            getroffen += kill(pid, SIGKILL) == 0;
          else
            getroffen += Zustand(kind, pid) != 0 && kill(kind, SIGKILL) == 0;
        }
        // What is left of the group ends by itself (a killed parent sends its child
        // SIGTERM); it is reaped here, orphans too.
        const double bis = Uhr() + 60;
        for (;;) {
          const pid_t p = waitpid(-pid, nullptr, WNOHANG);
          if (p < 0 && errno == ECHILD) break;
          if (p == 0 && Uhr() > bis) {
            std::printf("%s: the group of %d does not end\n", wen, static_cast<int>(pid));
            kill(-pid, SIGKILL);
          }
          if (p == 0) usleep(2000);
        }
      }
      std::printf("%s: %d kills\n", wen, getroffen);
    }
    for (const char *art : {"sem", "shm", "msg"}) {
      std::ifstream in(std::string("/proc/sysvipc/") + art);
      int zeilen = 0;
      for (std::string zeile; std::getline(in, zeile);) zeilen++;
      std::printf("%s objects: %d\n", art, zeilen - 1);
    }
    for (const char *ordner : {"/dev/shm", tmp.pfad.c_str()}) {
      int eintraege = 0;
      if (DIR *d = opendir(ordner)) {
        while (const dirent *e = readdir(d)) eintraege += e->d_name[0] != '.';
        closedir(d);
      }
      std::printf("%s entries: %d\n", ordner[1] == 'd' ? "/dev/shm" : "TMPDIR", eintraege);
    }
    std::fflush(stdout);
    _exit(0);
  });
  if (r.status == 77) GTEST_SKIP() << "no IPC and mount namespace of its own";
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  std::string erwartet;
  for (const auto &row : rows) erwartet += std::string(row.wen) + ": " + std::to_string(row.toetungen) + " kills\n";
  EXPECT_EQ(r.out, erwartet + "sem objects: 0\nshm objects: 0\nmsg objects: 0\n"
                              "/dev/shm entries: 0\nTMPDIR entries: 0\n");
}

// Ctrl-C (and a closed terminal, and SIGQUIT) reaches both processes of the group: they
// end as with SIGTERM, with the report, and leave neither a kernel object nor the
// temporary files of their protocols.
TEST(EndToEndGruppe, ATerminalSignalToAForkedPairLeavesNothingBehind) {
  for (int signal : {SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal));
    TempOrdner dir("korv_e2e");
    ASSERT_FALSE(dir.pfad.empty());
    const GruppenLauf r = InEigenerGruppe(
        {"-zb", "rnf", "-gj", "off", "-acg", "off", "-sk", "off", "-pclOutput",
         dir.pfad + "/protokoll", std::string(KORV_E2E_DIR) + "/specs/vgruppe-offen.spec"},
        "Detected structure", false, Aktion::GruppenSignal, signal);
      ASSERT_TRUE(r.ausgeloest) << r.out;
    ASSERT_GE(r.pids.size(), 2u) << "not forked";
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.out.find("\nstatus                     T\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n\n TIMEOUT: Got SIGTERM\n"), std::string::npos) << r.out;
    EXPECT_GE(r.sekundenBisLeer, 0) << "a process of the pair computes on";
    EXPECT_EQ(KernobjekteVon(r.pids), "");
    EXPECT_EQ(TmpDateien(dir.pfad), "");
  }
}

}  // namespace
