#pragma once
// The character cells of the text screen: 25 rows of up to 80 cells, each a
// code page 866 character and a colour attribute. The program writes them;
// every display shows them, and the text of a finished run is read off them.

#include <array>
#include <cstdint>

constexpr int kScreenRows = 25;
constexpr int kWindowRows = 24;  // rows 1 ... 24 scroll; row 25 stays
constexpr int kMaxColumns = 80;
constexpr std::uint8_t kStartAttribute = 0x07;  // light grey on black

// Bits 0-3 foreground, bits 4-6 background, bit 7 blink.
struct Cell {
  std::uint8_t ch = ' ';  // code page 866
  std::uint8_t attribute = kStartAttribute;
  bool operator==(const Cell&) const = default;
};

// Codes 00h and 20h show as a blank; every other code shows a character.
constexpr bool showsCharacter(std::uint8_t code) { return code != 0x00 && code != 0x20; }

class CellGrid {
 public:
  CellGrid() : CellGrid(kMaxColumns) {}
  explicit CellGrid(int width) : width_(width) {}

  int width() const { return width_; }
  const Cell& at(int row, int column) const { return cells_[index(row, column)]; }
  Cell& at(int row, int column) { return cells_[index(row, column)]; }
  void fill(const Cell& cell) { cells_.fill(cell); }
  // Every cell, row by row: kMaxColumns of them a row, whatever the width.
  const Cell* data() const { return cells_.data(); }

  // The last column of `row` that shows a character; 0 when none does.
  int lastWrittenColumn(int row) const;
  // The lowest row that shows a character; 0 when none does. A row that
  // holds only blanks (whatever their colours) is not written.
  int lowestWrittenRow() const;

  bool operator==(const CellGrid&) const = default;

 private:
  static int index(int row, int column) { return (row - 1) * kMaxColumns + (column - 1); }

  std::array<Cell, kScreenRows * kMaxColumns> cells_{};
  int width_;
};

inline int CellGrid::lastWrittenColumn(int row) const {
  int column = width_;
  while (column >= 1 && !showsCharacter(at(row, column).ch)) --column;
  return column;
}

inline int CellGrid::lowestWrittenRow() const {
  int row = kScreenRows;
  while (row >= 1 && lastWrittenColumn(row) == 0) --row;
  return row;
}
