#include "app/table_pass.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/table_files.h"
#include "tests/support/typed_run.h"

namespace {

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
