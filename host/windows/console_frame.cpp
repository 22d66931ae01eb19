/*
 * Compares the grid with a record of what the screen buffer holds, converts the differing cells
 * and works out the final cursor cell, all without calling the console. A frame runs changedArea
 * first and then takeArea on its result, which updates the record the next comparison reads.
 * Without that second step the same cells would count as changed again.
 */
#include "host/windows/console_frame.h"

#include <algorithm>

#include "seam/cp866.h"

GridPlace gridPlaceOf(const CONSOLE_SCREEN_BUFFER_INFO& info, COORD origin) {
  GridPlace place;
  place.origin = origin;
  // Window edges are inclusive, hence the + 1: bottom 24 and origin row 20 leave 5 rows. An origin
  // past the edge gives 0.
  place.rows = std::clamp(info.srWindow.Bottom - origin.Y + 1, 0, kScreenRows);
  place.columns = std::clamp(info.srWindow.Right - origin.X + 1, 0, kMaxColumns);
  place.bufferRows = info.dwSize.Y;
  return place;
}

GridArea changedArea(const ShownCells& shown, const ScreenImage& screen, const GridPlace& place) {
  // Starts inside out, so the first differing cell sets all four edges.
  GridArea area{place.rows + 1, place.columns + 1, 0, 0};
  for (int row = 1; row <= place.rows; ++row) {
    for (int column = 1; column <= place.columns; ++column) {
      if (shown.known && screen.cells.at(row, column) == shown.cells.at(row, column)) continue;
      area.top = std::min(area.top, row);
      area.bottom = std::max(area.bottom, row);
      area.left = std::min(area.left, column);
      area.right = std::max(area.right, column);
    }
  }
  return area;
}

CHAR_INFO charInfoOf(const Cell& cell) {
  CHAR_INFO info{};
  info.Char.UnicodeChar = static_cast<WCHAR>(kCp866CodePoints[cell.ch]);
  info.Attributes = cell.attribute;
  return info;
}

void takeArea(ShownCells& shown, const ScreenImage& screen, const GridArea& area, CHAR_INFO* out) {
  for (int row = area.top; row <= area.bottom; ++row) {
    for (int column = area.left; column <= area.right; ++column) {
      const Cell& cell = screen.cells.at(row, column);
      *out++ = charInfoOf(cell);
      shown.cells.at(row, column) = cell;
    }
  }
  shown.known = true;
  if (!area.empty()) shown.drawn = true;
}

EndCursor endCursorOf(const ShownCells& shown, const ScreenImage& screen, const GridPlace& place) {
  EndCursor end;
  if (!shown.drawn) return end;
  end.move = true;
  // The origin is 0-based and grid rows 1-based, so the sum is already the row below: 100 + 15 =
  // 115.
  int below = place.origin.Y + std::min(screen.cells.lowestWrittenRow(), place.rows);
  end.newLine = below >= place.bufferRows;
  end.at = {place.origin.X, static_cast<SHORT>(end.newLine ? place.bufferRows - 1 : below)};
  return end;
}
