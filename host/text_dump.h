#pragma once
// The screen as plain text, for a run whose output is not a terminal: the
// final grid, 25 lines, each the row's characters in UTF-8 without the
// blanks at its end, each ended by a line feed. Scripts and tests read the
// program's results from it, so its form never changes.

#include <string_view>

#include "host/byte_buffer.h"
#include "host/terminal_size.h"
#include "seam/cell_grid.h"

// Three bytes of UTF-8 are the most a code page 866 character needs.
constexpr std::size_t kTextDumpCapacity = kScreenRows * (kMaxColumns * 3 + 1);

using TextDumpBuffer = ByteBuffer<kTextDumpCapacity>;

// All 25 rows, or the rows down to the lowest that shows a character.
enum class DumpRows { All, UpToLastWritten };

std::string_view formatTextDump(const CellGrid& cells, TextDumpBuffer& out,
                                DumpRows rows = DumpRows::All);

// Whether a window of `size` shows every cell of `cells` that holds a
// character. When it does not, the end of the run prints the screen as
// text below the shell's cursor, so that no result is lost.
bool fitsWindow(const CellGrid& cells, TerminalSize size);
