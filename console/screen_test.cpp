#include "console/screen.h"
#include "tests/support/test_helpers.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/errors.h"
#include "runtime/program_end.h"

namespace {

struct CountingDisplay : Display {
  int updates = 0;
  int clears = 0;
  void update(const TextScreen&, bool cleared) override {
    ++updates;
    clears += cleared;
  }
};

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { beginProgram(); }
  TextScreen s;
};

TEST_F(ScreenTest, ColoursSetForegroundBlinkAndBackground) {
  struct Case {
    int foreground, background;
    std::uint8_t attribute;
  } cases[] = {
      {10, 8, 0x0A}, {14, 8, 0x0E}, {11, 8, 0x0B}, {7, 0, 0x07},
      {15, 9, 0x1F},  // white on blue
      {20, 0, 0x84},  // blinking red on black
      {31, 15, 0xFF}, {0, 7, 0x70},
  };
  for (const Case& c : cases) {
    s.setColour(c.foreground, c.background, Location::None);
    EXPECT_EQ(s.attribute(), c.attribute) << c.foreground << "," << c.background;
  }
}

TEST_F(ScreenTest, ColourOutOfRangeStopsWithError5) {
  struct Case {
    int foreground, background;
    std::uint8_t attributeAfter;  // a valid foreground stays in force
  } cases[] = {{32, 0, 0x07}, {-1, 0, 0x07}, {7, 16, 0x07}, {12, -1, 0x0C}};
  for (const Case& c : cases) {
    TextScreen probe;
    probe.setColour(7, 0, Location::None);
    EXPECT_EQ(stopReport([&] { probe.setColour(c.foreground, c.background, Location::None); }),
              "Error 5  at pgm-ctr: 0 ")
        << c.foreground << "," << c.background;
    EXPECT_EQ(probe.attribute(), c.attributeAfter);
    beginProgram();
    screen().reset();
  }
}

TEST_F(ScreenTest, MoveCursorAcceptsTheWholeScreenOnly) {
  s.moveCursor(25, 1, Location::None);
  EXPECT_EQ(s.cursorRow(), 25);
  s.moveCursor(1, 80, Location::None);
  EXPECT_EQ(s.cursorColumn(), 80);
  struct Case {
    int row, column;
  } refused[] = {{0, 1}, {26, 1}, {1, 0}, {1, 81}, {0, 0}};
  for (const Case& c : refused) {
    s.moveCursor(3, 3, Location::None);
    EXPECT_THROW(s.moveCursor(c.row, c.column, Location::None), ProgramEnd);
    // The cursor moves only after both checks pass.
    EXPECT_EQ(s.cursorRow(), 3);
    EXPECT_EQ(s.cursorColumn(), 3);
    beginProgram();
    screen().reset();
  }
}

TEST_F(ScreenTest, FortyColumnScreenRefusesColumn44) {
  TextScreen narrow(40);
  narrow.moveCursor(8, 40, Location::None);
  EXPECT_THROW(narrow.moveCursor(8, 44, Location::None), ProgramEnd);
}

TEST_F(ScreenTest, ClearBlanksEveryRowInTheCurrentAttributeAndHomes) {
  s.moveCursor(25, 1, Location::None);
  s.putText("x");
  s.setColour(10, 8, Location::None);
  s.clearScreen();
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(s.cell(r, c), (Cell{' ', 0x0A}));
  EXPECT_EQ(s.cursorRow(), 1);
  EXPECT_EQ(s.cursorColumn(), 1);
}

TEST_F(ScreenTest, FitRuleKeepsATextThatEndsInTheLastColumn) {
  const std::string fourteen(14, '#');
  s.moveCursor(5, 67, Location::None);
  s.writeText(fourteen);
  EXPECT_EQ(screenRowText(s, 5), std::string(66, ' ') + fourteen);
  EXPECT_EQ(s.cursorRow(), 6);
  EXPECT_EQ(s.cursorColumn(), 1);

  s.moveCursor(10, 68, Location::None);
  s.writeText(fourteen);
  EXPECT_EQ(screenRowText(s, 10), "");
  EXPECT_EQ(screenRowText(s, 11), fourteen);
  EXPECT_EQ(s.cursorColumn(), 15);
}

TEST_F(ScreenTest, PromptLeavesCursorAfterIt) {
  s.moveCursor(1, 1, Location::None);
  s.writeText(std::string(48, 'P'));
  EXPECT_EQ(s.cursorRow(), 1);
  EXPECT_EQ(s.cursorColumn(), 49);
}

TEST_F(ScreenTest, LongTextStartsANewLineThenWraps) {
  s.moveCursor(3, 1, Location::None);
  s.writeText(std::string(85, 'a'));
  EXPECT_EQ(screenRowText(s, 3), "");
  EXPECT_EQ(screenRowText(s, 4), std::string(80, 'a'));
  EXPECT_EQ(screenRowText(s, 5), "aaaaa");
  EXPECT_EQ(s.cursorRow(), 5);
  EXPECT_EQ(s.cursorColumn(), 6);
}

