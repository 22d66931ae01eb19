#pragma once
// The grid drawn on a terminal with ECMA-48 control sequences. Pure: from
// what the terminal shows and what the grid holds to the bytes that bring
// the one to the other.
//
// Every run of cells begins with an absolute position (CUP), so nothing
// depends on the terminal's own wrapping or scrolling; every attribute
// change sends the full colours (SGR), the black background included, so
// the screen reads the same on a terminal with a light background.

#include <array>
#include <cstddef>

#include "console/screen.h"
#include "host/byte_buffer.h"
#include "host/terminal_size.h"

// What the terminal shows, as far as the program knows.
struct ShownScreen {
  std::array<Cell, kScreenRows * kMaxColumns> cells{};  // the grid's start state
  bool known = true;        // false: every cell is sent again
  bool cursorShown = true;  // the terminal's cursor is visible
  int cursorRow = 0;        // where the visible cursor was last placed
  int cursorColumn = 0;
  bool drawn = false;  // a cell was sent or the terminal erased
};

// The longest position, colours and character of one cell, times every cell,
// and room for the erase and the cursor.
constexpr std::size_t kMaxCellBytes = 8 + 12 + 3;
constexpr std::size_t kFrameCapacity = kScreenRows * kMaxColumns * kMaxCellBytes + 64;
using FrameBuffer = ByteBuffer<kFrameCapacity>;
using GiveBackBuffer = ByteBuffer<64>;

// ANSI colour order: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta,
// 6 cyan, 7 white. The palette's numbers 0 ... 7 in that order.
inline constexpr std::array<int, 8> kAnsiOfPalette = {0, 4, 2, 6, 1, 5, 3, 7};

// The bytes that bring the terminal from `shown` to `screen`, clipped to
// `size`; `shown` then describes the terminal again. With `erase` the whole
// terminal is erased first and every cell sent: the screen was cleared, or
// what the terminal showed was lost.
void renderFrame(ShownScreen& shown, const TextScreen& screen, TerminalSize size, bool erase,
                 FrameBuffer& out);

// The bytes that give the terminal back after the run: attributes reset,
// the cursor visible, and, once anything was drawn, at column 1 of the row
// below the lowest row that holds a character.
void renderGiveBack(const ShownScreen& shown, const TextScreen& screen, TerminalSize size,
                    GiveBackBuffer& out);
