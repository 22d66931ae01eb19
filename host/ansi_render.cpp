#include "host/ansi_render.h"

#include <algorithm>

#include "console/cp866.h"

namespace {

constexpr char kCsi[] = "\x1b[";
constexpr char kHideCursor[] = "\x1b[?25l";
constexpr char kShowCursor[] = "\x1b[?25h";
constexpr char kEraseDisplay[] = "\x1b[2J";
constexpr char kResetAttributes[] = "\x1b[0m";

int cellIndex(int row, int column) { return (row - 1) * kMaxColumns + (column - 1); }

template <std::size_t N>
void appendPosition(ByteBuffer<N>& out, int row, int column) {
  out.append(kCsi);
  out.appendDecimal(row);
  out.append(';');
  out.appendDecimal(column);
  out.append('H');
}

// Foreground 30-37, or 90-97 for the bright half of the palette; background
// 40-47; blink 5. The leading 0 drops whatever else was in force.
void appendColours(FrameBuffer& out, std::uint8_t attribute) {
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  out.append(kCsi);
  out.append("0;");
  out.appendDecimal((foreground < 8 ? 30 : 90) + kAnsiOfPalette[foreground & 7]);
  out.append(';');
  out.appendDecimal(40 + kAnsiOfPalette[background]);
  if (attribute & 0x80) out.append(";5");
  out.append('m');
}

struct Clip {
  int rows;
  int columns;
};

Clip clipOf(const TextScreen& screen, TerminalSize size) {
  return {std::min(kScreenRows, size.rows), std::min(screen.width(), size.columns)};
}

bool anyCellToSend(const ShownScreen& shown, const TextScreen& screen, Clip clip) {
  if (!shown.known) return true;
  for (int row = 1; row <= clip.rows; ++row)
    for (int column = 1; column <= clip.columns; ++column)
      if (screen.cell(row, column) != shown.cells[cellIndex(row, column)]) return true;
  return false;
}

void sendCells(ShownScreen& shown, const TextScreen& screen, Clip clip, FrameBuffer& out) {
  int colours = -1;  // what the terminal has in force is not trusted between frames
  for (int row = 1; row <= clip.rows; ++row) {
    bool inRun = false;
    for (int column = 1; column <= clip.columns; ++column) {
      const Cell& cell = screen.cell(row, column);
      Cell& seen = shown.cells[cellIndex(row, column)];
      if (shown.known && cell == seen) {
        inRun = false;
        continue;
      }
      if (!inRun) appendPosition(out, row, column);
      inRun = true;
      if (cell.attribute != colours) appendColours(out, cell.attribute);
      colours = cell.attribute;
      out.appendUtf8(kCp866CodePoints[cell.ch]);
      seen = cell;
    }
  }
  shown.known = true;
  shown.drawn = true;
}

void placeCursor(ShownScreen& shown, const TextScreen& screen, TerminalSize size, bool painted,
                 FrameBuffer& out) {
  if (!screen.cursorShown()) {
    if (shown.cursorShown) out.append(kHideCursor);
    shown.cursorShown = false;
    return;
  }
  int row = std::min(screen.cursorRow(), size.rows);
  int column = std::min(screen.cursorColumn(), size.columns);
  if (painted || !shown.cursorShown || row != shown.cursorRow || column != shown.cursorColumn)
    appendPosition(out, row, column);
  if (!shown.cursorShown) out.append(kShowCursor);
  shown.cursorShown = true;
  shown.cursorRow = row;
  shown.cursorColumn = column;
}

}  // namespace

void renderFrame(ShownScreen& shown, const TextScreen& screen, TerminalSize size, bool erase,
                 FrameBuffer& out) {
  out.clear();
  Clip clip = clipOf(screen, size);
  if (erase) shown.known = false;
  bool painting = anyCellToSend(shown, screen, clip);
  // The cursor would wander over the cells while they are drawn.
  if (painting && shown.cursorShown) {
    out.append(kHideCursor);
    shown.cursorShown = false;
  }
  if (erase) {
    // In the current colours, so a terminal that erases in them shows the
    // grid's background beside and below it too.
    appendColours(out, screen.attribute());
    out.append(kEraseDisplay);
  }
  if (painting) sendCells(shown, screen, clip, out);
  placeCursor(shown, screen, size, painting, out);
}

void renderGiveBack(const ShownScreen& shown, const TextScreen& screen, TerminalSize size,
                    GiveBackBuffer& out) {
  out.clear();
  out.append(kResetAttributes);
  if (shown.drawn) {
    int below = std::min(screen.lowestUsedRow(), size.rows) + 1;
    if (below <= size.rows) {
      appendPosition(out, below, 1);
    } else {
      // Below the terminal's last row: a line end there scrolls one row up.
      appendPosition(out, size.rows, 1);
      out.append("\r\n");
    }
  }
  out.append(kShowCursor);
}
