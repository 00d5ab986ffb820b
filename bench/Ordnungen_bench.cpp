// Term comparison under the Knuth-Bendix ordering and the path ordering through the
// dispatch: random pairs of independent terms, and pairs that differ in one leaf
// only, which send both orderings down their lexicographic paths.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "CLAS/SymbolGewichte.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/Praezedenz.h"
#include "KORBASE/SpezNormierung.h"
#include "KORBASE/SymbolOperationen.h"
#include "KORBASE/TermOperationen.h"
#include "ORD/Ordnungen.h"
#include "RUN/Parameter.h"
#include "RUN/SpecParser.h"
#include "RUN/SpecZugriff.h"
#include "../tests/Temporaer.h"

namespace {

// f, k/2, m/3, g/1, i/1 (weight 0, greatest), a, b, c/0.
const char *const bench_Spezifikation =
    "NAME bench\nMODE COMPLETION\nSORTS ANY\nSIGNATURE\n"
    "  f, k : ANY ANY -> ANY\n  m : ANY ANY ANY -> ANY\n  g, i : ANY -> ANY\n  a, b, c : -> ANY\n"
    "ORDERING\n  KBO\n  f = 1, k = 2, m = 1, g = 1, i = 0, a = 1, b = 2, c = 1\n"
    "  i > m > f > k > g > a > b > c\n"
    "VARIABLES\n  x, y, z, u : ANY\nEQUATIONS\n  f(x, a) = x\nCONCLUSION\n";

// Vergleich and Groesser reach this on every run through bench_Installieren; the flag lets only
// the first call parse and initialise.
void bench_Aufsetzen() {
  static bool done = false;
  if (done) return;
  done = true;
  std::string name = TempVerzeichnis() + "korv_benchXXXXXX";
  const int fd = mkstemp(name.data());
  const std::string text = bench_Spezifikation;
  // This aborts if mkstemp failed or if write stored fewer bytes than the text holds.
  if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
  close(fd);
  parse_spec(name.c_str());
  unlink(name.c_str());
  SN_SpezifikationNormieren(0);
  SO_InitAposteriori();
  PR_PraezedenzVonSpecLesen();
  SG_KBOGewichteVonSpecLesen();
  TO_InitAposteriori();
  IO_InitAposteriori();
}

void bench_Installieren(const char *ord) {
  bench_Aufsetzen();
  // This runs at the start of every benchmark run, so each run calls ORD_InitAposteriori again
  // with the chosen name, kbo or lpo.
  PA_Paras.Ordering = ord_name(get_ordering());
  ORD_InitAposteriori("", ord);
}

struct Erzeuger {
  // Fixed seed, so each new Erzeuger repeats the same sequence.
  std::mt19937 rng{12345};
  int Zahl(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  void Term(std::vector<SymbolT> &out, int depth) {
    // The chance of a leaf grows with depth: 2 in 10 at depth 0, 5 in 10 at depth 3, and depth 6
    // always ends in a leaf.
    if (depth >= 6 || Zahl(0, 9) < 2 + depth) {
      const int r = Zahl(0, 6);  // constants 5..7, variables x1..x4
      // r from 0 to 2 gives constants 5 to 7, and r from 3 to 6 gives variables -1 to -4; for
      // example r = 4 gives the leaf -2.
      out.push_back(static_cast<SymbolT>(r < 3 ? 5 + r : -(r - 2)));
      return;
    }
    // Symbols 0 to 4 are the function symbols, and SO_Stelligkeit gives how many argument terms
    // follow in prefix order.
    const SymbolT f = static_cast<SymbolT>(Zahl(0, 4));
    out.push_back(f);
    for (int i = 0; i < SO_Stelligkeit(f); i++) Term(out, depth + 1);
  }
};

struct Paare {
  std::vector<TermzelleT *> links, rechts;
};

// 1000 pairs; similar: the right side is the left side with one leaf replaced.
const Paare &bench_Paare(bool similar) {
  static Paare pairs[2];
  // There are two cached sets, indexed by similar; each is built on its first call and reused, so
  // every run compares the same 1000 pairs.
  Paare &p = pairs[similar];
  if (!p.links.empty()) return p;
  Erzeuger e;
  for (int n = 0; n < 1000; n++) {
    std::vector<SymbolT> s, t;
    e.Term(s, 0);
    if (similar) {
      t = s;
      std::vector<size_t> leaves;
      // The leaves are the positions whose symbol has arity 0.
      for (size_t i = 0; i < t.size(); i++)
        if (SO_Stelligkeit(t[i]) == 0) leaves.push_back(i);
      const size_t at = leaves[e.Zahl(0, static_cast<int>(leaves.size()) - 1)];
      const int r = e.Zahl(0, 6);
      // The new leaf is drawn independently and can equal the old one, so some similar pairs are
      // identical terms.
      t[at] = static_cast<SymbolT>(r < 3 ? 5 + r : -(r - 2));
    } else {
      e.Term(t, 0);
    }
    p.links.push_back(to_TermAusSymbolen(s.data(), static_cast<int>(s.size())));
    p.rechts.push_back(to_TermAusSymbolen(t.data(), static_cast<int>(t.size())));
  }
  return p;
}

const char *const bench_Ordnung[] = {"kbo", "lpo"};

void Vergleich(benchmark::State &state) {
  bench_Installieren(bench_Ordnung[state.range(0)]);
  // range(0) picks kbo or lpo, and range(1) picks random or similar pairs; ArgsProduct runs all
  // four combinations.
  const Paare &p = bench_Paare(state.range(1) != 0);
  for (auto _ : state)
    for (size_t i = 0; i < p.links.size(); i++)
      benchmark::DoNotOptimize(ORD_VergleicheTerme(p.links[i], p.rechts[i]));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.links.size()));
  state.SetLabel(std::string(bench_Ordnung[state.range(0)]) + (state.range(1) ? " similar" : " random"));
}
BENCHMARK(Vergleich)->ArgsProduct({{0, 1}, {0, 1}});

void Groesser(benchmark::State &state) {
  bench_Installieren(bench_Ordnung[state.range(0)]);
  const Paare &p = bench_Paare(state.range(1) != 0);
  for (auto _ : state)
    for (size_t i = 0; i < p.links.size(); i++) {
      benchmark::DoNotOptimize(ORD_TermGroesserRed(p.links[i], p.rechts[i]));
      // Both directions are tested for each pair, so twice the number of pairs is counted as
      // items.
      benchmark::DoNotOptimize(ORD_TermGroesserRed(p.rechts[i], p.links[i]));
    }
  state.SetItemsProcessed(state.iterations() * 2 * static_cast<int64_t>(p.links.size()));
  state.SetLabel(std::string(bench_Ordnung[state.range(0)]) + (state.range(1) ? " similar" : " random"));
}
BENCHMARK(Groesser)->ArgsProduct({{0, 1}, {0, 1}});

}  // namespace
