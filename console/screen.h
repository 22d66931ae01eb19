#pragma once
// The one colour character-cell screen: 25 rows of W cells, a cursor and a
// current attribute. The grid is the reference; a Display only shows it.

#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/locations.h"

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

class TextScreen;

// Where the grid is shown. update() is called once at the end of every screen
// operation that changed the cells, the cursor or its visibility; `cleared`
// tells that the operation blanked the whole screen.
class Display {
 public:
  virtual ~Display() = default;
  virtual void update(const TextScreen& screen, bool cleared) = 0;
};

class TextScreen {
 public:
  explicit TextScreen(int width = kMaxColumns);

  // The start state of a run: attribute 07h, the cursor hidden at row 1,
  // column 1, every cell blank. A display attached is told.
  void reset();
  void attach(Display* display) { display_ = display; }

  void setColour(int foreground, int background, Location where);
  void moveCursor(int row, int column, Location where);
  void clearScreen();
  // The program's own output: break check, fit rule, then putText.
  void writeText(std::string_view text);
  // Characters at the cursor; code 13 is a line end, code 29 one cell back.
  void putText(std::string_view text);
  void endLine();
  void showCursor();
  void hideCursor();
  // The cursor as the run found it: visible, where the last output left it.
  void restoreCursor();

  int width() const { return width_; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  std::uint8_t attribute() const { return attribute_; }
  bool cursorShown() const { return cursorShown_; }
  const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
  // The lowest row holding a character other than a blank; 0 when none does.
  int lowestUsedRow() const;

 private:
  static int index(int row, int column) { return (row - 1) * kMaxColumns + (column - 1); }
  void put(std::uint8_t c);
  void newLine();
  void cursorLeft();
  void scrollWindow();
  void changed(bool cleared = false);

  std::array<Cell, kScreenRows * kMaxColumns> cells_{};
  int width_;
  int row_ = 1;
  int column_ = 1;
  std::uint8_t attribute_ = kStartAttribute;
  bool cursorShown_ = false;
  Display* display_ = nullptr;
};

// The program-wide screen.
TextScreen& screen();
