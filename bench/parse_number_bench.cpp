// parseNumber against the standard conversions, on the texts of table fields.
//
//   build-bench/bench/parse_number_bench --benchmark_counters_tabular=true
//
// BM_SideBySide reports ns per number of each conversion and the ratios
// parse_vs_from_chars and parse_vs_strtold (below 1: parseNumber is faster).

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "bench/side_by_side.h"
#include "numbers/parse_number.h"

namespace {

// Fields as the table files hold them: short decimals with two places, whole
// numbers, a few exponents and signs, and texts of the full 18 digits.
constexpr const char* kFieldTexts[] = {
    "120.5",
    "80",
    "0.25",
    "1E-3",
    "-12.75",
    "3.14159",
    "72.2",
    "11.48",
    "15.84",
    "22.9",
    "33.44",
    "62.95",
    "23.6",
    "78.31",
    "35.6",
    "7.26",
    "10.2",
    "46.55",
    "23.0",
    "9.5",
    "2.5E+2",
    "-0.5",
    "100",
    "0.001",
    "123456789012345678",
    "0.12345678901234567",
    "-98765.4321098765432",
    "1.00000000000000001E2",
};
constexpr int kTextCount = static_cast<int>(std::size(kFieldTexts));

struct Field {
  const char* text;
  int length;
};

struct FieldTable {
  Field fields[kTextCount];
  FieldTable() {
    for (int i = 0; i < kTextCount; ++i)
      fields[i] = {kFieldTexts[i], static_cast<int>(std::strlen(kFieldTexts[i]))};
  }
};

const Field* fields() {
  static const FieldTable table;
  return table.fields;
}

Extended byParseNumber(const Field& f) { return parseNumber(f.text, f.length); }

float byFromChars(const Field& f) {
  float value = 0;
  std::from_chars(f.text, f.text + f.length, value);
  return value;
}

long double byStrtold(const Field& f) { return std::strtold(f.text, nullptr); }

// The three must read the same numbers, or the race compares different work.
// Single precision may differ in its last bit (two roundings are allowed).
bool sameNumbers() {
  for (int i = 0; i < kTextCount; ++i) {
    const Field& f = fields()[i];
    float ours = static_cast<float>(byParseNumber(f));
    float standard = byFromChars(f);
    float library = static_cast<float>(byStrtold(f));
    if (ours != standard && std::nextafter(ours, standard) != standard) return false;
    if (library != standard) return false;
  }
  return true;
}

template <class Convert>
void convertAll(Convert convert) {
  const Field* table = fields();
  for (int i = 0; i < kTextCount; ++i) benchmark::DoNotOptimize(convert(table[i]));
}

template <class Convert>
void runPlain(benchmark::State& state, Convert convert) {
  if (!sameNumbers()) state.SkipWithError("the conversions read different numbers");
  timeAlone(state, kTextCount, "per_number", [&] { convertAll(convert); });
}

void BM_ParseNumber(benchmark::State& state) { runPlain(state, byParseNumber); }
void BM_FromCharsFloat(benchmark::State& state) { runPlain(state, byFromChars); }
void BM_Strtold(benchmark::State& state) { runPlain(state, byStrtold); }

// The three in turn, within one iteration, batch by batch.
void BM_SideBySide(benchmark::State& state) {
  if (!sameNumbers()) state.SkipWithError("the conversions read different numbers");
  constexpr int kPasses = 64;
  Stopwatch ours, standard, library;
  auto passes = [](auto convert) {
    return [convert] {
      for (int pass = 0; pass < kPasses; ++pass) convertAll(convert);
    };
  };
  for (auto _ : state) {
    ours.time(passes(byParseNumber));
    standard.time(passes(byFromChars));
    library.time(passes(byStrtold));
  }
  reportPerItem(state, "parseNumber", ours, kPasses * kTextCount);
  reportPerItem(state, "from_chars", standard, kPasses * kTextCount);
  reportPerItem(state, "strtold", library, kPasses * kTextCount);
  reportRatio(state, "parse_vs_from_chars", ours, standard);
  reportRatio(state, "parse_vs_strtold", ours, library);
}

// One text at a time, to see which shapes of text cost what.
void BM_EachText(benchmark::State& state) {
  const Field& f = fields()[state.range(0)];
  constexpr int kRepeats = 256;
  Stopwatch ours, standard;
  for (auto _ : state) {
    ours.time([&] {
      for (int i = 0; i < kRepeats; ++i) benchmark::DoNotOptimize(byParseNumber(f));
    });
    standard.time([&] {
      for (int i = 0; i < kRepeats; ++i) benchmark::DoNotOptimize(byFromChars(f));
    });
  }
  state.SetLabel(f.text);
  reportPerItem(state, "parseNumber", ours, kRepeats);
  reportPerItem(state, "from_chars", standard, kRepeats);
  reportRatio(state, "ratio", ours, standard);
}

}  // namespace

BENCHMARK(BM_ParseNumber);
BENCHMARK(BM_FromCharsFloat);
BENCHMARK(BM_Strtold);
BENCHMARK(BM_SideBySide);
BENCHMARK(BM_EachText)->DenseRange(0, kTextCount - 1);
