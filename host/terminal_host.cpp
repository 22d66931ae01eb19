/*
 * Lets drawing through only during a run and, at its end, decides how much of the final screen
 * must still be written as text. beginRun() opens that span and show() passes frames on within it.
 * finishRun() closes it before restore(), so nothing draws on a terminal already given back, and
 * the text follows last.
 */
#include "host/terminal_host.h"

#include <cerrno>
#include <cstring>

#include "seam/cp866.h"

void TerminalHost::beginRun() {
  takeTerminal();
  running_ = true;
}

void TerminalHost::show(const ScreenImage& screen, bool cleared) {
  LiveDisplay* display = liveDisplay();
  if (running_ && display) display->show(screen, cleared);
}

StreamWrite TerminalHost::finishRun(const ScreenImage& screen, bool afterBreak, ScreenText text) {
  // On a pipe the keys typed ahead are simply never read.
  if (afterBreak) dropTypedAhead();
  running_ = false;
  restore();
  if (text == ScreenText::Replaced) return {};
  // Asked after restore(), so a host has to keep its display until here: a null one would bring
  // all 25 rows.
  const LiveDisplay* display = liveDisplay();
  TextDumpBuffer dump;
  if (display == nullptr || !showsOnStandardOutput())
    return writeOutput(formatTextDump(screen.cells, dump));
  if (display->showedWholeScreen()) return {};
  return writeOutput(formatTextDump(screen.cells, dump, DumpRows::UpToLastWritten));
}

std::string_view formatTextDump(const CellGrid& cells, TextDumpBuffer& out, DumpRows rows) {
  out.clear();
  // With one character on row 3, All gives 25 line ends and UpToLastWritten gives three.
  int lastRow = rows == DumpRows::All ? kScreenRows : cells.lowestWrittenRow();
  for (int row = 1; row <= lastRow; ++row) {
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

StreamWrite writeToClosedOutput(std::string_view text) {
  if (text.empty()) return {};
  return {false, std::strerror(EBADF)};
}
