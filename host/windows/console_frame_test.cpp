/*
 * Checks the frame calculations on plain structures, so these tests need no console. Conversion
 * and placement are tested from tables of cases. The remaining tests share a fixture whose draw()
 * stands for one frame and whose record carries over from one draw to the next, so the areas they
 * expect depend on the order of the steps.
 */
#include "host/windows/console_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/windows_test_helpers.h"

namespace {

TEST(CharInfoTest, CharactersComeFromCodePage866AndAttributesStayAsTheyAre) {
  struct Case {
    std::uint8_t ch;
    std::uint8_t attribute;
    WCHAR character;
  } cases[] = {
      {'A', 0x07, L'A'},
      {0x86, 0x0A, 0x0416},  // Ж
      {0xA0, 0x0E, 0x0430},  // а
      {0xE0, 0x0B, 0x0440},  // р
      {0xF0, 0x1F, 0x0401},  // Ё
      {0xB0, 0x70, 0x2591},  // a shade
      {0xC4, 0x4C, 0x2500},  // a line
      {0x00, 0x07, L' '},
      {0x01, 0x07, 0x263A},
      {0x7F, 0x07, 0x2302},
      {0xFF, 0x07, 0x00A0},
      // The blink bit is the background's intensity on the console.
      {'x', 0x8C, L'x'},
      {'y', 0xF0, L'y'},
  };
  for (const Case& c : cases) {
    CHAR_INFO info = charInfoOf(Cell{c.ch, c.attribute});
    EXPECT_EQ(info.Char.UnicodeChar, c.character) << int(c.ch);
    EXPECT_EQ(info.Attributes, c.attribute) << int(c.ch);
  }
  // The palette's numbers are the console's bits: 1 blue, 2 green, 4 red.
  EXPECT_EQ(charInfoOf(Cell{'z', 0x1E}).Attributes,
            BACKGROUND_BLUE | FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_INTENSITY);
}

// The counts run from the origin to the window's inclusive edge, then are cut to the grid's 25 by
// 80. In the second case 329 - 300 + 1 = 30 rows become 25; in the last, 24 - 20 + 1 = 5 stay as
// they are.
TEST(GridPlaceTest, TheGridTakesWhatTheWindowHasRoomFor) {
  struct Case {
    SMALL_RECT window;
    COORD buffer;
    COORD origin;
    int rows;
    int columns;
  } cases[] = {
      {{0, 0, 79, 24}, {80, 25}, {0, 0}, 25, 80},
      {{0, 300, 119, 329}, {120, 9001}, {0, 300}, 25, 80},  // scrolled down a long buffer
      {{0, 0, 59, 19}, {60, 20}, {0, 0}, 20, 60},           // smaller than the grid
      {{10, 5, 99, 40}, {200, 100}, {10, 5}, 25, 80},
      {{0, 0, 79, 24}, {80, 25}, {0, 20}, 5, 80},  // the origin near the bottom
  };
  for (const Case& c : cases) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    info.dwSize = c.buffer;
    info.srWindow = c.window;
    GridPlace place = gridPlaceOf(info, c.origin);
    EXPECT_EQ(place.origin.X, c.origin.X);
    EXPECT_EQ(place.origin.Y, c.origin.Y);
    EXPECT_EQ(place.rows, c.rows) << c.window.Bottom;
    EXPECT_EQ(place.columns, c.columns) << c.window.Right;
    EXPECT_EQ(place.bufferRows, c.buffer.Y);
  }
}

// Each test starts with a grid and a record that agree and with room for the whole grid, so a
// first draw finds only what the test itself has changed.
class ConsoleFrameTest : public ::testing::Test {
 protected:
  // Draws what changed, as the display does.
  GridArea draw() {
    // Must come before takeArea, which overwrites the record this compares against.
    GridArea area = changedArea(shown, grid, place);
    takeArea(shown, grid, area, cells);
    return area;
  }

  ScreenImage grid;
  ShownCells shown;
  GridPlace place;
  // Room for the largest area. Each draw fills it from index 0, so an index counts from the area's
  // top left cell, not from the grid's.
  CHAR_INFO cells[kScreenRows * kMaxColumns] = {};
};

