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

}  // namespace

std::string_view formatTextDump(const TextScreen& screen, TextDumpBuffer& out) {
  out.clear();
  for (int row = 1; row <= kScreenRows; ++row) {
    int last = lastShownColumn(screen, row);
    for (int column = 1; column <= last; ++column)
      out.appendUtf8(kCp866CodePoints[screen.cell(row, column).ch]);
    out.append('\n');
  }
  return out.view();
}
