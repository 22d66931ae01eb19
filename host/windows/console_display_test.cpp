#include "host/windows/console_display.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/windows_test_helpers.h"

namespace {

// A display on a screen buffer of its own, never the one shown.
class ConsoleDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { SKIP_WITHOUT_CONSOLE(console); }
  void TearDown() override { grid.attach(nullptr); }

  void open(SHORT columns, SHORT rows) {
    buffer = console.screenBuffer(columns, rows);
    ASSERT_NE(buffer, nullptr);
    hold.hold(readConsoleSettings(nullptr, buffer));
    display.emplace(buffer, hold);
    grid.attach(&*display);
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
  ConsoleHold hold;
  std::optional<ConsoleDisplay> display;
  TextScreen grid;
};

TEST_F(ConsoleDisplayTest, TheGridIsShownInTheConsolesOwnColours) {
  open(100, 30);
  grid.reset();
  grid.setColour(10, 8, Location::None);
  grid.clearScreen();
  grid.writeText("Hi \x86\xAE");  // "Жо" in code page 866
  grid.setColour(14, 1, Location::None);
  grid.moveCursor(25, 78, Location::None);
  grid.putText("\xB1!");  // short of column 80, where the cursor would scroll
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

TEST_F(ConsoleDisplayTest, OnlyTheCellsThatChangedAreWritten) {
  open(80, 25);
  grid.reset();
  grid.clearScreen();
  grid.writeText("abc");
  // A cell the next operations leave alone, changed behind the display's back.
  DWORD done = 0;
  ::FillConsoleOutputCharacterW(buffer, L'#', 1, COORD{40, 0}, &done);
  grid.moveCursor(1, 60, Location::None);
  grid.putText("z");
  grid.moveCursor(2, 1, Location::None);
  grid.putText("y");
  EXPECT_EQ(row(1), L"abc" + std::wstring(37, L' ') + L"#" + std::wstring(18, L' ') + L"z");
  EXPECT_EQ(row(2), L"y");
}

TEST_F(ConsoleDisplayTest, TheCursorFollowsTheGridsAndItsVisibility) {
  open(80, 25);
  grid.reset();
  EXPECT_FALSE(cursorVisible()) << "hidden from the start";
  grid.clearScreen();
  grid.moveCursor(3, 7, Location::None);
  grid.showCursor();
  EXPECT_TRUE(cursorVisible());
  EXPECT_EQ(info().dwCursorPosition.X, 6);
  EXPECT_EQ(info().dwCursorPosition.Y, 2);
  grid.putText("12");
  EXPECT_EQ(info().dwCursorPosition.X, 8);
  grid.hideCursor();
  EXPECT_FALSE(cursorVisible());
  CONSOLE_CURSOR_INFO cursor{};
  ::GetConsoleCursorInfo(buffer, &cursor);
  EXPECT_EQ(cursor.dwSize, 25u) << "the cursor's size stays the user's";
}

TEST_F(ConsoleDisplayTest, ASmallerConsoleShowsWhatFits) {
  open(40, 10);
  grid.reset();
  grid.clearScreen();
  grid.moveCursor(10, 35, Location::None);
  grid.putText("abcdefghij");  // runs past column 40
  grid.moveCursor(12, 1, Location::None);
  grid.putText("unseen");
  grid.showCursor();
  EXPECT_EQ(row(10, 40), std::wstring(34, L' ') + L"abcdef");
  EXPECT_EQ(info().dwCursorPosition.Y, 9) << "the cursor is kept inside";
  EXPECT_EQ(display->place().rows, 10);
  EXPECT_EQ(display->place().columns, 40);
}

TEST_F(ConsoleDisplayTest, AGrownWindowIsDrawnAgain) {
  open(40, 10);
  grid.reset();
  grid.clearScreen();
  grid.moveCursor(12, 50, Location::None);
  grid.putText("later");
  ASSERT_TRUE(::SetConsoleScreenBufferSize(buffer, COORD{80, 25}));
  SMALL_RECT window{0, 0, 79, 24};
  ASSERT_TRUE(::SetConsoleWindowInfo(buffer, TRUE, &window));
  display->resized();
  EXPECT_EQ(row(12), std::wstring(49, L' ') + L"later");
}

TEST_F(ConsoleDisplayTest, GivenBackTheCursorStandsBelowTheOutputAndNothingMoreIsDrawn) {
  open(80, 25);
  grid.reset();
  grid.clearScreen();
  grid.moveCursor(15, 1, Location::None);
  grid.putText("last row");
  grid.moveCursor(3, 3, Location::None);
  hold.giveBack();
  EXPECT_TRUE(cursorVisible());
  EXPECT_EQ(info().dwCursorPosition.X, 0);
  EXPECT_EQ(info().dwCursorPosition.Y, 15);
  grid.putText("after");
  EXPECT_EQ(row(3), L"");
}

TEST_F(ConsoleDisplayTest, OutputOnTheLastRowMovesUpForTheCursor) {
  open(80, 25);
  grid.reset();
  grid.clearScreen();
  grid.moveCursor(25, 1, Location::None);
  grid.putText("bottom");
  hold.giveBack();
  EXPECT_EQ(row(24), L"bottom");
  EXPECT_EQ(row(25), L"");
  EXPECT_EQ(info().dwCursorPosition.X, 0);
  EXPECT_EQ(info().dwCursorPosition.Y, 24);
}

}  // namespace
