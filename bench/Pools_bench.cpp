// Taking and returning pooled records: the pop and push every hot path does.
#include <benchmark/benchmark.h>

#include <vector>

#include "BASIC/SpeicherVerwaltung.h"

namespace {

// Only the size of Zelle matters here: it fixes the record size that the pool hands out.
struct Zelle {
  Zelle *next;
  short symbol, mark;
  Zelle *end;
};

static FreispeicherManagerT bench_Pool;

void TakeAndReturn(benchmark::State &state) {
  // The pool is set up again at the start of each run, both for 64 and for 100000 records.
  SV_BeliebigenManagerInitialisieren(&bench_Pool, sizeof(Zelle), 30000, 0, "Benchzellen");
  const int n = static_cast<int>(state.range(0));
  std::vector<Zelle *> taken(n);
  for (auto _ : state) {
    for (int i = 0; i < n; i++) taken[i] = SV_ElementNehmen<Zelle>(&bench_Pool);
    // Records go back in the reverse of the order in which they were taken.
    for (int i = n - 1; i >= 0; i--) SV_ElementZurueckgeben(&bench_Pool, taken[i]);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(TakeAndReturn)->Arg(64)->Arg(100000);

}  // namespace
