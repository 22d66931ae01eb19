#include "host/posix/teletype_display.h"

#include <algorithm>

#include "host/posix/terminal.h"
#include "seam/cp866.h"

void TeletypeDisplay::show(const ScreenImage& screen, bool) {
  if (!screen.cursorShown) return;
  out_.clear();
  // A new row (the next entry, a wrap onto the next row): the row in hand
  // finished first, to its last character.
  if (row_ != 0 && screen.cursorRow != row_) {
    bringLineTo(screen, row_, screen.cells.lastWrittenColumn(row_));
    endLine();
  }
  row_ = screen.cursorRow;
  bringLineTo(screen, row_, std::min(screen.cursorColumn - 1, screen.width()));
  writeAll(fd_, out_.view());
}

void TeletypeDisplay::giveBack() {
  out_.clear();
  if (length_ > 0) endLine();
  writeAll(fd_, out_.view());
}

void TeletypeDisplay::bringLineTo(const ScreenImage& screen, int row, int length) {
  int same = 0;
  while (same < length && same < length_ && printed_[same] == screen.cells.at(row, same + 1).ch)
    ++same;
  for (int i = same; i < length_; ++i) out_.append('\b');
  for (int i = same; i < length; ++i) {
    printed_[i] = screen.cells.at(row, i + 1).ch;
    out_.appendUtf8(kCp866CodePoints[printed_[i]]);
  }
  for (int i = length; i < length_; ++i) out_.append(' ');
  for (int i = length; i < length_; ++i) out_.append('\b');
  length_ = length;
}

// A line feed, as the final screen's text has: the terminal's own output
// settings make it a line end.
void TeletypeDisplay::endLine() {
  out_.append('\n');
  length_ = 0;
}
