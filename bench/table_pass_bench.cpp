// The whole run in process: the dialogue typed by a script, the six tables
// opened, two of them read, computed and laid out on the in-memory screen.
//
//   build-bench/bench/table_pass_bench --benchmark_counters_tabular=true
//
// "per_run" is the time of one run, from the making of its state to its end.

#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

#include "runtime/program_end.h"
#include "tests/support/example_tables.h"
#include "tests/support/typed_run.h"

namespace {

// K then S, each ended by Enter: every system, the optimal and a given K.
constexpr const char* kTyped[] = {"0\r1\r", "0\r2\r", "0\r3\r", "0.5\r1\r", "1\r2\r"};
constexpr const char* kNames[] = {"K=0 S=1", "K=0 S=2", "K=0 S=3", "K=0.5 S=1", "K=1 S=2"};

void BM_TablePass(benchmark::State& state) {
  TypedRun typed;
  std::string source = examples::loadTables(typed.host.files);
  const char* keys = kTyped[state.range(0)];
  if (typed.reasonOf(keys) != EndReason::Normal)
    state.SkipWithError("the run did not end normally");
  for (auto _ : state) benchmark::DoNotOptimize(typed.reasonOf(keys));
  state.SetLabel(std::string(kNames[state.range(0)]) + ", " + source);
  state.counters["per_run"] = benchmark::Counter(
      1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_TablePass)->DenseRange(0, static_cast<int>(std::size(kTyped)) - 1);
