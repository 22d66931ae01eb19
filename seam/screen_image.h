#pragma once
// What a display shows of the text screen at one moment: the cells, the
// cursor, and the colours that the next cell written (or a clear) takes.

#include <cstdint>

#include "seam/cell_grid.h"

struct ScreenImage {
  ScreenImage() = default;
  explicit ScreenImage(int width) : cells(width) {}

  CellGrid cells;
  int cursorRow = 1;
  int cursorColumn = 1;
  bool cursorShown = false;
  std::uint8_t attribute = kStartAttribute;

  int width() const { return cells.width(); }
};
