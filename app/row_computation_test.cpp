#include "app/row_computation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/program_end.h"
#include "tests/support/stop_report.h"

namespace {

constexpr RowMode kUnit{1, 1, 1, 0};
constexpr RowMode kOptimal{0, 0, 0, 1};
constexpr RowMode given(Single k) { return {k, 1, 1, 0}; }

void expectMode(const RowMode& actual, const RowMode& expected) {
  EXPECT_EQ(actual.k, expected.k);
  EXPECT_EQ(std::signbit(actual.k), std::signbit(expected.k));
  EXPECT_EQ(actual.a, expected.a);
  EXPECT_EQ(actual.b, expected.b);
  EXPECT_EQ(actual.c, expected.c);
}

void expectResults(const RowResults& actual, const RowResults& expected) {
  EXPECT_EQ(actual.pr, expected.pr);
  EXPECT_EQ(actual.er, expected.er);
  EXPECT_EQ(actual.ps, expected.ps);
  EXPECT_EQ(actual.es, expected.es);
}

struct ModeCase {
  const char* name;
  Single k;
  RowMode byRow[4];
};

TEST(RowMode, ByCoefficientAndRow) {
  const ModeCase cases[] = {
      {"0 asks for the optimal coefficient", 0.0f, {kOptimal, kUnit, kUnit, kOptimal}},
      {"0.5", 0.5f, {given(0.5f), kUnit, kUnit, kOptimal}},
      {"1 is the unit coefficient", 1.0f, {kUnit, kUnit, kUnit, kOptimal}},
      {"-1", -1.0f, {kOptimal, kOptimal, kOptimal, kOptimal}},
      {"small positive", 1e-7f, {given(1e-7f), kUnit, kUnit, kOptimal}},
      {"small negative", -1e-7f, {kOptimal, kOptimal, kOptimal, kOptimal}},
      {"-0 is not above 0 but not below it either", -0.0f, {kOptimal, kUnit, kUnit, kOptimal}},
      {"denormal", 1e-40f, {given(1e-40f), kUnit, kUnit, kOptimal}},
      {"above 1", 2.5f, {given(2.5f), kUnit, kUnit, kOptimal}},
  };
  for (const ModeCase& c : cases) {
    for (int row = 1; row <= 4; ++row) {
      SCOPED_TRACE(testing::Message() << "K " << c.name << ", row " << row);
      expectMode(rowMode(c.k, row), c.byRow[row - 1]);
    }
  }
}

struct RowCase {
  const char* name;
  Single k;
  int row;
  RowInputs inputs;
  RowResults expected;
};

// Expected values from `tests/tools/whist_model.py row-cases`: exact rational arithmetic,
// one rounding to a 64-bit significand after every operation and one rounding
// to single at every store. The model also checks that with a 53-bit
// significand the 64-bit case would come out otherwise, and that the reduced
// forms give the same ratios in every row but the last: there X5 + X4 rounds,
// so X1 - X5 - X4 taken left to right would not give X1 - (X5 + X4).
TEST(ComputeRow, ResultsOfEachMode) {
  const RowCase cases[] = {
      {"given coefficient 0.5",
       0.5f,
       1,
       {{-2.5f, 4.1f, 1.3f, 0.7f, -3.2f, 3.6f, -1.9f}},
       {0x1.d55556p-2f, -0x1.844444p-1f, 0x1.2f053ap+0f, 0x1.c14e5ap-1f}},
      {"unit coefficient (K = 0.5, row 2)",
       0.5f,
       2,
       {{-2.5f, 4.1f, 1.3f, 0.7f, -3.2f, 3.6f, -1.9f}},
       {0x1.d55556p-1f, 0x1.f77778p-1f, 0x1.1f58dp+0f, 0x1.04b3bap+0f}},
      {"optimal (K = 0.5, row 4)",
       0.5f,
       4,
       {{-2.5f, 4.1f, 1.3f, 0.7f, -3.2f, 3.6f, -1.9f}},
       {-0x1.aaaabp-24f, -0x1.400004p+1f, 0x1.1bed62p+0f, 0x1.0c9138p+0f}},
      {"K = 0 starts optimal",
       0.0f,
       1,
       {{12.25f, -3.5f, 7.75f, 1.5f, 2.5f, 9.0f, 0.25f}},
       {0x1.08p+2f, -0x1.94p+2f, -0x1p+2f, 0x1.cp+3f}},
      {"K = 0, unit in row 3",
       0.0f,
       3,
       {{12.25f, -3.5f, 7.75f, 1.5f, 2.5f, 9.0f, 0.25f}},
       {0x1.a86bcap+0f, 0x1.3286bcp+2f, 0x1.cp+1f, 0x1.28p+2f}},
      {"K = 1 is the unit coefficient",
       1.0f,
       1,
       {{12.25f, -3.5f, 7.75f, 1.5f, 2.5f, 9.0f, 0.25f}},
       {0x1.a86bcap+0f, 0x1.3286bcp+2f, 0x1.cp+1f, 0x1.28p+2f}},
      {"K = -1 optimal in row 2",
       -1.0f,
       2,
       {{0.3f, 1.7f, -0.45f, 2.2f, -1.05f, -0.8f, 0.15f}},
       {-0x1.e38e3cp-2f, 0x1.4eeefp-1f, -0x1.64924cp+1f, -0x1.c6666ap+0f}},
      {"K = 0.3 is not exact",
       0.3f,
       1,
       {{5.1f, 2.3f, -0.7f, 1.9f, 0.4f, 6.6f, 3.3f}},
       {0x1.097b42p-1f, 0x1.0bda14p+1f, 0x1.5b1e6p-1f, 0x1.a69deep+0f}},
      {"K = 2.5",
       2.5f,
       1,
       {{10.0f, 3.0f, -4.0f, 1.0f, 2.0f, -6.0f, 8.0f}},
       {0x1.2aaaaap-1f, 0x1.d5555ap+0f, 0x1.31c71cp+1f, -0x1.38e39p+0f}},
      {"the 64-bit significand keeps the numerator",
       0.5f,
       1,
       {{1073741824.0f, 2147483648.0f, -1073741824.0f, 0x1p-30f, 0x1p-31f, 3.0f, 5.0f}},
       {-0x1.8p-1f, 0x1.4p+31f, 0x1p-31f, 0x1.4p+1f}},
      {"the denominator runs left to right",
       0.5f,
       2,
       {{1073741824.0f, 2147483648.0f, -1073741824.0f, 0x1p-40f, 1.0f, 1.5f, 2.5f}},
       {-0x1p+70f, 0x1p+101f, -0x1p-30f, 0x1.4p+1f}},
      {"the numerator sums X5 + X4 before it subtracts",
       0.5f,
       1,
       {{1073741824.0f, 2147483648.0f, -1073741824.0f, 0x1p-9f, -0x1.fffffep-10f, 3.0f, 5.0f}},
       {-0x1p-25f, 0x1p+30f, 0x1p-31f, 0x1.4p+1f}},
      {"optimal numerator: X1 - (X5 + X4), not X1 - X5 - X4",
       0.0f,
       1,
       {{1073741824.0f, 0.0f, -1.0f, 0x1p-40f, 1073741824.0f, 3.0f, 5.0f}},
       {0.0f, 0x1p+30f, 0x1p+0f, -0x1p+0f}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectResults(computeRow(c.inputs, rowMode(c.k, c.row)), c.expected);
  }
}

struct RoundingCase {
  const char* name;
  Single k;
  int row;
  RowInputs inputs;
  RowResults expected;
  Single erWithUnroundedPr;
  Single esWithUnroundedPs;
};

// The weighted values use the ratios as stored, rounded to single. Each row
// here is one where the unrounded ratio would give another Er and Es (values
// from `tests/tools/whist_model.py search`, which found these rows).
TEST(ComputeRow, WeightedValuesUseTheStoredRatio) {
  const RoundingCase cases[] = {
      {"optimal, both weighted values",
       0.0f,
       1,
       {{9.8f, -2.0f, 1.9f, 4.9f, 1.6f, -0.8f, -2.4f}},
       {0x1.0c30c2p-1f, 0x1.6a5ca8p+2f, 0x1.b29acap+0f, 0x1.e450f6p+1f},
       0x1.6a5ca6p+2f,
       0x1.e450f8p+1f},
      {"given coefficient 0.3, both weighted values",
       0.3f,
       1,
       {{1.4f, 0.2f, 4.0f, -2.9f, -6.5f, 1.0f, 4.0f}},
       {-0x1.63b48cp+0f, -0x1.1b3784p+1f, -0x1.49f49ep-1f, -0x1.dddddap-1f},
       -0x1.1b3782p+1f,
       -0x1.dddddcp-1f},
      {"cancellation magnifies the stored ratio's rounding",
       0.0f,
       1,
       {{-6.7f, 8.9f, -3.7f, 0.1f, 0.0f, 2.7f, -8.0f}},
       {0x1.222224p+1f, 0x1.9999eep-4f, 0x1.ap-2f, 0x1.99999cp-4f},
       0x1.99999ap-4f,
       0x1.99999ap-4f},
  };
  for (const RoundingCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.expected.er, c.erWithUnroundedPr);
    ASSERT_NE(c.expected.es, c.esWithUnroundedPs);
    expectResults(computeRow(c.inputs, rowMode(c.k, c.row)), c.expected);
  }
}

TEST(ComputeRow, WeightedValueIsAnEndpointAtRatioZeroAndOne) {
  // Optimal: Pr = 0 when X1 = X5 + X4; Pr = Ps = 1 when X4 = X3.
  const RowInputs ratioZero{{0.2f, 5.0f, 7.3f, 0.1f, 0.1f, 3.3f, -1.0f}};
  RowResults r = computeRow(ratioZero, kOptimal);
  ASSERT_EQ(r.pr, 0.0f);
  EXPECT_EQ(r.er, 0.2f);

  const RowInputs ratioOne{{2.7f, 8.0f, 0.3f, 0.3f, 1.1f, -4.9f, 6.0f}};
  r = computeRow(ratioOne, kOptimal);
  ASSERT_EQ(r.pr, 1.0f);
  ASSERT_EQ(r.ps, 1.0f);
  EXPECT_EQ(r.er, 0.3f);
  EXPECT_EQ(r.es, 0.3f);

  // Unit coefficient: Pr = 1 when X4 = X3, whatever X2 and X5 are.
  const RowInputs unitOne{{-6.1f, 0.9f, 4.4f, 4.4f, 2.8f, 1.7f, 0.35f}};
  r = computeRow(unitOne, kUnit);
  ASSERT_EQ(r.pr, 1.0f);
  EXPECT_EQ(r.er, 4.4f);
}

// The reduced forms of the two recurring modes, read left to right, on rows
// where no sum of X3, X4 and X5 with X1 or X6 rounds:
//   given K:  (X1 - (X5 + X4)(1 - K) - X2 K) / (X1 - X3 - X2 + X4)
//   optimal:  (X1 - X5 - X4) / (X1 - X3 - X5)
// and the same with X6, X7 for Ps.
struct ReducedRatio {
  Extended numerator;
  Extended denominator;
};

ReducedRatio reducedGiven(Extended lead, Extended partner, const RowInputs& in, Extended k) {
  const Extended x3 = in.x[2], x4 = in.x[3], x5 = in.x[4];
  return {lead - (x5 + x4) * (1 - k) - partner * k, lead - x3 - partner + x4};
}

ReducedRatio reducedOptimal(Extended lead, const RowInputs& in) {
  const Extended x3 = in.x[2], x4 = in.x[3], x5 = in.x[4];
  return {lead - x5 - x4, lead - x3 - x5};
}

TEST(ComputeRow, AgreesWithTheReducedForms) {
  const Single values[] = {-3.5f, 0.1f, 1.25f, 9.3f};
  const Single coefficients[] = {0.5f, 0.3f, 1.0f, 2.5f};
  constexpr int kRows = 4 * 4 * 4 * 4 * 4 * 4 * 4;  // every choice of the seven numbers
  int compared = 0;
  RowInputs in;
  for (int pattern = 0; pattern < kRows; ++pattern) {
    for (int i = 0, digits = pattern; i < 7; ++i, digits /= 4) in.x[i] = values[digits % 4];
    const Extended x1 = in.x[0], x2 = in.x[1], x6 = in.x[5], x7 = in.x[6];
    for (int m = 0; m <= 4; ++m) {
      const bool optimal = m == 4;
      const Single k = optimal ? 0.0f : coefficients[m];
      const ReducedRatio r = optimal ? reducedOptimal(x1, in) : reducedGiven(x1, x2, in, k);
      const ReducedRatio s = optimal ? reducedOptimal(x6, in) : reducedGiven(x6, x7, in, k);
      if (r.denominator == 0 || s.denominator == 0) continue;
      const RowResults got = computeRow(in, optimal ? kOptimal : given(k));
      ASSERT_EQ(got.pr, static_cast<Single>(r.numerator / r.denominator)) << pattern << " " << m;
      ASSERT_EQ(got.ps, static_cast<Single>(s.numerator / s.denominator)) << pattern << " " << m;
      ++compared;
    }
  }
  EXPECT_GT(compared, 50000);
}

// Underflow is silent: a result too small for a single becomes a denormal or
// zero and the row goes on (values from `whist_model.py row-cases`).
TEST(ComputeRow, UnderflowIsSilent) {
  const RowCase cases[] = {
      {"denormal ratio",
       0.0f,
       4,
       {{1e-30f, 0.0f, -1e10f, 0.0f, 0.0f, 2e-33f, 0.0f}},
       {0x1.16c2p-133f, 0x1.caca7p-118f, 0x1.1ep-142f, -0x1.4818b8p-118f}},
      {"ratio below the smallest denormal becomes zero",
       -1.0f,
       1,
       {{1e-38f, 0.0f, -1e20f, 0.0f, 0.0f, 1e-30f, 0.0f}},
       {0.0f, 0x1.b38fb8p-127f, 0.0f, 0x1.4484cp-100f}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_LT(std::fabs(c.expected.pr), 0x1p-126f);
    beginProgram();
    RowResults r{};
    EXPECT_NO_THROW(r = computeRow(c.inputs, rowMode(c.k, c.row)));
    expectResults(r, c.expected);
  }
}

struct StopCase {
  const char* name;
  Single k;
  int row;
  RowInputs inputs;
  const char* report;
};

// A stop reports the result being computed: 240 Pr, 241 Ps, 242 Er, 243 Es.
// The results come in the order Pr, Ps, Er, Es and the first fault ends the
// row, so where two statements would fail on their own only the first one is
// reported. Reports and the statements that fail on their own are from
// `tests/tools/whist_model.py row-cases`.
TEST(ComputeRow, StopsAtTheFirstFault) {
  const StopCase cases[] = {
      // each statement on its own: Pr stops 11, Ps ok, Es ok
      {"zero denominator of Pr",
       0.0f,
       1,
       {{5.0f, 0.0f, 2.0f, 1.0f, 3.0f, 9.0f, 0.0f}},
       "Error 11  at pgm-ctr: 240 "},
      // each statement on its own: Pr stops 11, Ps ok, Es ok
      {"0/0 in Pr",
       0.0f,
       1,
       {{5.0f, 0.0f, 2.0f, 2.0f, 3.0f, 9.0f, 0.0f}},
       "Error 11  at pgm-ctr: 240 "},
      // each statement on its own: Pr ok, Er ok, Ps stops 11
      {"zero denominator of Ps",
       0.0f,
       1,
       {{10.0f, 0.0f, 2.0f, 1.0f, 3.0f, 5.0f, 0.0f}},
       "Error 11  at pgm-ctr: 241 "},
      // each statement on its own: Pr ok, Er ok, Ps stops 11
      {"0/0 in Ps",
       0.5f,
       1,
       {{10.0f, 1.0f, 2.0f, 1.0f, 3.0f, 3.0f, 2.0f}},
       "Error 11  at pgm-ctr: 241 "},
      // each statement on its own: Pr stops 11, Ps stops 11
      {"both denominators zero: Ps is never reached",
       0.0f,
       4,
       {{5.0f, 0.0f, 2.0f, 1.0f, 3.0f, 5.0f, 0.0f}},
       "Error 11  at pgm-ctr: 240 "},
      // each statement on its own: Pr stops 11, Ps stops 6
      {"Pr fails although Ps would overflow",
       0.0f,
       4,
       {{5.0f, 0.0f, 2.0f, -1e38f, 3.0f, 0x1.400002p+2f, 0.0f}},
       "Error 11  at pgm-ctr: 240 "},
      // each statement on its own: Pr stops 6, Ps ok, Es ok
      {"Pr beyond single range",
       0.0f,
       4,
       {{1e-40f, 0.0f, 0.0f, -1.0f, 0.0f, 2.0f, 0.0f}},
       "Error 6  at pgm-ctr: 240 "},
      // each statement on its own: Pr ok, Er ok, Ps stops 6
      {"Ps beyond single range",
       0.0f,
       4,
       {{2.0f, 0.0f, 0.0f, -1.0f, 0.0f, 1e-40f, 0.0f}},
       "Error 6  at pgm-ctr: 241 "},
      // each statement on its own: Pr ok, Er stops 6, Ps ok, Es stops 6
      {"Er beyond single range, and Es would be",
       0.0f,
       4,
       {{0.0f, 0.0f, 3e38f, 1.0f, -2.9e38f, 5.0f, 0.0f}},
       "Error 6  at pgm-ctr: 242 "},
      // each statement on its own: Pr ok, Er stops 6, Ps stops 11
      {"Ps fails before Er would overflow",
       0.0f,
       4,
       {{0.0f, 0.0f, 3e38f, 1.0f, -2.9e38f, 0x1.e17b8p+122f, 0.0f}},
       "Error 11  at pgm-ctr: 241 "},
      // each statement on its own: Pr ok, Er ok, Ps ok, Es stops 6
      {"Es beyond single range",
       0.0f,
       4,
       {{-2.9e38f, 0.0f, 3e38f, 1.0f, -2.9e38f, 0.0f, 0.0f}},
       "Error 6  at pgm-ctr: 243 "},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    beginProgram();
    EXPECT_EQ(stopReport([&] { computeRow(c.inputs, rowMode(c.k, c.row)); }), c.report);
  }
}

}  // namespace