TEST_F(ConsoleFrameTest, OnlyTheRectangleOfTheChangesIsWritten) {
  EXPECT_TRUE(draw().empty()) << "the start state is what the buffer is taken to show";
  putAt(grid, 3, 5, "hello");
  // Five letters from column 5 end at column 9, as the edges are inclusive.
  EXPECT_EQ(draw(), (GridArea{3, 5, 3, 9}));
  EXPECT_EQ(cells[0].Char.UnicodeChar, L'h');
  EXPECT_EQ(cells[4].Char.UnicodeChar, L'o');
  EXPECT_TRUE(draw().empty()) << "written once, known since";
  putAt(grid, 2, 70, "a");
  putAt(grid, 7, 1, "b");
  // Two distant changes make one rectangle, so the unchanged cells between them are written too.
  EXPECT_EQ(draw(), (GridArea{2, 1, 7, 70}));
  EXPECT_TRUE(shown.drawn);
}

TEST_F(ConsoleFrameTest, AColourChangeAloneIsAChange) {
  grid.attribute = 0x1E;  // yellow on blue
  EXPECT_TRUE(draw().empty()) << "the attribute alone changes no cell";
  // Text takes the grid's current attribute as it is put, so only now does the new colour reach a
  // cell.
  putAt(grid, 25, 1, " ");
  EXPECT_EQ(draw(), (GridArea{25, 1, 25, 1}));
  EXPECT_EQ(cells[0].Attributes, 0x1E);
}

TEST_F(ConsoleFrameTest, AnUnknownBufferGetsEveryCellThatFits) {
  shown.known = false;
  EXPECT_EQ(draw(), (GridArea{1, 1, 25, 80}));
  EXPECT_TRUE(shown.known);
  place.rows = 10;
  place.columns = 40;
  // The draw above made the record known again; without this reset nothing would differ and the
  // area would be empty.
  shown.known = false;
  EXPECT_EQ(draw(), (GridArea{1, 1, 10, 40}));
}

TEST_F(ConsoleFrameTest, CellsBeyondTheWindowAreLeftOut) {
  place.rows = 10;
  place.columns = 40;
  putAt(grid, 12, 1, "below");
  putAt(grid, 1, 41, "beside");
  EXPECT_TRUE(draw().empty());
  putAt(grid, 10, 38, "edge");
  // The word covers columns 38 to 41, and its last letter is cut off at column 40.
  EXPECT_EQ(draw(), (GridArea{10, 38, 10, 40}));
}

TEST_F(ConsoleFrameTest, TheCursorEndsBelowTheLowestRowWithText) {
  EXPECT_FALSE(endCursorOf(shown, grid, place).move) << "nothing drawn: the cursor stays";
  place.origin = COORD{4, 100};
  place.bufferRows = 9001;
  putAt(grid, 15, 3, "x");
  grid.cursorRow = 2;  // where the grid's cursor is does not matter
  grid.cursorColumn = 1;
  // Needed before asking for the end cursor: until a cell has been taken, the answer is not to
  // move it.
  draw();
  EndCursor end = endCursorOf(shown, grid, place);
  EXPECT_TRUE(end.move);
  EXPECT_FALSE(end.newLine);
  EXPECT_EQ(end.at.X, 4);
  EXPECT_EQ(end.at.Y, 100 + 15);
}

TEST_F(ConsoleFrameTest, RowsOfBlanksHoldNoText) {
  place.bufferRows = 9001;
  putAt(grid, 12, 1, "text");
  // A coloured bar of blanks, and cells of code 00h: both show as blanks.
  grid.attribute = 0x4E;
  putAt(grid, 20, 1, std::string(80, ' '));
  putAt(grid, 22, 5, std::string(3, '\0'));
  draw();
  // With the origin at row 0, Y 12 is the row just below grid row 12; rows 20 and 22 do not count
  // although they were drawn.
  EXPECT_EQ(endCursorOf(shown, grid, place).at.Y, 12);
}

TEST_F(ConsoleFrameTest, BelowTheBuffersLastRowALineEndMakesRoom) {
  place.bufferRows = 25;
  putAt(grid, 25, 1, "last");
  draw();
  EndCursor end = endCursorOf(shown, grid, place);
  EXPECT_TRUE(end.move);
  EXPECT_TRUE(end.newLine);
  // Row 25 would be the cell below, but the buffer's rows end at 24, so the cursor is held there
  // and the line end does the rest.
  EXPECT_EQ(end.at.Y, 24);
  // A window of ten rows shows the grid's first ten: the cursor goes below them.
  place.rows = 10;
  // No new draw is needed, as the record still says drawn. The lowest written row, 25, is cut to
  // 10, which lies inside the 25 buffer rows.
  end = endCursorOf(shown, grid, place);
  EXPECT_FALSE(end.newLine);
  EXPECT_EQ(end.at.Y, 10);
}

}  // namespace
