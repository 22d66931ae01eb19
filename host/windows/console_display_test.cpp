#include "host/windows/console_display.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/windows_test_helpers.h"

namespace {

// A display on a screen buffer of its own, never the one shown.
class ConsoleDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { SKIP_WITHOUT_CONSOLE(console); }

  // With `ownColours` 0 ... 255 the display draws every cell in that
  // attribute, as for a user who wants no colour.
  void open(SHORT columns, SHORT rows, int ownColours = -1) {
    buffer = console.screenBuffer(columns, rows);
    ASSERT_NE(buffer, nullptr);
    taken.take(readConsoleSettings(nullptr, buffer));
    display.emplace(buffer, taken, ownColours);
  }
  // The screen blanked in `attribute`, as a clear does.
  void clear(std::uint8_t attribute = kStartAttribute) {
    clearImage(grid, attribute);
    display->show(grid, true);
  }
  void put(int row, int column, std::string_view text) {
    putAt(grid, row, column, text);
    display->show(grid, false);
  }

  std::wstring row(SHORT number, SHORT columns = kMaxColumns) {
    std::wstring text = bufferRow(buffer, number - 1, columns).text;
    return text.substr(0, text.find_last_not_of(L' ') + 1);
  }
  WORD attribute(SHORT rowNumber, SHORT column, SHORT columns = kMaxColumns) {
    return bufferRow(buffer, rowNumber - 1, columns).attributes[column - 1];
  }
  CONSOLE_SCREEN_BUFFER_INFO info() {
    CONSOLE_SCREEN_BUFFER_INFO got{};
    ::GetConsoleScreenBufferInfo(buffer, &got);
    return got;
  }
  bool cursorVisible() {
    CONSOLE_CURSOR_INFO cursor{};
    ::GetConsoleCursorInfo(buffer, &cursor);
    return cursor.bVisible != FALSE;
  }

  TestConsole console;
  HANDLE buffer = nullptr;
  TakenConsole taken;
  std::optional<ConsoleDisplay> display;
  ScreenImage grid;
};

TEST_F(ConsoleDisplayTest, TheGridIsShownInTheConsolesOwnColours) {
  open(100, 30);
  clear(0x0A);               // light green on black
  put(1, 1, "Hi \x86\xAE");  // "Жо" in code page 866
  grid.attribute = 0x1E;     // yellow on blue
  put(25, 78, "\xB1!");      // short of column 80, where the cursor would scroll
  EXPECT_EQ(row(1, 100), L"Hi \u0416\u043E");
  EXPECT_EQ(attribute(1, 1), 0x0A);
  EXPECT_EQ(row(25), std::wstring(77, L' ') + L"\u2592!");
  EXPECT_EQ(attribute(25, 79), 0x1E);
  // A cleared screen blanks the window beside and below the grid as well,
  // in the colours of the clear (below it where the window is taller).
  EXPECT_EQ(attribute(1, 100, 100), 0x0A);
  EXPECT_EQ(attribute(25, 90, 100), 0x0A);
  SHORT lastRow = info().srWindow.Bottom + 1;
  if (lastRow > kScreenRows) {
    EXPECT_EQ(attribute(lastRow, 1, 100), 0x0A) << "below the grid";
  }
}

// The user wants no colour: the text, the layout and the cursor are the
// program's, every cell the console's own attribute, beside and below the
// grid too.
TEST_F(ConsoleDisplayTest, WithoutColourEveryCellIsInTheConsolesOwnAttribute) {
  open(100, 30, 0x1F);
  clear(0x0A);
  put(1, 1, "Hi \x86");
  grid.attribute = 0x4E;
  put(25, 78, "\xB1!");
  grid.cursorShown = true;
  display->show(grid, false);
  EXPECT_EQ(row(1, 100), L"Hi \u0416");
  EXPECT_EQ(row(25), std::wstring(77, L' ') + L"\u2592!");
  EXPECT_EQ(info().dwCursorPosition.X, 79);
  EXPECT_EQ(info().dwCursorPosition.Y, 24);
  SHORT lastRow = info().srWindow.Bottom + 1;
  ASSERT_GE(lastRow, kScreenRows);
  for (SHORT number = 1; number <= lastRow; ++number) {
    BufferRow cells = bufferRow(buffer, number - 1, 100);
    ASSERT_EQ(cells.attributes.size(), 100u);
    for (std::size_t column = 0; column < 100; ++column)
      ASSERT_EQ(cells.attributes[column], 0x1F) << "row " << number << ", column " << column + 1;
  }
}

