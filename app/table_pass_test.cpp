#include "app/table_pass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/table_files.h"
#include "runtime/program_end.h"
#include "tests/support/stop_report.h"
#include "tests/support/typed_run.h"
#include "tests/support/worked_examples.h"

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

// The rows of tests/data/row_cases.txt, each with the results the model
// gives for it (`tests/tools/make_row_cases.py` works them out): exact
// rational arithmetic, one rounding to a 64-bit significand after every
// operation and one rounding to single at every store. The model also checks
// that with a 53-bit significand the 64-bit case would come out otherwise,
// and that the reduced forms give the same ratios in every row but one:
// there X5 + X4 rounds, so X1 - X5 - X4 taken left to right would not give
// X1 - (X5 + X4).
struct RowCase {
  std::string where;
  std::string name;
  Single k;
  int row;
  RowInputs inputs;
  std::vector<Single> results;  // Pr, Er, Ps, Es, and what the kind adds
  std::string report;           // of a stop
};

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// The cases of one kind: result, rounding, underflow or stop.
std::vector<RowCase> rowCases(const std::string& kind) {
  std::vector<RowCase> cases;
  for (const worked_examples::Case& line : worked_examples::read("row_cases.txt", 6)) {
    const std::vector<std::string>& column = line.columns;
    if (column[0] != kind) continue;
    RowCase c{line.where + " " + column[1],
              column[1],
              worked_examples::singleValue(column[2]),
              std::stoi(column[3]),
              {},
              {},
              ""};
    const std::vector<std::string> inputs = words(column[4]);
    EXPECT_EQ(inputs.size(), 7u) << c.where;
    for (std::size_t i = 0; i < 7 && i < inputs.size(); ++i)
      c.inputs.x[i] = worked_examples::singleValue(inputs[i]);
    if (kind == "stop") c.report = column[5];
    for (const std::string& value : kind == "stop" ? std::vector<std::string>{} : words(column[5]))
      c.results.push_back(worked_examples::singleValue(value));
    cases.push_back(c);
  }
  EXPECT_FALSE(cases.empty()) << "no case of the kind " << kind;
  return cases;
}

RowResults resultsOf(const RowCase& c) {
  EXPECT_GE(c.results.size(), 4u) << c.where;
  if (c.results.size() < 4) return {};
  return {c.results[0], c.results[1], c.results[2], c.results[3]};
}

TEST(ComputeRow, ResultsOfEachMode) {
  for (const RowCase& c : rowCases("result")) {
    SCOPED_TRACE(c.where);
    expectResults(computeRow(c.inputs, rowMode(c.k, c.row)), resultsOf(c));
  }
}

