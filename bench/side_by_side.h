#pragma once
// Timing two or more conversions in one benchmark: the candidates run in
// turn, in batches long enough that reading the clock costs nothing worth
// counting, so a change of processor speed during the run touches them all
// alike and their ratio stays fair.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

// The nanoseconds spent by one candidate, over all batches so far.
class Stopwatch {
 public:
  template <class Batch>
  void time(Batch batch) {
    auto start = std::chrono::steady_clock::now();
    batch();
    auto stop = std::chrono::steady_clock::now();
    nanoseconds_ += std::chrono::duration<double, std::nano>(stop - start).count();
  }
  double nanoseconds() const { return nanoseconds_; }

 private:
  double nanoseconds_ = 0;
};

// Adds "<name>_ns" (per item) to the counters.
inline void reportPerItem(benchmark::State& state, const std::string& name, const Stopwatch& watch,
                          std::int64_t itemsPerIteration) {
  double items = static_cast<double>(state.iterations()) * static_cast<double>(itemsPerIteration);
  state.counters[name + "_ns"] = watch.nanoseconds() / items;
}

// Adds "<name>" = first / second to the counters: below 1, the first is faster.
inline void reportRatio(benchmark::State& state, const std::string& name, const Stopwatch& first,
                        const Stopwatch& second) {
  state.counters[name] = first.nanoseconds() / second.nanoseconds();
}

// One candidate alone: `pass` converts `items` values per iteration, and the
// counter `perItem` tells the time of one.
template <class Pass>
void timeAlone(benchmark::State& state, std::int64_t items, const char* perItem, Pass pass) {
  for (auto _ : state) pass();
  state.SetItemsProcessed(state.iterations() * items);
  state.counters[perItem] =
      benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
