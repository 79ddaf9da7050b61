// The wheels beside the full-screen program: the exact check of a wheel of
// 20 numbers against 500 picks, and the sizes `wheel make` reaches with its
// default budget (5 seconds' worth of steps, seed 1) against the best sizes
// known and the Schönheim bound, and how long `wheel make --seconds 1` takes
// on the wheels whose greedy start alone would take longer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "bench_support.h"
#include "wheels/coverage.h"
#include "wheels/made_wheel.h"
#include "wheels/wheel_search.h"

namespace {

using namespace vantobel;

wheels::WheelNumbers firstNumbers(int v) {
  std::vector<int> numbers;
  for (int n = 1; n <= v; ++n) numbers.push_back(n);
  return wheels::WheelNumbers(numbers);
}

void BM_CheckTwentyNumbersAgainst500Picks(benchmark::State& state) {
  const wheels::WheelNumbers wheel = firstNumbers(20);
  std::mt19937_64 random(7);
  std::vector<records::PickRecord> picks;
  while (picks.size() < 500) {
    wheels::NumberSet set = 0;
    while (wheels::sizeOf(set) < 6) set |= wheels::NumberSet{1} << (random() % 20);
    picks.push_back(wheel.pickOf(set));
  }
  int guarantee = 0;
  for (auto _ : state) {
    const wheels::Coverage coverage = wheels::checkCoverage(wheel, picks);
    guarantee = coverage.forDrawn(6).guarantee();
    benchmark::DoNotOptimize(guarantee);
  }
  state.counters["guarantee_6"] = guarantee;
  state.counters["peak_MB"] = bench_support::peakMegabytes();
}

// One wheel made with the default budget: its size, the lower bound, their
// ratio, and the best size known where one is given (0 where none is).
void BM_MakeWheel(benchmark::State& state) {
  const int v = static_cast<int>(state.range(0));
  const wheels::Guarantee guarantee{static_cast<int>(state.range(1)), static_cast<int>(state.range(2))};
  std::size_t size = 0;
  for (auto _ : state) {
    size = wheels::makeWheel({v, guarantee, 1, 5 * wheels::kStepsPerSecond, std::nullopt}).size();
  }
  const wheels::LowerBound bound = wheels::lowerBound(v, guarantee);
  state.counters["picks"] = static_cast<double>(size);
  state.counters["bound"] = static_cast<double>(bound.picks);
  state.counters["ratio"] = static_cast<double>(size) / static_cast<double>(bound.picks);
  state.counters["best_known"] = static_cast<double>(state.range(3));
  state.counters["peak_MB"] = bench_support::peakMegabytes();
}

// What `wheel make --seconds 1` does: the search with its step budget and
// time limit, then the check of the guarantee; the time is the real time.
void BM_MakeWheelInOneSecond(benchmark::State& state) {
  const int v = static_cast<int>(state.range(0));
  const wheels::Guarantee guarantee{static_cast<int>(state.range(1)), static_cast<int>(state.range(2))};
  const wheels::WheelNumbers wheel = firstNumbers(v);
  std::size_t size = 0;
  for (auto _ : state) {
    const std::vector<wheels::NumberSet> sets = wheels::makeWheel({v, guarantee, 1, wheels::kStepsPerSecond, 1.0});
    size = wheels::madeWheel(wheel, guarantee, sets).picks.size();
  }
  state.counters["picks"] = static_cast<double>(size);
}

BENCHMARK(BM_CheckTwentyNumbersAgainst500Picks)->Unit(benchmark::kMillisecond);
// Wheels of 7, 8 and 9 numbers, with the best sizes known.
BENCHMARK(BM_MakeWheel)
    ->ArgNames({"v", "T", "M", "known"})
    ->Args({7, 5, 5, 6})
    ->Args({8, 4, 4, 7})
    ->Args({9, 3, 5, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// 3-if-3 and 4-if-4 on 10 to 20 numbers, against the Schönheim bound.
BENCHMARK(BM_MakeWheel)
    ->ArgNames({"v", "T", "M", "known"})
    ->ArgsProduct({benchmark::CreateDenseRange(10, 20, 1), {3}, {3}, {0}})
    ->ArgsProduct({benchmark::CreateDenseRange(10, 20, 1), {4}, {4}, {0}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeWheelInOneSecond)
    ->ArgNames({"v", "T", "M"})
    ->Args({49, 3, 4})
    ->Args({49, 2, 5})
    ->Args({49, 3, 5})
    ->Args({20, 2, 6})
    ->Args({20, 3, 6})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