// The weighted values use the ratios as stored, rounded to single. Each row
// here is one where the unrounded ratio would give another Er and Es (the
// model's search found these rows).
TEST(ComputeRow, WeightedValuesUseTheStoredRatio) {
  for (const RowCase& c : rowCases("rounding")) {
    SCOPED_TRACE(c.where);
    ASSERT_EQ(c.results.size(), 6u);
    const RowResults expected = resultsOf(c);
    ASSERT_NE(expected.er, c.results[4]);
    ASSERT_NE(expected.es, c.results[5]);
    expectResults(computeRow(c.inputs, rowMode(c.k, c.row)), expected);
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
// zero and the row goes on.
TEST(ComputeRow, UnderflowIsSilent) {
  for (const RowCase& c : rowCases("underflow")) {
    SCOPED_TRACE(c.where);
    const RowResults expected = resultsOf(c);
    ASSERT_LT(std::fabs(expected.pr), 0x1p-126f);
    beginProgram();
    RowResults r{};
    EXPECT_NO_THROW(r = computeRow(c.inputs, rowMode(c.k, c.row)));
    expectResults(r, expected);
  }
}

// A stop reports the result being computed: 240 Pr, 241 Ps, 242 Er, 243 Es.
// The results come in the order Pr, Ps, Er, Es and the first fault ends the
// row, so where two statements would fail on their own only the first one is
// reported (the table says, after each case, which statements would).
TEST(ComputeRow, StopsAtTheFirstFault) {
  for (const RowCase& c : rowCases("stop")) {
    SCOPED_TRACE(c.where);
    beginProgram();
    EXPECT_EQ(stopReport([&] { computeRow(c.inputs, rowMode(c.k, c.row)); }), c.report);
  }
}

// A row laid out from (column, text) pieces, as the screen shows it.
std::string placed(std::vector<std::pair<int, std::string>> pieces) {
  std::string row(80, ' ');
  for (auto& [column, text] : pieces) row.replace(column - 1, text.size(), text);
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// In the optimal mode this row gives P = (10 - 2 - 2) / (10 - 4 - 2) = 1.5 and
// E = (1 - 1.5) * 10 + 1.5 * 4 = 1, for both whists.
const char kOptimalRow[] = "10 2 4 2 2 10 2\r\n";

std::string table(const char* row, int rows = 4) {
  std::string text;
  for (int i = 0; i < rows; ++i) text += row;
  return text;
}

class TablePassTest : public ::testing::Test {
 protected:
  void SetUp() override { fresh(); }

  // A new host whose six tables all hold the optimal row.
  void fresh() {
    typed.emplace();
    for (int n = 1; n <= kTableCount; ++n) files().add(kTableNames[n], table(kOptimalRow));
  }
  EndReason run(const char* typed_) { return typed->reasonOf(typed_); }
  MemoryFiles& files() { return typed->host.files; }
  std::string screenRowText(int row) const { return typed->row(row); }
  const TextScreen& screen() const { return typed->screen(); }

  std::optional<TypedRun> typed;
};

TEST_F(TablePassTest, FullRunLaysOutHeadingsLabelsAndValues) {
  ASSERT_EQ(run("-1\r1\r"), EndReason::Normal);
  EXPECT_EQ(screenRowText(3), "");
  EXPECT_EQ(screenRowText(4),
            "   n             4 \x88\x83\x90\x8e\x8a\x80            n            3 "
            "\x88\x83\x90\x8e\x8a\x80");
  EXPECT_EQ(screenRowText(5), "  " + std::string(66, '-'));
  EXPECT_EQ(screenRowText(14).substr(0, 14), std::string(13, ' ') + "\x8f");
  for (int block : {7, 15}) {
    for (int row = 1; row <= 4; ++row) {
      std::string n = " " + std::to_string(row + 6) + " ";
      EXPECT_EQ(screenRowText(block + row), placed({{3, n},
                                                    {10, " 1.5000"},
                                                    {24, " 1.0000"},
                                                    {37, n},
                                                    {44, " 1.5000"},
                                                    {58, " 1.0000"}}))
          << "row " << block + row;
    }
  }
  EXPECT_EQ(screenRowText(12), "");
  EXPECT_EQ(screenRowText(20), "");
  EXPECT_EQ(screen().cursorRow(), 15);
  EXPECT_EQ(screen().cursorColumn(), 1);
  EXPECT_TRUE(screen().cursorShown());
}

TEST_F(TablePassTest, ColoursOfEveryPart) {
  run("-1\r1\r");
  const TextScreen& s = screen();
  EXPECT_EQ(s.cell(1, 1).attribute, 0x0E);    // prompt
  EXPECT_EQ(s.cell(3, 1).attribute, 0x0A);    // cleared in light green
  EXPECT_EQ(s.cell(4, 4).attribute, 0x0A);    // H0
  EXPECT_EQ(s.cell(14, 14).attribute, 0x0A);  // H3
  EXPECT_EQ(s.cell(8, 4).attribute, 0x0B);    // label
  EXPECT_EQ(s.cell(8, 11).attribute, 0x0E);   // value
  // The right table's label, written after the left table's values, owns
  // column 37.
  EXPECT_EQ(s.cell(8, 37).attribute, 0x0B);
  EXPECT_EQ(s.cell(16, 37).attribute, 0x0B);
}

TEST_F(TablePassTest, SystemPicksThePairOfFilesAndClosesAllSixInOrder) {
  struct Case {
    const char* typed;
    std::vector<std::string> readNames;  // left, right
  } cases[] = {
      {"0\r1\r", {"S4.DAT", "S3.DAT"}},
      {"0\r2\r", {"R4.DAT", "R3.DAT"}},
      {"0\r3\r", {"S4N.DAT", "S3N.DAT"}},
      {"0\r1.5\r", {"S3.DAT", "R4.DAT"}},
  };
  for (const Case& c : cases) {
    fresh();
    ASSERT_EQ(run(c.typed), EndReason::Normal) << c.typed;
    // Only the pair of the system is read; a table this short is one block.
    for (const std::string& name : c.readNames) EXPECT_EQ(files().reads(name), 1) << c.typed;
    EXPECT_EQ(files().history(),
              "+S4.DAT +S3.DAT +R4.DAT +R3.DAT +S4N.DAT +S3N.DAT "
              "-S4.DAT -S3.DAT -R4.DAT -R3.DAT -S4N.DAT -S3N.DAT")
        << c.typed;
  }
}

TEST_F(TablePassTest, SystemOneAndAQuarterReadsTheSameFileTwice) {
  files().add("S3.DAT", table(kOptimalRow, 8));
  ASSERT_EQ(run("0\r1.25\r"), EndReason::Normal);
  EXPECT_EQ(screenRowText(11).substr(36, 4), " 10 ");
  // With only 28 numbers the second pass runs out of data at its first read.
  fresh();
  ASSERT_EQ(run("0\r1.25\r"), EndReason::Error);
  EXPECT_EQ(screenRowText(16).substr(0, 26), "Error 62  at pgm-ctr: 230 ");
}

TEST_F(TablePassTest, StopsOfTheTablePass) {
  struct Case {
    const char* typed;
    int reportRow;
    std::string report;
  } cases[] = {
      {"0\r4\r", 8, "Error 54  at pgm-ctr: 230"},
      {"0\r0\r", 8, "Error 54  at pgm-ctr: 230"},
      {"0\r0.5\r", 8, "Error 54  at pgm-ctr: 230"},
      // The file number rounds outside 16 bits before any file is looked up.
      {"0\r20000\r", 8, "Error 6  at pgm-ctr: 230"},
      {"0\r-20000\r", 8, "Error 6  at pgm-ctr: 230"},
      {"0\r3E38\r", 8, "Error 6  at pgm-ctr: 220"},
  };
  for (const Case& c : cases) {
    fresh();
    ASSERT_EQ(run(c.typed), EndReason::Error) << c.typed;
    EXPECT_EQ(screenRowText(c.reportRow), c.report) << c.typed;
    EXPECT_EQ(screenRowText(9), "") << c.typed;
    EXPECT_EQ(files().openHandles(), 0) << c.typed;
  }
}

TEST_F(TablePassTest, MissingTableStopsBeforeAnyHeading) {
  typed.emplace();
  for (int n : {1, 2, 3, 5, 6}) files().add(kTableNames[n], table(kOptimalRow));
  ASSERT_EQ(run("0\r1\r"), EndReason::Error);
  EXPECT_EQ(screenRowText(3), "");
  EXPECT_EQ(screenRowText(4), "Error 53  at pgm-ctr: 204");
  EXPECT_EQ(files().history(), "+S4.DAT +S3.DAT +R4.DAT -S4.DAT -S3.DAT -R4.DAT");
}

TEST_F(TablePassTest, ZeroDenominatorKeepsTheRowsBeforeIt) {
  // Row 3 of the left table: 4 - 2 - 2 = 0 in the optimal mode (K < 0).
  files().add("S4.DAT", std::string(kOptimalRow) + kOptimalRow + "4 1 2 1 2 4 1\r\n" + kOptimalRow);
  ASSERT_EQ(run("-1\r1\r"), EndReason::Error);
  EXPECT_NE(screenRowText(9), "");
  EXPECT_EQ(screenRowText(10), "");
  // After row 2 the cursor stood below H3, on row 15.
  EXPECT_EQ(screenRowText(16).substr(0, 26), "Error 11  at pgm-ctr: 240 ");
  EXPECT_EQ(files().openHandles(), 0);
}

}  // namespace
