#pragma once
// The grid drawn into a console screen buffer. Pure: from what the buffer
// shows and what the grid holds to the cells to write, and to where the
// cursor goes at the end.

#include <windows.h>

#include "host/windows/taken_console.h"
#include "seam/screen_image.h"

// What the screen buffer shows of the grid, as far as the program knows.
struct ShownCells {
  CellGrid cells;      // the grid's start state
  bool known = true;   // false: every cell is written again
  bool drawn = false;  // a cell was written or the window blanked
};

// Where the grid lies in the screen buffer: the cell of row 1, column 1,
// and how many of its rows and columns fit in the window.
struct GridPlace {
  COORD origin{};
  int rows = kScreenRows;
  int columns = kMaxColumns;
  int bufferRows = kScreenRows;  // rows of the whole screen buffer
};

// The grid's place with row 1, column 1 at `origin`, in a console whose
// buffer and window are as `info` tells: as much of the grid as fits between
// the origin and the window's bottom right corner.
GridPlace gridPlaceOf(const CONSOLE_SCREEN_BUFFER_INFO& info, COORD origin);

// A rectangle of the grid's cells: rows and columns 1-based, inclusive.
struct GridArea {
  int top = 1;
  int left = 1;
  int bottom = 0;
  int right = 0;
  bool empty() const { return top > bottom || left > right; }
  int rows() const { return bottom - top + 1; }
  int columns() const { return right - left + 1; }
  bool operator==(const GridArea&) const = default;
};

// The smallest rectangle within `place` that holds every cell the buffer
// does not show as the grid has it; empty when it shows them all.
GridArea changedArea(const ShownCells& shown, const ScreenImage& screen, const GridPlace& place);

// The cells of `area` in the console's form, row after row, into `out`
// (room for area.rows() * area.columns()); `shown` records them as written
// and, since `area` holds every cell it did not know, knows them all again.
void takeArea(ShownCells& shown, const ScreenImage& screen, const GridArea& area, CHAR_INFO* out);

// One cell in the console's form: the character of code page 866 in UTF-16,
// the attribute byte as it is. Its bits are the console's own: foreground
// in the low four, background above, and the blink bit is the background's
// intensity.
CHAR_INFO charInfoOf(const Cell& cell);

// Where the cursor goes at the end: once anything was drawn, column 1 of
// the row below the lowest row that holds a character; below the buffer's
// last row, a line end there makes the room.
EndCursor endCursorOf(const ShownCells& shown, const ScreenImage& screen, const GridPlace& place);
