// The plain form (toDecimalForm + formatPlain) against the standard
// conversions of a value to 16 significant digits, on the same singles.
//
//   build-bench/bench/number_format_bench --benchmark_counters_tabular=true
//
// BM_SideBySide reports ns per value of each conversion and the ratios
// plain_vs_snprintf and plain_vs_to_chars (below 1: the plain form is faster).

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "bench/side_by_side.h"
#include "numbers/plain_form.h"

namespace {

// What the table pass formats: row labels, ratios and weighted values of a
// few places, and the odd value far from 1.
constexpr float kSingles[] = {
    7.0f,    8.0f,    9.0f,  10.0f,    0.6234f,  1.5f,     -0.25f,    12.3456f,  0.1f,   1.0f / 3,
    0.7f,    123.4f,  0.05f, 3.14159f, 0.12345f, 9.99996f, -0.03125f, 0.5f,      42.75f, -1.5f,
    0.8137f, 27.093f, 0.0f,  -7.6042f, 1e-7f,    1e20f,    99.99996f, 0.099999f,
};
constexpr int kValueCount = static_cast<int>(std::size(kSingles));

struct Text {
  char bytes[40];
};

PlainText byPlainForm(float value) { return formatPlain(value, Location::None); }

DecimalForm byDecimalForm(float value) { return toDecimalForm(value, Location::None); }

Text bySnprintf(float value) {
  Text text;
  std::snprintf(text.bytes, sizeof text.bytes, "%.15e", static_cast<double>(value));
  return text;
}

Text byToCharsPrecision(float value) {
  Text text;
  auto end = std::to_chars(text.bytes, text.bytes + sizeof text.bytes - 1,
                           static_cast<double>(value), std::chars_format::scientific, 15);
  *end.ptr = '\0';
  return text;
}

Text byToCharsShortest(float value) {
  Text text;
  auto end = std::to_chars(text.bytes, text.bytes + sizeof text.bytes - 1, value);
  *end.ptr = '\0';
  return text;
}

// Both keep 16 significant digits, rounded once, so the texts read back as
// the same number; otherwise the race compares different work.
bool sameDigits() {
  for (float value : kSingles) {
    PlainText plain = byPlainForm(value);
    plain.text[plain.length] = '\0';
    if (std::strtod(plain.text, nullptr) != std::strtod(bySnprintf(value).bytes, nullptr))
      return false;
  }
  return true;
}

template <class Convert>
void convertAll(Convert convert) {
  for (float value : kSingles) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(convert(value));
  }
}

template <class Convert>
void runPlain(benchmark::State& state, Convert convert) {
  if (!sameDigits()) state.SkipWithError("the plain form and snprintf disagree");
  timeAlone(state, kValueCount, "per_value", [&] { convertAll(convert); });
}

void BM_FormatPlain(benchmark::State& state) { runPlain(state, byPlainForm); }
void BM_ToDecimalForm(benchmark::State& state) { runPlain(state, byDecimalForm); }
void BM_Snprintf(benchmark::State& state) { runPlain(state, bySnprintf); }
void BM_ToCharsPrecision(benchmark::State& state) { runPlain(state, byToCharsPrecision); }
void BM_ToCharsShortest(benchmark::State& state) { runPlain(state, byToCharsShortest); }

// The four in turn, within one iteration, batch by batch.
void BM_SideBySide(benchmark::State& state) {
  if (!sameDigits()) state.SkipWithError("the plain form and snprintf disagree");
  constexpr int kPasses = 32;
  Stopwatch plain, printf, precision, shortest;
  auto passes = [](auto convert) {
    return [convert] {
      for (int pass = 0; pass < kPasses; ++pass) convertAll(convert);
    };
  };
  for (auto _ : state) {
    plain.time(passes(byPlainForm));
    printf.time(passes(bySnprintf));
    precision.time(passes(byToCharsPrecision));
    shortest.time(passes(byToCharsShortest));
  }
  reportPerItem(state, "formatPlain", plain, kPasses * kValueCount);
  reportPerItem(state, "snprintf", printf, kPasses * kValueCount);
  reportPerItem(state, "to_chars_e15", precision, kPasses * kValueCount);
  reportPerItem(state, "to_chars_short", shortest, kPasses * kValueCount);
  reportRatio(state, "plain_vs_snprintf", plain, printf);
  reportRatio(state, "plain_vs_to_chars", plain, precision);
}

}  // namespace

BENCHMARK(BM_FormatPlain);
BENCHMARK(BM_ToDecimalForm);
BENCHMARK(BM_Snprintf);
BENCHMARK(BM_ToCharsPrecision);
BENCHMARK(BM_ToCharsShortest);
BENCHMARK(BM_SideBySide);
