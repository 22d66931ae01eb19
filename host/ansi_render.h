#pragma once
// The grid drawn on a terminal with ECMA-48 control sequences. Pure: from
// what the terminal shows and what the grid holds to the bytes that bring
// the one to the other, as few as it can.
//
// A run of cells begins at an absolute position (CUP), or is reached from
// the cell before it on the same row by a move to the right (CUF) or by
// writing through the unchanged cells between, whichever is shorter; so
// nothing depends on the terminal's own wrapping or scrolling. Colours
// change only where they must; the first change after the terminal's
// colours were lost sends the full colours (SGR), the black background
// included, so the screen reads the same on a terminal with a light
// background. A clear is the terminal's own erase in the colours of the
// blank cells: every terminal in common use erases in the current colours.

#include <array>
#include <cstddef>

#include "host/byte_buffer.h"
#include "host/live_display.h"
#include "seam/screen_image.h"

// What the terminal shows, as far as the program knows.
struct ShownScreen {
  CellGrid cells;           // the grid's start state
  bool cursorShown = true;  // the terminal's cursor is visible
  int cursorRow = 0;        // where the visible cursor was last placed
  int cursorColumn = 0;
  bool drawn = false;  // a cell was sent or the terminal erased
  // Where the terminal's cursor stands, visible or not; 0: not known (at the
  // start, after an erase, and after a character in the last column, where
  // the next one would wrap).
  int atRow = 0;
  int atColumn = 0;
  // The attribute the terminal writes in now; -1: not known.
  int colours = -1;
  // False: the terminal keeps its own colours (the user asked for no
  // colour); no colour or attribute is ever sent.
  bool sendColours = true;
};

// The longest position, colours and character of one cell, times every cell,
// and room for the erase and the cursor.
constexpr std::size_t kMaxCellBytes = 8 + 12 + 3;
constexpr std::size_t kFrameCapacity = kScreenRows * kMaxColumns * kMaxCellBytes + 64;
using FrameBuffer = ByteBuffer<kFrameCapacity>;
using RestoreBuffer = ByteBuffer<64>;

// ANSI colour order: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta,
// 6 cyan, 7 white. The palette's numbers 0 ... 7 in that order.
inline constexpr std::array<int, 8> kAnsiOfPalette = {0, 4, 2, 6, 1, 5, 3, 7};

// The bytes that bring the terminal from `shown` to `screen`, clipped to
// `size`; `shown` then describes the terminal again. With `erase` the whole
// terminal is erased first: the screen was cleared, or what the terminal
// showed was lost (its colours and cursor too).
void renderFrame(ShownScreen& shown, const ScreenImage& screen, TerminalSize size, bool erase,
                 FrameBuffer& out);

// The bytes that restore the terminal after the run: attributes reset,
// the cursor visible, and, once anything was drawn, at column 1 of the row
// below the lowest row that holds a character.
void renderRestore(const ShownScreen& shown, const ScreenImage& screen, TerminalSize size,
                   RestoreBuffer& out);
