#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <string>

#include "console/screen.h"
#include "console/screen_text.h"
#include "runtime/program_end.h"

namespace {

EndReason stopWith(int number, Location where) {
  try {
    raiseError(number, where);
  } catch (const ProgramEnd& end) {
    return end.reason;
  }
  return EndReason::Normal;
}

class ErrorReportTest : public ::testing::Test {
 protected:
  void SetUp() override { beginProgram(); }
};

TEST_F(ErrorReportTest, ReportText) {
  struct Case {
    int number, location;
    std::string text;
  } cases[] = {
      {62, 571, "Error 62  at pgm-ctr: 571 "},
      {11, 1200, "Error 11  at pgm-ctr: 1200 "},
      {5, 0, "Error 5  at pgm-ctr: 0 "},
      {255, 65535, "Error 255  at pgm-ctr: 65535 "},
  };
  for (const Case& c : cases) {
    char out[64];
    int length = formatErrorReport(c.number, c.location, out);
    EXPECT_EQ(std::string(out, length), c.text);
  }
}

TEST_F(ErrorReportTest, ReportStartsANewRowInLightGreyAndEndsTheRun) {
  TextScreen& s = screen();
  s.setColour(14, 8, Location::None);
  s.moveCursor(7, 1, Location::None);
  s.putText("kept");
  s.moveCursor(7, 1, Location::None);
  EXPECT_EQ(stopWith(62, static_cast<Location>(571)), EndReason::Error);
  EXPECT_EQ(screenRowText(7), "kept");
  EXPECT_EQ(screenRowText(8), "Error 62  at pgm-ctr: 571");
  for (int c = 1; c <= 26; ++c) EXPECT_EQ(s.cell(8, c).attribute, 0x07) << c;
  // No line end follows: the visible cursor stands after the last blank.
  EXPECT_EQ(s.cursorRow(), 8);
  EXPECT_EQ(s.cursorColumn(), 27);
  EXPECT_TRUE(s.cursorShown());
}

TEST_F(ErrorReportTest, ReportFromRow24ScrollsTheWindowFirst) {
  TextScreen& s = screen();
  s.moveCursor(1, 1, Location::None);
  s.putText("top");
  s.moveCursor(2, 1, Location::None);
  s.putText("second");
  s.moveCursor(24, 30, Location::None);
  stopWith(53, Location::TableOpen4);
  EXPECT_EQ(screenRowText(1), "second");
  EXPECT_EQ(screenRowText(24), "Error 53  at pgm-ctr: 204");
}

TEST_F(ErrorReportTest, PendingFaultIsReportedInsteadAndCleared) {
  recordFault(kErrorDivisionByZero);
  recordFault(kErrorOverflow);  // a second fault leaves the first
  EXPECT_EQ(pendingFault, kErrorDivisionByZero);
  stopWith(kErrorEndOfData, Location::RowRead);
  EXPECT_EQ(screenRowText(2), "Error 11  at pgm-ctr: 230");
  EXPECT_EQ(pendingFault, 0);
}

TEST_F(ErrorReportTest, EndStatementStopsOnlyWithAPendingFault) {
  endStatement(Location::RowPr);  // nothing pending: goes on
  recordFault(kErrorOverflow);
  EXPECT_THROW(endStatement(Location::RowEr), ProgramEnd);
  EXPECT_EQ(screenRowText(2), "Error 6  at pgm-ctr: 242");
}

TEST_F(ErrorReportTest, BreakEndsWithoutAReport) {
  breakRequest = 1;
  try {
    endOnBreak();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, EndReason::Break);
  }
  EXPECT_EQ(breakRequest, 0);
  for (int r = 1; r <= kScreenRows; ++r) EXPECT_EQ(screenRowText(r), "");
  EXPECT_TRUE(screen().cursorShown());
}

}  // namespace
