#include "host/text_dump.h"

#include "console/cp866.h"

namespace {

// Codes shown as a blank (the blank itself and code 0) end no line.
bool showsBlank(std::uint8_t code) { return kCp866CodePoints[code] == U' '; }

int lastShownColumn(const TextScreen& screen, int row) {
  int column = screen.width();
  while (column >= 1 && showsBlank(screen.cell(row, column).ch)) --column;
  return column;
}

// The lowest row that shows a character; 0 when none does.
int lastShownRow(const TextScreen& screen) {
  int row = kScreenRows;
  while (row >= 1 && lastShownColumn(screen, row) == 0) --row;
  return row;
}

}  // namespace

std::string_view formatTextDump(const TextScreen& screen, TextDumpBuffer& out, DumpRows rows) {
  out.clear();
  int lastRow = rows == DumpRows::All ? kScreenRows : lastShownRow(screen);
  for (int row = 1; row <= lastRow; ++row) {
    int last = lastShownColumn(screen, row);
    for (int column = 1; column <= last; ++column)
      out.appendUtf8(kCp866CodePoints[screen.cell(row, column).ch]);
    out.append('\n');
  }
  return out.view();
}

bool fitsWindow(const TextScreen& screen, TerminalSize size) {
  if (lastShownRow(screen) > size.rows) return false;
  for (int row = 1; row <= kScreenRows; ++row)
    if (lastShownColumn(screen, row) > size.columns) return false;
  return true;
}
