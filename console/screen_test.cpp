/*
 * Drives a TextScreen shown on a TestHost and reads back its cells, attribute and cursor. Each
 * test gets a fresh host and screen from the fixture; tests that need a known start state per
 * case, another width or a clean count of shows build their own. Stops are caught as ProgramEnd or
 * compared as the text stopReport gives. screenRowText drops trailing blanks, so where the colour
 * of blanks matters the test looks at cell() instead.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/program_end.h"
#include "tests/support/test_helpers.h"
#include "tests/support/test_host.h"

namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { beginProgram(); }
  TestHost host;
  // Declared after host, because the constructor already shows the start state on it.
  TextScreen s{host};
};

TEST_F(ScreenTest, ColoursSetForegroundBlinkAndBackground) {
  struct Case {
    int foreground, background;
    std::uint8_t attribute;
  } cases[] = {
      {10, 8, 0x0A},  {14, 8, 0x0E}, {11, 8, 0x0B}, {7, 0, 0x07}, {15, 9, 0x1F},  // white on blue
      {20, 0, 0x84},  // blinking red on black
      {31, 15, 0xFF}, {0, 7, 0x70},
  };
  // One screen serves all cases, so a bit left over from the case before would show. For (31, 15)
  // the parts are 0x0F, blink 0x80 and background 15 % 8 = 7 as 0x70, together 0xFF.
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
    // A refused call can still change the foreground, so each case needs a new screen.
    TextScreen probe(host);
    probe.setColour(7, 0, Location::None);
    EXPECT_EQ(stopReport([&] { probe.setColour(c.foreground, c.background, Location::None); }),
              "Error 5  at pgm-ctr: 0 ")
        << c.foreground << "," << c.background;
    EXPECT_EQ(probe.attribute(), c.attributeAfter);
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
    // Puts the cursor at a known place that no refused case names, so a partial move would be
    // seen.
    s.moveCursor(3, 3, Location::None);
    EXPECT_THROW(s.moveCursor(c.row, c.column, Location::None), ProgramEnd);
    // The cursor moves only after both checks pass.
    EXPECT_EQ(s.cursorRow(), 3);
    EXPECT_EQ(s.cursorColumn(), 3);
  }
}

TEST_F(ScreenTest, FortyColumnScreenRefusesColumn44) {
  // The column limit is the screen's own width: 44 is valid on 80 columns but not on 40.
  TextScreen narrow(host, 40);
  narrow.moveCursor(8, 40, Location::None);
  EXPECT_THROW(narrow.moveCursor(8, 44, Location::None), ProgramEnd);
}

TEST_F(ScreenTest, ClearBlanksEveryRowInTheCurrentAttributeAndHomes) {
  // Row 25 lies outside the scrolling window, and the clear must reach it too.
  s.moveCursor(25, 1, Location::None);
  s.putText("x");
  s.setColour(10, 8, Location::None);
  s.clearScreen();
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(s.cell(r, c), (Cell{' ', 0x0A}));
  EXPECT_EQ(s.cursorRow(), 1);
  EXPECT_EQ(s.cursorColumn(), 1);
}

// A text that does not fit the rest of the row starts a new one; one that
// ends exactly in the last column stays, and the cursor wraps after it.
TEST_F(ScreenTest, TheFitRuleOfWriteText) {
  struct Case {
    int row, column, length;
    std::vector<std::string> rows;  // from `row` on
    int cursorRow, cursorColumn;
  } cases[] = {
      {5, 67, 14, {std::string(66, ' ') + std::string(14, '#')}, 6, 1},
      {10, 68, 14, {"", std::string(14, '#')}, 11, 15},
      {1, 1, 48, {std::string(48, '#')}, 1, 49},
      {3, 1, 85, {"", std::string(80, '#'), "#####"}, 5, 6},
      {2, 71, 10, {std::string(70, ' ') + std::string(10, '#'), ""}, 3, 1},
  };
  // In the second case 67 used columns plus 14 make 81, so the text moves to row 11. The 85
  // characters fit no row: they leave row 3 even from column 1, fill row 4 and put 5 on row 5.
  for (const Case& c : cases) {
    TextScreen t(host);
    t.moveCursor(c.row, c.column, Location::None);
    t.writeText(std::string(static_cast<std::size_t>(c.length), '#'));
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(screenRowText(t, c.row + static_cast<int>(i)), c.rows[i])
          << c.row << "," << c.column;
    EXPECT_EQ(t.cursorRow(), c.cursorRow) << c.row << "," << c.column;
    EXPECT_EQ(t.cursorColumn(), c.cursorColumn) << c.row << "," << c.column;
  }
  // After a text that ended in the last column a line end leaves one row untouched.
  s.moveCursor(2, 71, Location::None);
  // The tenth character fills column 80 and the cursor wraps to row 3 at once; endLine then goes
  // on to row 4.
  s.writeText("0123456789");
  s.endLine();
  EXPECT_EQ(s.cursorRow(), 4);
}

TEST_F(ScreenTest, EndLineOnRow24ScrollsTheWindowAndKeepsRow25) {
  // Marks the rows "A" to "Y", so that each expected letter tells which row moved where.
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

  // Below the window a line end scrolls it as well, and the cursor comes up to row 24.
  s.moveCursor(25, 3, Location::None);
  s.endLine();
  EXPECT_EQ(screenRowText(s, 1), "C");
  EXPECT_EQ(screenRowText(s, 25), "Y");
  EXPECT_EQ(s.cursorRow(), 24);
  EXPECT_EQ(s.cursorColumn(), 1);
}

TEST_F(ScreenTest, TextOnRow25ContinuesOnRow24AfterAScroll) {
  s.moveCursor(25, 79, Location::None);
  // "b" fills column 80 of row 25; that wrap scrolls the window and sends "c" to row 24.
  s.putText("abc");
  EXPECT_EQ(screenRowText(s, 25), std::string(78, ' ') + "ab");
  EXPECT_EQ(screenRowText(s, 24), "c");
  EXPECT_EQ(s.cursorRow(), 24);
  EXPECT_EQ(s.cursorColumn(), 2);
}

TEST_F(ScreenTest, CursorLeftCrossesRowsButNotTheTopLeftCorner) {
  // One step back, a blank over the character, one step back again. There is no terminating zero,
  // so the length 3 is passed with it.
  const char erase[] = {29, ' ', 29};
  s.moveCursor(2, 80, Location::None);
  s.putText("z");  // now at row 3, column 1
  // The first step goes up to row 2, column 80; the blank wipes "z" and wraps to row 3, and the
  // last step returns.
  s.putText({erase, 3});
  EXPECT_EQ(screenRowText(s, 2), "");
  EXPECT_EQ(s.cursorRow(), 2);
  EXPECT_EQ(s.cursorColumn(), 80);

  s.moveCursor(1, 1, Location::None);
  s.putText("q");
  s.moveCursor(1, 1, Location::None);
  // At the corner the first step does nothing, so the blank wipes "q" and the last step returns
  // from column 2.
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
  host.requestBreak();
  EXPECT_EQ(stopReport([&] { s.writeText("never"); }), "break");
  EXPECT_EQ(screenRowText(s, 1), "");
  // putText and endLine do not look at the break request.
  s.putText("echo");
  s.endLine();
  EXPECT_EQ(screenRowText(s, 1), "echo");
}

TEST_F(ScreenTest, TheHostIsShownTheStartStateThenOnceAfterEachOperation) {
  // The fixture's host has already been shown the screen s, so the counts need a host of their
  // own.
  TestHost counted;
  TextScreen shown(counted);
  EXPECT_EQ(counted.shows(), 1);
  shown.clearScreen();
  shown.writeText(std::string(100, 'w'));
  shown.putText("abc\rdef");
  shown.endLine();
  shown.putText("");
  // One show for the start state and one for each of four operations, however often the text
  // wraps; the empty putText adds none.
  EXPECT_EQ(counted.shows(), 5);
  EXPECT_EQ(counted.clears(), 1);
}

}  // namespace
