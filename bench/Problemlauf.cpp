// Runs the release binary over a folder of problems, several at a time, each under a
// time limit, and writes one line per problem (name, result, seconds, selected pairs,
// peak memory) and the totals. Every printed proof and completed system is checked by
// the independent checker; a wrong answer against index.tsv, a crash or a failed check
// is flagged and makes the exit status 1.
//
//   Problemlauf <binary> <problems folder> [--zeit S] [--jobs N] [--nur SUBFOLDER] [-- options...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../tests/Temporaer.h"
#include "../tests/e2e/BeweisPruefer.h"

namespace {

// These are columns 0, 3, 4 and 5 of an index.tsv row: name, expected result, mode, and the path
// of the specification relative to the folder.
struct Problem {
  std::string name, expected, mode, file;
};

// One running child, kept in running under its pid until wait4 reports it.
struct Lauf {
  pid_t pid = 0;
  size_t index = 0;
  std::string outPath;
  timespec start{};
};

struct Ergebnis {
  std::string result;
  double seconds = 0;
  long select = -1;
  long maxrssKB = 0;
  int status = 0;
  std::string fault;
};

std::string Lesen(const std::string &path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The last states line wins, then a TIMEOUT: mark, then an ERROR: mark, and otherwise the exit
// status; the 20 skipped characters are the marker, so a states line ending in Goal proved.\n
// gives Goal proved.
std::string ErgebnisText(const std::string &out, int status) {
  const size_t states = out.rfind("Korvantheim states: ");
  if (states != std::string::npos) {
    const size_t end = out.find(".\n", states);
    return out.substr(states + 20, end == std::string::npos ? std::string::npos : end - states - 20);
  }
  if (out.find("TIMEOUT:") != std::string::npos) return "Timeout";
  if (out.find(" ERROR: ") != std::string::npos) return "Error";
  return "Exit " + std::to_string(status);
}

long Selektionen(const std::string &out) {
  // The offset 8 skips the newline, Select and its space; atol reads the leading number, or gives
  // 0 if there is none.
  const size_t at = out.rfind("\nSelect ");
  return at == std::string::npos ? -1 : std::atol(out.c_str() + at + 8);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <binary> <problems folder> [--zeit S] [--jobs N] [--nur SUB] [-- options]\n",
                 argv[0]);
    return 2;
  }
  const std::string binary = argv[1], folder = argv[2];
  // Defaults are 10 seconds per problem and 2 problems at a time; a flag without a value and any
  // unknown word are ignored.
  int zeit = 10, jobs = 2;
  std::string nur;
  std::vector<std::string> options;  // the default mode; words after -- are passed through
  for (int k = 3; k < argc; k++) {
    const std::string a = argv[k];
    if (a == "--zeit" && k + 1 < argc) zeit = std::atoi(argv[++k]);
    else if (a == "--jobs" && k + 1 < argc) jobs = std::atoi(argv[++k]);
    else if (a == "--nur" && k + 1 < argc) nur = argv[++k];
    else if (a == "--") {
      // Every word after -- goes to the binary unchanged, placed between the time limit and the
      // specification path.
      options.assign(argv + k + 1, argv + argc);
      break;
    }
  }
  std::vector<Problem> problems;
  {
    std::istringstream index(Lesen(folder + "/index.tsv"));
    std::string line;
    std::getline(index, line);
    while (std::getline(index, line)) {
      std::vector<std::string> f;
      std::istringstream cols(line);
      for (std::string c; std::getline(cols, c, '\t');) f.push_back(c);
      // Rows with fewer than six columns are skipped; with --nur sub only paths starting with sub/
      // stay, so sub/p.spec is kept and subx/p.spec is not.
      if (f.size() < 6 || (!nur.empty() && f[5].rfind(nur + "/", 0) != 0)) continue;
      problems.push_back({f[0], f[3], f[4], f[5]});
    }
  }
  std::vector<Ergebnis> results(problems.size());
  std::map<pid_t, Lauf> running;
  size_t next = 0;
  std::string tmpl = TempVerzeichnis() + "korv-problemlauf-XXXXXX";
  const std::string tmpdir = mkdtemp(tmpl.data());
  // The loop starts children until jobs of them are running, then waits for any one to finish; it
  // ends when no problem is left and no child runs.
  while (next < problems.size() || !running.empty()) {
    while (next < problems.size() && static_cast<int>(running.size()) < jobs) {
      Lauf l;
      l.index = next;
      l.outPath = tmpdir + "/" + problems[next].name + ".out";
      // The clock starts before fork, so the seconds include starting the binary.
      clock_gettime(CLOCK_MONOTONIC, &l.start);
      const std::string spec = folder + "/" + problems[next].file;
      l.pid = fork();
      if (l.pid == 0) {
        // The child sends its output to outPath and outPath.err and runs binary -tl zeit, the
        // options and the spec; any failure ends it with _exit(127), which skips the atexit
        // handlers and stdio flushing inherited from the parent.
        if (!freopen(l.outPath.c_str(), "w", stdout)) _exit(127);
        if (!freopen((l.outPath + ".err").c_str(), "w", stderr)) _exit(127);
        std::vector<std::string> words{binary, "-tl", std::to_string(zeit)};
        words.insert(words.end(), options.begin(), options.end());
        words.push_back(spec);
        std::vector<char *> av;
        for (auto &w : words) av.push_back(w.data());
        av.push_back(nullptr);
        execv(binary.c_str(), av.data());
        _exit(127);
      }
      running[l.pid] = l;
      next++;
    }
    int status;
    struct rusage usage;
    const pid_t done = wait4(-1, &status, 0, &usage);
    if (done < 0) break;
    const Lauf l = running[done];
    running.erase(done);
    timespec end;
    clock_gettime(CLOCK_MONOTONIC, &end);
    Ergebnis &e = results[l.index];
    const Problem &p = problems[l.index];
    // A death by a signal counts as 128 plus the signal number, so signal 11 gives 139, which is
    // flagged as a crash.
    e.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    e.seconds = (end.tv_sec - l.start.tv_sec) + (end.tv_nsec - l.start.tv_nsec) / 1e9;
    e.maxrssKB = usage.ru_maxrss;
    const std::string out = Lesen(l.outPath);
    const std::string err = Lesen(l.outPath + ".err");
    e.result = ErgebnisText(out, e.status);
    e.select = Selektionen(out);
    const std::string spec = folder + "/" + p.file;
    // The first case that applies decides. Status 5 with a Not implemented line on stderr replaces
    // the result. Any status other than 0 or 2 is a crash. Next come the wrong answers judged
    // against the expected column. Last, the checker runs on a proof, or on the final system in
    // completion mode.
    const bool proved = e.result.find("proved") != std::string::npos;
    // A piece of the prover that is not built yet is a limit of this build, not a crash.
    if (e.status == 5 && err.rfind("Not implemented: ", 0) == 0)
      e.result = err.substr(0, err.find('\n'));
    else if (e.status != 0 && e.status != 2)
      e.fault = "crash or error (status " + std::to_string(e.status) + ")";
    else if (proved && p.expected.rfind("no proof", 0) == 0)
      e.fault = "WRONG: proved a goal that does not follow";
    else if (e.result == "System completed" && p.expected == "Goal proved")
      e.fault = "WRONG: completed a system without proving a goal that follows";
    else if (proved) {
      // Cancellation only where the binary proves it a lemma of the problem.
      std::string refused;
      e.fault = pruefer::ProtokollPruefen(spec, out, true,
                                          pruefer::KuerzbarkeitPerLemma(binary, spec, zeit, &refused));
      // The text refused by the lemma check is appended only when the protocol check found a
      // fault.
      if (!e.fault.empty()) e.fault += refused;
    }
    else if (e.result == "System completed" && p.mode == "COMPLETION")
      e.fault = pruefer::EndsystemPruefen(spec, out);  // proof mode prints no system
    unlink(l.outPath.c_str());
    unlink((l.outPath + ".err").c_str());
  }
  rmdir(tmpdir.c_str());
  std::map<std::string, int> count;
  int faults = 0;
  double total = 0;
  std::printf("%-28s %-34s %8s %9s %9s\n", "problem", "result", "seconds", "selected", "peak MB");
  for (size_t k = 0; k < problems.size(); k++) {
    const Ergebnis &e = results[k];
    // maxrssKB divided by 1024 gives the MB column, and a flagged line ends with !! and the fault.
    std::printf("%-28s %-34s %8.2f %9ld %9.1f%s%s\n", problems[k].name.c_str(), e.result.c_str(),
                e.seconds, e.select, e.maxrssKB / 1024.0, e.fault.empty() ? "" : "  !! ",
                e.fault.c_str());
    count[e.result]++;
    total += e.seconds;
    if (!e.fault.empty()) faults++;
  }
  std::printf("\nproblems %zu, seconds %.1f, faults %d\n", problems.size(), total, faults);
  for (const auto &[result, n] : count) std::printf("  %-34s %d\n", result.c_str(), n);
  return faults == 0 ? 0 : 1;
}