TEST_F(ScreenTest, TextEndingInLastColumnThenEndLineLeavesOneRowUntouched) {
  s.moveCursor(2, 71, Location::None);
  s.writeText("0123456789");
  s.endLine();
  EXPECT_EQ(s.cursorRow(), 4);
  EXPECT_EQ(s.cursorColumn(), 1);
}

TEST_F(ScreenTest, EndLineOnRow24ScrollsTheWindowAndKeepsRow25) {
  for (int r = 1; r <= kScreenRows; ++r) {
    s.moveCursor(r, 1, Location::None);
    s.putText(std::string(1, static_cast<char>('A' + r - 1)));
  }
  s.setColour(14, 1, Location::None);
  s.moveCursor(24, 5, Location::None);
  s.endLine();
  EXPECT_EQ(screenRowText(s, 1), "B");
  EXPECT_EQ(screenRowText(s, 23), "X");
  EXPECT_EQ(screenRowText(s, 24), "");
  EXPECT_EQ(s.cell(24, 1).attribute, 0x1E);  // blanked in the current attribute
  EXPECT_EQ(screenRowText(s, 25), "Y");
  EXPECT_EQ(s.cursorRow(), 24);
  EXPECT_EQ(s.cursorColumn(), 1);

  s.moveCursor(25, 3, Location::None);
  s.endLine();
  EXPECT_EQ(screenRowText(s, 1), "C");
  EXPECT_EQ(screenRowText(s, 25), "Y");
  EXPECT_EQ(s.cursorRow(), 24);
  EXPECT_EQ(s.cursorColumn(), 1);
}

TEST_F(ScreenTest, TextOnRow25ContinuesOnRow24AfterAScroll) {
  s.moveCursor(25, 79, Location::None);
  s.putText("abc");
  EXPECT_EQ(screenRowText(s, 25), std::string(78, ' ') + "ab");
  EXPECT_EQ(screenRowText(s, 24), "c");
  EXPECT_EQ(s.cursorRow(), 24);
  EXPECT_EQ(s.cursorColumn(), 2);
}

TEST_F(ScreenTest, CursorLeftCrossesRowsButNotTheTopLeftCorner) {
  const char erase[] = {29, ' ', 29};
  s.moveCursor(2, 80, Location::None);
  s.putText("z");  // now at row 3, column 1
  s.putText({erase, 3});
  EXPECT_EQ(screenRowText(s, 2), "");
  EXPECT_EQ(s.cursorRow(), 2);
  EXPECT_EQ(s.cursorColumn(), 80);

  s.moveCursor(1, 1, Location::None);
  s.putText("q");
  s.moveCursor(1, 1, Location::None);
  s.putText({erase, 3});
  EXPECT_EQ(screenRowText(s, 1), "");
  EXPECT_EQ(s.cursorRow(), 1);
  EXPECT_EQ(s.cursorColumn(), 1);
}

TEST_F(ScreenTest, CellsKeepTheirAttributeWhenTheColourChanges) {
  s.setColour(14, 8, Location::None);
  s.putText("a");
  s.setColour(11, 8, Location::None);
  s.putText("b");
  EXPECT_EQ(s.cell(1, 1), (Cell{'a', 0x0E}));
  EXPECT_EQ(s.cell(1, 2), (Cell{'b', 0x0B}));
}

TEST_F(ScreenTest, PendingBreakEndsWriteTextBeforeAnythingIsWritten) {
  breakRequest = 1;
  try {
    s.writeText("never");
    FAIL() << "writeText returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, EndReason::Break);
  }
  EXPECT_EQ(screenRowText(s, 1), "");
  EXPECT_EQ(breakRequest, 0);
  // putText and endLine do not look at the break request.
  breakRequest = 1;
  s.putText("echo");
  s.endLine();
  EXPECT_EQ(screenRowText(s, 1), "echo");
  breakRequest = 0;
}

TEST_F(ScreenTest, OneDisplayUpdatePerOperation) {
  CountingDisplay display;
  s.attach(&display);
  s.clearScreen();
  s.writeText(std::string(100, 'w'));
  s.putText("abc\rdef");
  s.endLine();
  s.putText("");
  EXPECT_EQ(display.updates, 4);
  EXPECT_EQ(display.clears, 1);
}

TEST_F(ScreenTest, CursorShownOnlyWhileAsked) {
  EXPECT_FALSE(s.cursorShown());
  s.showCursor();
  EXPECT_TRUE(s.cursorShown());
  s.hideCursor();
  EXPECT_FALSE(s.cursorShown());
  s.restoreCursor();
  EXPECT_TRUE(s.cursorShown());
}

TEST_F(ScreenTest, LowestUsedRowIgnoresBlanks) {
  EXPECT_EQ(s.lowestUsedRow(), 0);
  s.moveCursor(19, 10, Location::None);
  s.putText("  x ");
  EXPECT_EQ(s.lowestUsedRow(), 19);
}

}  // namespace
