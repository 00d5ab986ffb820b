// Inserting many pairs into a discrimination tree and removing them again, in a
// random order, over random left sides of a small signature.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "KORBASE/Ausgaben.h"
#include "KORBASE/Praezedenz.h"
#include "KORBASE/SpezNormierung.h"
#include "KORBASE/SymbolOperationen.h"
#include "KORBASE/TermOperationen.h"
#include "KORBASE/Termpaare.h"
#include "KORTREE/DSBaumKnoten.h"
#include "KORTREE/DSBaumOperationen.h"
#include "RUN/SpecParser.h"
#include "../tests/Temporaer.h"

namespace {

// Aufsetzen parses this through a temporary file, because parse_spec takes a path; the symbol
// numbers drawn by Zufallssymbole follow the order of its signature.
const char bench_Spezifikation[] =
    "NAME bench\nMODE COMPLETION\nSORTS ANY\nSIGNATURE\n"
    "  f, h : ANY ANY -> ANY\n  g, s : ANY -> ANY\n  k : ANY ANY ANY -> ANY\n"
    "  a, b, c : -> ANY\n"
    "ORDERING\n  LPO\n  f > h > g > s > k > a > b > c\n"
    "VARIABLES\n  x, y, z : ANY\nEQUATIONS\n  f(x, y) = y\nCONCLUSION\n";

void Aufsetzen() {
  // Each benchmark reaches this through Paare or Normieren, so the static flag lets only the first
  // call parse and initialise.
  static bool done = false;
  if (done) return;
  done = true;
  std::string name = TempVerzeichnis() + "korv_benchXXXXXX";
  // mkstemp replaces the trailing XXXXXX inside the string itself, which is why the writable
  // buffer of name is passed.
  const int fd = mkstemp(name.data());
  FILE *file = fdopen(fd, "w");
  std::fputs(bench_Spezifikation, file);
  std::fclose(file);
  parse_spec(name.c_str());
  unlink(name.c_str());
  // The initialisation steps run after the parse, in this fixed order, before any term or tree is
  // built.
  SN_SpezifikationNormieren(0);
  SO_InitAposteriori();
  PR_PraezedenzVonSpecLesen();
  TO_InitAposteriori();
  IO_InitAposteriori();
  TP_InitApriori();
  BK_InitApriori();
  BK_InitAposteriori();
  BO_InitApriori();
}

// Symbols in declaration order: f h g s k a b c = 0 .. 7.
void Zufallssymbole(std::mt19937 &rng, std::vector<SymbolT> &out, int depth) {
  // At depth 0 roll is 0 or 1, giving a variable or a constant, so the recursion stops there;
  // above depth 0 the ten values give 1 variable, 2 constants, 3 unary, 3 binary and 1 ternary
  // head.
  const int roll = depth == 0 ? static_cast<int>(rng() % 2) : static_cast<int>(rng() % 10);
  if (roll == 0) {
    out.push_back(static_cast<SymbolT>(-1 - static_cast<int>(rng() % 4)));
  } else if (roll <= 2) {
    out.push_back(static_cast<SymbolT>(5 + rng() % 3));
  } else if (roll <= 5) {
    // The head goes out before its arguments (prefix order), and here one argument follows.
    out.push_back(static_cast<SymbolT>(2 + rng() % 2));
    Zufallssymbole(rng, out, depth - 1);
  } else if (roll <= 8) {
    out.push_back(static_cast<SymbolT>(rng() % 2));
    Zufallssymbole(rng, out, depth - 1);
    Zufallssymbole(rng, out, depth - 1);
  } else {
    out.push_back(4);
    for (int i = 0; i < 3; i++) Zufallssymbole(rng, out, depth - 1);
  }
}

// pairs and depths share their indices; removalOrder is a permutation of those indices.
struct Bestand {
  std::vector<TermpaarT *> pairs;
  std::vector<int> depths;
  std::vector<size_t> removalOrder;
};

Bestand Paare(int n, int maxDepth) {
  Aufsetzen();
  // Fixed seed, so equal arguments give equal pairs, depths and removal order on every call.
  std::mt19937 rng(4711);
  Bestand b;
  for (int i = 0; i < n; i++) {
    std::vector<SymbolT> symbols;
    Zufallssymbole(rng, symbols, maxDepth);
    TermpaarT *p = TP_TermpaarHolen();
    *p = TermpaarT{};
    p->linkeSeite = to_TermAusSymbolen(symbols.data(), static_cast<int>(symbols.size()));
    // Every pair gets the same right side, the nullary term of symbol 5.
    p->rechteSeite = TO_NullstelligerTerm(5);
    int depth;
    // The depth reported here is kept and handed later to BO_TermpaarEinfuegen with the same pair.
    BO_TermpaarNormieren(p->linkeSeite, p->rechteSeite, &depth);
    b.pairs.push_back(p);
    b.depths.push_back(depth);
    b.removalOrder.push_back(static_cast<size_t>(i));
  }
  // The shuffle uses the same generator after all terms are drawn, so the order is fixed per seed
  // but unrelated to the insertion order.
  std::shuffle(b.removalOrder.begin(), b.removalOrder.end(), rng);
  return b;
}

void Einfuegen(DSBaumT *tree, const Bestand &b) {
  for (size_t i = 0; i < b.pairs.size(); i++) BO_TermpaarEinfuegen(tree, b.pairs[i], b.depths[i]);
}

void Entfernen(DSBaumT *tree, const Bestand &b) {
  for (size_t i : b.removalOrder) BO_TermpaarEntfernen(tree, b.pairs[i]);
}

void TermpaareEinfuegen(benchmark::State &state) {
  const Bestand b = Paare(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  DSBaumT tree;
  BO_BaumInitialisieren(&tree);
  // Only insertion is timed; the removal under paused timing empties the tree, so each iteration
  // inserts the same pairs into an empty tree.
  for (auto _ : state) {
    Einfuegen(&tree, b);
    state.PauseTiming();
    Entfernen(&tree, b);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TermpaareEinfuegen)
    ->Args({1000, 4})
    ->Args({100000, 4})
    ->Args({100000, 7})
    ->Unit(benchmark::kMillisecond);

void TermpaareEntfernen(benchmark::State &state) {
  const Bestand b = Paare(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  DSBaumT tree;
  BO_BaumInitialisieren(&tree);
  // The untimed insertion refills the tree, so each timed removal starts from all n pairs.
  for (auto _ : state) {
    state.PauseTiming();
    Einfuegen(&tree, b);
    state.ResumeTiming();
    Entfernen(&tree, b);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TermpaareEntfernen)
    ->Args({1000, 4})
    ->Args({100000, 4})
    ->Args({100000, 7})
    ->Unit(benchmark::kMillisecond);

void Normieren(benchmark::State &state) {
  Aufsetzen();
  std::mt19937 rng(99);
  std::vector<SymbolT> symbols;
  Zufallssymbole(rng, symbols, 6);
  TermzelleT *l = to_TermAusSymbolen(symbols.data(), static_cast<int>(symbols.size()));
  // The pair is a term and its copy, normalised over and over; DoNotOptimize keeps the depth
  // result alive.
  TermzelleT *r = TO_TermkopieXX(l);
  for (auto _ : state) {
    int depth;
    BO_TermpaarNormieren(l, r, &depth);
    benchmark::DoNotOptimize(depth);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Normieren);

}  // namespace
