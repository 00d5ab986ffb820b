// The critical-pair heap under its main load: a batch of random identifiers goes in,
// then all come out least first (and, with two orderings, alternately greatest first).
// std::priority_queue over the same identifiers is the yardstick for one ordering.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <queue>
#include <random>
#include <vector>

#include "BASIC/KKDHeap.h"

namespace {

std::vector<WId> Identifikatoren(int64_t n) {
  std::mt19937_64 rng(42);
  std::vector<WId> ids(static_cast<size_t>(n));
  for (WId &w : ids) {
    const uint64_t i = 1 + rng() % 5000;
    w = WId{static_cast<int64_t>(rng() % 200), i, 1 + rng() % i, rng() % 64};
  }
  return ids;
}

// range(0): number of identifiers; range(1): k; range(2): 1 to alternate the dimension
// of the deletions (k = 2 only); observers on every element.
void InsertDeleteMin(benchmark::State &state) {
  const int64_t n = state.range(0);
  const uint32_t k = static_cast<uint32_t>(state.range(1));
  const bool wechseln = state.range(2) != 0;
  const std::vector<WId> ids = Identifikatoren(n);
  std::vector<uint64_t> beob(static_cast<size_t>(n));
  KKDHeapT *h = KKDH_mkHeap(16, k);
  for (auto _ : state) {
    for (int64_t m = 0; m < n; m++) KKDH_insert(h, KKDHeapElementT{ids[m], &beob[m]});
    KKDHeapElementT out;
    for (int64_t m = 0; m < n; m++)
      KKDH_deleteMin(h, &out, wechseln ? static_cast<uint32_t>(m & 1) : 0);
    benchmark::DoNotOptimize(out);
  }
  KKDH_delHeap(h);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(InsertDeleteMin)
    ->ArgNames({"n", "k", "alt"})
    ->Args({100000, 1, 0})
    ->Args({1000000, 1, 0})
    ->Args({100000, 2, 0})
    ->Args({1000000, 2, 0})
    ->Args({100000, 2, 1})
    ->Args({1000000, 2, 1})
    ->Unit(benchmark::kMillisecond);

struct Groesser {
  bool operator()(const WId &a, const WId &b) const { return a > b; }
};

void PriorityQueue(benchmark::State &state) {
  const int64_t n = state.range(0);
  const std::vector<WId> ids = Identifikatoren(n);
  std::vector<WId> speicher;
  speicher.reserve(static_cast<size_t>(n));
  std::priority_queue<WId, std::vector<WId>, Groesser> q(Groesser{}, std::move(speicher));
  for (auto _ : state) {
    for (int64_t m = 0; m < n; m++) q.push(ids[m]);
    WId out{};
    for (int64_t m = 0; m < n; m++) {
      out = q.top();
      q.pop();
    }
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(PriorityQueue)->ArgName("n")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
