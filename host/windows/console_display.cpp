/*
 * Draws the grid into a console screen buffer by difference. A show keeps the image in lastShown_,
 * then, while the console is taken, blanks the window if asked, writes the changed rectangle and
 * places the cursor. shown_ stands for what the console's cells hold, and place_ for where the
 * grid begins and how much of it fits.
 */
#include "host/windows/console_display.h"

#include <algorithm>

ConsoleDisplay::ConsoleDisplay(HANDLE output, TakenConsole& console, int ownColours)
    : output_(output), taken_(console), lastShown_(ownColours) {
  // The fallback needs a real size: the console refuses a cursor size outside 1 to 100.
  if (!::GetConsoleCursorInfo(output_, &cursorInfo_)) cursorInfo_ = {25, TRUE};
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!::GetConsoleScreenBufferInfo(output_, &info)) return;
  place_ = gridPlaceOf(info, COORD{info.srWindow.Left, info.srWindow.Top});
  takeSizes(info);
}

// The grid stays where it began; only how much of it fits changes.
void ConsoleDisplay::measure() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!::GetConsoleScreenBufferInfo(output_, &info)) return;
  place_ = gridPlaceOf(info, place_.origin);
  takeSizes(info);
}

// Needs place_ already set, as the rows are counted from its origin. With the origin at row 5 and
// the window's bottom at 29 there are 25; a window scrolled above the grid gives 0 rather than a
// negative count.
void ConsoleDisplay::takeSizes(const CONSOLE_SCREEN_BUFFER_INFO& info) {
  bufferColumns_ = info.dwSize.X;
  windowRows_ = std::max(info.srWindow.Bottom - place_.origin.Y + 1, 0);
}

bool ConsoleDisplay::showedWholeScreen() const {
  return lastShown_.fitsWindow(TerminalSize{place_.rows, place_.columns});
}

void ConsoleDisplay::show(const ScreenImage& screen, bool cleared) {
  lastShown_.take(screen);
  taken_.whileTaken([&] { draw(lastShown_.image(), cleared); });
}

void ConsoleDisplay::redraw() {
  if (!lastShown_.shownAny()) return;
  taken_.whileTaken([&] {
    measure();
    // Before the first drawing only the measures are renewed; the next show draws with them.
    if (!shown_.drawn) return;
    // A resize may have disturbed the cells, so what they held no longer counts as known.
    shown_.known = false;
    draw(lastShown_.image(), false);
  });
}

void ConsoleDisplay::draw(const ScreenImage& screen, bool cleared) {
  if (cleared) blankWindow(screen.attribute);
  writeCells(screen);
  placeCursor(screen);
  taken_.setEndCursor(endCursorOf(shown_, screen, place_));
}

// The window's rows from the grid's first down, and everything beside them,
// blank in the current colours, as a cleared screen is: the grid's own
// cells are then as the grid has them.
void ConsoleDisplay::blankWindow(std::uint8_t attribute) {
  // The fill starts at column 0 and runs on over row ends, so it takes the buffer's full width:
  // 120 columns by 30 rows are 3600 cells.
  DWORD count = static_cast<DWORD>(bufferColumns_) * static_cast<DWORD>(windowRows_);
  COORD start{0, place_.origin.Y};
  DWORD done = 0;
  ::FillConsoleOutputCharacterW(output_, L' ', count, start, &done);
  ::FillConsoleOutputAttribute(output_, attribute, count, start, &done);
  // Recording the blanks lets writeCells, which follows, compare against them.
  shown_.cells.fill(Cell{' ', attribute});
  shown_.known = true;
  shown_.drawn = true;
}

void ConsoleDisplay::writeCells(const ScreenImage& screen) {
  GridArea area = changedArea(shown_, screen, place_);
  if (area.empty()) return;
  takeArea(shown_, screen, area, frame_.data());
  // The area counts from 1 and the console from 0, hence the - 1; right and bottom are inclusive.
  SMALL_RECT region{static_cast<SHORT>(place_.origin.X + area.left - 1),
                    static_cast<SHORT>(place_.origin.Y + area.top - 1),
                    static_cast<SHORT>(place_.origin.X + area.right - 1),
                    static_cast<SHORT>(place_.origin.Y + area.bottom - 1)};
  COORD size{static_cast<SHORT>(area.columns()), static_cast<SHORT>(area.rows())};
  ::WriteConsoleOutputW(output_, frame_.data(), size, COORD{0, 0}, &region);
}

void ConsoleDisplay::placeCursor(const ScreenImage& screen) {
  bool visible = screen.cursorShown && place_.rows > 0 && place_.columns > 0;
  if (visible) {
    // Held inside the visible part, since the console scrolls its window to a cursor set outside
    // it: column 80 with 60 columns showing becomes 60.
    int row = std::min(screen.cursorRow, place_.rows);
    int column = std::min(screen.cursorColumn, place_.columns);
    if (!cursorPlaced_ || row != cursorRow_ || column != cursorColumn_) {
      COORD at{static_cast<SHORT>(place_.origin.X + column - 1),
               static_cast<SHORT>(place_.origin.Y + row - 1)};
      ::SetConsoleCursorPosition(output_, at);
      cursorPlaced_ = true;
      cursorRow_ = row;
      cursorColumn_ = column;
    }
  }
  if ((cursorInfo_.bVisible != FALSE) == visible) return;
  cursorInfo_.bVisible = visible ? TRUE : FALSE;
  ::SetConsoleCursorInfo(output_, &cursorInfo_);
}
