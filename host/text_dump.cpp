/*
 * Reads the grid through its last written row and column, both to write it out as UTF-8 and to
 * measure it against a window.
 */
#include "host/text_dump.h"

#include "seam/cp866.h"

std::string_view formatTextDump(const CellGrid& cells, TextDumpBuffer& out, DumpRows rows) {
  out.clear();
  int lastRow = rows == DumpRows::All ? kScreenRows : cells.lowestWrittenRow();
  for (int row = 1; row <= lastRow; ++row) {
    // A row with nothing written has to give 0 here, so that it adds only its line feed.
    int last = cells.lastWrittenColumn(row);
    for (int column = 1; column <= last; ++column)
      out.appendUtf8(kCp866CodePoints[cells.at(row, column).ch]);
    out.append('\n');
  }
  return out.view();
}

bool fitsWindow(const CellGrid& cells, TerminalSize size) {
  if (cells.lowestWrittenRow() > size.rows) return false;
  for (int row = 1; row <= kScreenRows; ++row)
    if (cells.lastWrittenColumn(row) > size.columns) return false;
  return true;
}
