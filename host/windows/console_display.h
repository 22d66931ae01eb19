#pragma once
// The grid shown live in a console screen buffer: each screen operation
// writes the rectangle of the cells it changed in one call, the console's
// own 16 colours in each cell, and no character of it passes through a code
// page, so the user's code page is left alone.

#include <windows.h>
#include <array>

#include "host/live_display.h"
#include "host/terminal_host.h"
#include "host/windows/console_frame.h"
#include "host/windows/taken_console.h"

class ConsoleDisplay : public LiveDisplay {
 public:
  // Draws into `output`, a screen buffer, with the grid at the top left of
  // the window it shows now, while `console` is taken. With
  // `ownColours` 0 ... 255 every cell is in that attribute (the console's
  // own, when the user wants no colour); -1: in the program's colours.
  ConsoleDisplay(HANDLE output, TakenConsole& console, int ownColours = -1);

  void show(const ScreenImage& screen, bool cleared) override;
  // The console's window or buffer changed size: measured again, and
  // everything drawn again.
  void redraw() override;
  // When the window did not show it all, the end of the run prints the
  // screen as text below the cursor, so that no result is lost.
  bool showedWholeScreen() const override;

  const GridPlace& place() const { return place_; }

 private:
  void draw(const ScreenImage& screen, bool cleared);
  void blankWindow(std::uint8_t attribute);
  void writeCells(const ScreenImage& screen);
  void placeCursor(const ScreenImage& screen);
  void measure();
  void takeSizes(const CONSOLE_SCREEN_BUFFER_INFO& info);

  HANDLE output_;
  TakenConsole& taken_;
  GridPlace place_;
  SHORT bufferColumns_ = kMaxColumns;
  int windowRows_ = kScreenRows;      // from the grid's first row to the window's last
  CONSOLE_CURSOR_INFO cursorInfo_{};  // its size stays the user's
  bool cursorPlaced_ = false;         // the console's cursor stands at the grid's
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
  ShownCells shown_;
  LastShownImage lastShown_;
  std::array<CHAR_INFO, kScreenRows * kMaxColumns> frame_{};
};
