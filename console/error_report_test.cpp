/*
 * Checks the report text against tabled examples, then its row, colour and cursor on the fixture's
 * screen, with a scroll and with a break pending.
 */
#include "console/error_report.h"

#include <gtest/gtest.h>

#include <string>

#include "console/screen.h"
#include "tests/support/console_fixture.h"
#include "tests/support/worked_examples.h"

namespace {

class ErrorReportTest : public ConsoleTest {};

// The worked examples of tests/data/error_reports.txt.
TEST_F(ErrorReportTest, ReportText) {
  for (const worked_examples::Case& c : worked_examples::read("error_reports.txt", 3)) {
    char out[kErrorReportCapacity];
    int length = formatErrorReport(std::stoi(c.columns[0]), std::stoi(c.columns[1]), out);
    EXPECT_EQ(std::string(out, length), c.columns[2]) << c.where;
  }
}

TEST_F(ErrorReportTest, ReportStartsANewRowInLightGreyWithNoLineEndAfterIt) {
  TextScreen& s = screen();
  // Background 8 shows as 0, so "kept" is stored with 0x0E; the report must change the colour
  // without touching that row.
  s.setColour(kYellow, 8, Location::None);
  s.moveCursor(7, 1, Location::None);
  s.putText("kept");
  s.moveCursor(7, 1, Location::None);
  showErrorReport(s, 62, static_cast<Location>(571));
  EXPECT_EQ(row(7), "kept");
  EXPECT_EQ(row(8), "Error 62  at pgm-ctr: 571");
  // The report fills 26 cells, its final blank included: 5 + 4 + 12 + 5.
  for (int c = 1; c <= 26; ++c) EXPECT_EQ(s.cell(8, c).attribute, 0x07) << c;
  EXPECT_EQ(s.cell(7, 1).attribute, 0x0E);
  // The cursor stands after the last blank.
  EXPECT_EQ(s.cursorRow(), 8);
  EXPECT_EQ(s.cursorColumn(), 27);
}

TEST_F(ErrorReportTest, ReportFromRow24ScrollsTheWindowFirst) {
  TextScreen& s = screen();
  s.moveCursor(1, 1, Location::None);
  s.putText("top");
  s.moveCursor(2, 1, Location::None);
  s.putText("second");
  s.moveCursor(24, 30, Location::None);
  // The line end scrolls "top" away before the text is put, so the report lands on row 24 itself.
  showErrorReport(s, 53, Location::TableOpen4);
  EXPECT_EQ(row(1), "second");
  EXPECT_EQ(row(24), "Error 53  at pgm-ctr: 204");
}

TEST_F(ErrorReportTest, ReportIsWrittenEvenWithABreakPending) {
  host().requestBreak();
  // writeText would end the run here; the report goes through putText.
  showErrorReport(screen(), 6, Location::RowPr);
  EXPECT_EQ(row(2), "Error 6  at pgm-ctr: 240");
}

}  // namespace
