#pragma once
// The colour character-cell screen of a run: 25 rows of W cells, a cursor
// and a current attribute. Its image is the reference; the terminal only
// shows it, once at the end of every screen operation that changed it.

#include <string_view>

#include "runtime/locations.h"
#include "seam/screen_image.h"
#include "seam/terminal.h"

// The standard 16-colour text palette, by its numbers. A foreground takes
// any of them (16 more make the same colours blink); a background shows
// only 0 ... 7, and 8 ... 15 show as 0 ... 7.
enum PaletteColour : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

// A foreground number plus this blinks.
constexpr int kBlinking = 16;

class TextScreen {
 public:
  // The start state of a run: attribute 07h, the cursor hidden at row 1,
  // column 1, every cell blank. Shown on `terminal`.
  explicit TextScreen(Terminal& terminal, int width = kMaxColumns);
  TextScreen(const TextScreen&) = delete;
  TextScreen& operator=(const TextScreen&) = delete;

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

  const ScreenImage& image() const { return image_; }
  int width() const { return image_.width(); }
  int cursorRow() const { return image_.cursorRow; }
  int cursorColumn() const { return image_.cursorColumn; }
  std::uint8_t attribute() const { return image_.attribute; }
  bool cursorShown() const { return image_.cursorShown; }
  const Cell& cell(int row, int column) const { return image_.cells.at(row, column); }

 private:
  void put(std::uint8_t c);
  void newLine();
  void cursorLeft();
  void scrollWindow();
  void changed(bool cleared = false);

  Terminal& terminal_;
  ScreenImage image_;
};