TEST_F(ConsoleDisplayTest, OnlyTheCellsThatChangedAreWritten) {
  open(80, 25);
  clear();
  put(1, 1, "abc");
  // A cell the next operations leave alone, changed behind the display's back.
  DWORD done = 0;
  ::FillConsoleOutputCharacterW(buffer, L'#', 1, COORD{40, 0}, &done);
  put(1, 60, "z");
  put(2, 1, "y");
  EXPECT_EQ(row(1), L"abc" + std::wstring(37, L' ') + L"#" + std::wstring(18, L' ') + L"z");
  EXPECT_EQ(row(2), L"y");
}

TEST_F(ConsoleDisplayTest, TheCursorFollowsTheGridsAndItsVisibility) {
  open(80, 25);
  display->show(grid, false);
  EXPECT_FALSE(cursorVisible()) << "hidden from the start";
  clear();
  grid.cursorRow = 3;
  grid.cursorColumn = 7;
  grid.cursorShown = true;
  display->show(grid, false);
  EXPECT_TRUE(cursorVisible());
  EXPECT_EQ(info().dwCursorPosition.X, 6);
  EXPECT_EQ(info().dwCursorPosition.Y, 2);
  put(3, 7, "12");
  EXPECT_EQ(info().dwCursorPosition.X, 8);
  grid.cursorShown = false;
  display->show(grid, false);
  EXPECT_FALSE(cursorVisible());
  CONSOLE_CURSOR_INFO cursor{};
  ::GetConsoleCursorInfo(buffer, &cursor);
  EXPECT_EQ(cursor.dwSize, 25u) << "the cursor's size stays the user's";
}

TEST_F(ConsoleDisplayTest, ASmallerConsoleShowsWhatFits) {
  open(40, 10);
  clear();
  putAt(grid, 10, 35, "abcdefghij");  // runs past column 40
  putAt(grid, 12, 1, "unseen");
  grid.cursorShown = true;
  display->show(grid, false);
  EXPECT_EQ(row(10, 40), std::wstring(34, L' ') + L"abcdef");
  EXPECT_EQ(info().dwCursorPosition.Y, 9) << "the cursor is kept inside";
  EXPECT_EQ(display->place().rows, 10);
  EXPECT_EQ(display->place().columns, 40);
  EXPECT_FALSE(display->showedWholeScreen());
}

TEST_F(ConsoleDisplayTest, AWindowShowsTheWholeScreenWhenEveryCharacterFits) {
  open(40, 10);
  clear(0x1F);  // blanks in colour beyond the window are no characters
  put(10, 40, "x");
  EXPECT_TRUE(display->showedWholeScreen());
  put(1, 41, "y");
  EXPECT_FALSE(display->showedWholeScreen()) << "beside the window";
}

TEST_F(ConsoleDisplayTest, AGrownWindowIsDrawnAgain) {
  open(40, 10);
  clear();
  put(12, 50, "later");
  ASSERT_TRUE(::SetConsoleScreenBufferSize(buffer, COORD{80, 25}));
  SMALL_RECT window{0, 0, 79, 24};
  ASSERT_TRUE(::SetConsoleWindowInfo(buffer, TRUE, &window));
  display->redraw();
  EXPECT_EQ(row(12), std::wstring(49, L' ') + L"later");
  EXPECT_TRUE(display->showedWholeScreen());
}

TEST_F(ConsoleDisplayTest, OnceRestoredTheCursorStandsBelowTheOutputAndNothingMoreIsDrawn) {
  open(80, 25);
  clear();
  put(15, 1, "last row");
  grid.cursorRow = 3;
  grid.cursorColumn = 3;
  display->show(grid, false);
  taken.restore();
  EXPECT_TRUE(cursorVisible());
  EXPECT_EQ(info().dwCursorPosition.X, 0);
  EXPECT_EQ(info().dwCursorPosition.Y, 15);
  put(3, 3, "after");
  display->redraw();
  EXPECT_EQ(row(3), L"");
}

TEST_F(ConsoleDisplayTest, OutputOnTheLastRowMovesUpForTheCursor) {
  open(80, 25);
  clear();
  put(25, 1, "bottom");
  taken.restore();
  EXPECT_EQ(row(24), L"bottom");
  EXPECT_EQ(row(25), L"");
  EXPECT_EQ(info().dwCursorPosition.X, 0);
  EXPECT_EQ(info().dwCursorPosition.Y, 24);
}

}  // namespace
