// Normalising random terms with the complete rewrite system of groups
// (f = product, g = inverse, a = unit), the rules inserted straight into the rule tree.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <vector>

#include "INF/MatchOperationen.h"
#include "INF/RegelOperationen.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/Praezedenz.h"
#include "KORBASE/SpezNormierung.h"
#include "KORBASE/SymbolOperationen.h"
#include "KORBASE/TermOperationen.h"
#include "KORBASE/Termpaare.h"
#include "KORTREE/DSBaumKnoten.h"
#include "KORTREE/DSBaumOperationen.h"
#include "NF/NFBildung.h"
#include "RUN/SpecParser.h"
#include "../tests/Temporaer.h"

namespace {

// Aufsetzen parses this and then inserts ten rules of its own into RE_Regelbaum.
const char bench_Spezifikation[] =
    "NAME bench\nMODE COMPLETION\nSORTS ANY\nSIGNATURE\n"
    "  f : ANY ANY -> ANY\n  g : ANY -> ANY\n  a, b, c, d : -> ANY\n"
    "ORDERING\n  LPO\n  g > f > a > b > c > d\n"
    "VARIABLES\n  x, y, z : ANY\nEQUATIONS\n  f(a, x) = x\nCONCLUSION\n";

// f g a b c d = 0 .. 5; variables x1 x2 x3 = -1 -2 -3.
constexpr SymbolT F = 0, G = 1, E = 2;

void Aufsetzen() {
  // Both RewriteSteps and Strategie call this, and the flag keeps the rule tree from being filled
  // twice.
  static bool done = false;
  if (done) return;
  done = true;
  std::string name = TempVerzeichnis() + "korv_benchXXXXXX";
  const int fd = mkstemp(name.data());
  FILE *file = fdopen(fd, "w");
  std::fputs(bench_Spezifikation, file);
  std::fclose(file);
  parse_spec(name.c_str());
  unlink(name.c_str());
  SN_SpezifikationNormieren(0);
  SO_InitAposteriori();
  PR_PraezedenzVonSpecLesen();
  TO_InitAposteriori();
  IO_InitAposteriori();
  TP_InitApriori();
  BK_InitApriori();
  BK_InitAposteriori();
  BO_InitApriori();
  MO_InitApriori();
  // Both trees start empty, and the rules below go only into RE_Regelbaum.
  BO_BaumInitialisieren(&RE_Regelbaum);
  BO_BaumInitialisieren(&RE_Gleichungsbaum);
  // This is set to 1, the same value each rule gets as geburtsTag.
  HK_AbsTime = 1;
  // Each rule is a left and a right side in prefix order, with variables -1 to -3; {G, F, -1, -2}
  // to {F, G, -2, G, -1} reads g(f(x1, x2)) -> f(g(x2), g(x1)).
  const std::vector<std::vector<SymbolT>> rules[] = {
      {{F, E, -1}, {-1}},
      {{F, G, -1, -1}, {E}},
      {{F, F, -1, -2, -3}, {F, -1, F, -2, -3}},
      {{F, G, -1, F, -1, -2}, {-2}},
      {{F, -1, E}, {-1}},
      {{G, E}, {E}},
      {{G, G, -1}, {-1}},
      {{F, -1, G, -1}, {E}},
      {{F, -1, F, G, -1, -2}, {-2}},
      {{G, F, -1, -2}, {F, G, -2, G, -1}},
  };
  int64_t number = 0;
  for (const auto &rule : rules) {
    TermpaarT *p = TP_TermpaarHolen();
    *p = TermpaarT{};
    p->linkeSeite = to_TermAusSymbolen(rule[0].data(), static_cast<int>(rule[0].size()));
    p->rechteSeite = to_TermAusSymbolen(rule[1].data(), static_cast<int>(rule[1].size()));
    p->Nummer = ++number;
    p->geburtsTag = 1;
    p->todesTag = -1;
    p->IstSymmetrisch = 1;
    int depth;
    // Each rule is normalised before insertion, and the depth it reports goes with it into the
    // tree.
    BO_TermpaarNormieren(p->linkeSeite, p->rechteSeite, &depth);
    BO_TermpaarEinfuegen(&RE_Regelbaum, p, depth);
  }
}

void Zufall(std::mt19937 &rng, std::vector<SymbolT> &out, int depth) {
  // Depth 0 forces roll 0 and so a constant, one of symbols 2 to 5; otherwise 3 in 10 give a
  // constant, 2 in 10 a g node and 5 in 10 an f node.
  const int roll = depth == 0 ? 0 : static_cast<int>(rng() % 10);
  if (roll < 3) {
    out.push_back(static_cast<SymbolT>(2 + rng() % 4));
  } else if (roll < 5) {
    out.push_back(G);
    Zufall(rng, out, depth - 1);
  } else {
    out.push_back(F);
    Zufall(rng, out, depth - 1);
    Zufall(rng, out, depth - 1);
  }
}

std::vector<TermzelleT *> Terme(int n, int depth) {
  // Fixed seed, so every call with the same n and depth builds the same terms.
  std::mt19937 rng(2024);
  std::vector<TermzelleT *> terms;
  for (int i = 0; i < n; i++) {
    std::vector<SymbolT> symbols;
    Zufall(rng, symbols, depth);
    terms.push_back(to_TermAusSymbolen(symbols.data(), static_cast<int>(symbols.size())));
  }
  return terms;
}

// Outermost normalisation written out here, so that the steps can be counted.
long SchritteZaehlen(TermzelleT *t) {
  // Each pass walks the cells from the root t along Nachf up to the last cell t->Ende. It reduces
  // at the first non-variable cell where MO_RegelGefunden succeeds and passes the cell before it
  // (nullptr at the root). After a step the next pass starts again from the root, and a pass that
  // reduces nothing returns the count.
  long steps = 0;
  for (;;) {
    TermzelleT *pred = nullptr;
    bool found = false;
    for (TermzelleT *c = t;; pred = c, c = c->Nachf) {
      if (c->Symbol >= 0 && MO_RegelGefunden(c)) {
        NF_Reduktionsschritt(t, pred);
        steps++;
        found = true;
        break;
      }
      if (c == t->Ende) break;
    }
    if (!found) return steps;
  }
}

void RewriteSteps(benchmark::State &state) {
  Aufsetzen();
  const std::vector<TermzelleT *> terms = Terme(200, static_cast<int>(state.range(0)));
  long steps = 0;
  for (auto _ : state) {
    for (TermzelleT *t : terms) {
      // Each count works on a fresh copy, so the stored terms stay unreduced for the next
      // iteration.
      TermzelleT *copy = TO_TermkopieXX(t);
      steps += SchritteZaehlen(copy);
      TO_TermLoeschen(copy);
    }
  }
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(RewriteSteps)->Arg(5)->Arg(8);

void Strategie(benchmark::State &state) {
  Aufsetzen();
  static const NF_StrategieT strategies[] = {NF_Outermost, NF_Innermost,      NF_Mixmost,
                                             NF_Mixmost2,  NF_Mixmost3,       NF_OutermostFlags,
                                             NF_InnermostFlags};
  // range(0) picks one of the seven strategies, and DenseRange(0, 6) below runs each of them.
  const NF_StrategieT s = strategies[state.range(0)];
  const std::vector<TermzelleT *> terms = Terme(200, 8);
  for (auto _ : state) {
    for (TermzelleT *t : terms) {
      TermzelleT *copy = TO_TermkopieXX(t);
      // Each strategy is called with 1, 1 and the copy, and DoNotOptimize keeps its result alive.
      benchmark::DoNotOptimize(s(1, 1, copy));
      TO_TermLoeschen(copy);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(terms.size()));
}
BENCHMARK(Strategie)->DenseRange(0, 6);

}  // namespace
