#include "host/ansi_render.h"

#include <algorithm>

#include "seam/cp866.h"

namespace {

constexpr char kCsi[] = "\x1b[";
constexpr char kHideCursor[] = "\x1b[?25l";
constexpr char kShowCursor[] = "\x1b[?25h";
constexpr char kEraseDisplay[] = "\x1b[2J";
constexpr char kResetAttributes[] = "\x1b[0m";
constexpr std::size_t kCsiLength = 2;

int decimalLength(int value) {
  int length = 1;
  while (value >= 10) {
    value /= 10;
    ++length;
  }
  return length;
}

int utf8Length(std::uint8_t code) {
  char32_t cp = kCp866CodePoints[code];
  return cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
}

template <std::size_t N>
void appendPosition(ByteBuffer<N>& out, int row, int column) {
  out.append(kCsi);
  out.appendDecimal(row);
  out.append(';');
  out.appendDecimal(column);
  out.append('H');
}

// CUF: n cells to the right; without a number it is one.
void appendForward(FrameBuffer& out, int cells) {
  out.append(kCsi);
  if (cells > 1) out.appendDecimal(cells);
  out.append('C');
}

int forwardLength(int cells) {
  return static_cast<int>(kCsiLength) + (cells > 1 ? decimalLength(cells) : 0) + 1;
}

// The SGR parameters of one attribute. Foreground 30-37, or 90-97 for the
// bright half of the palette; background 40-47; blink 5.
int foregroundSgr(std::uint8_t attribute) {
  int foreground = attribute & 0x0F;
  return (foreground < 8 ? 30 : 90) + kAnsiOfPalette[foreground & 7];
}
int backgroundSgr(std::uint8_t attribute) { return 40 + kAnsiOfPalette[(attribute >> 4) & 7]; }
bool blinks(std::uint8_t attribute) { return (attribute & 0x80) != 0; }

// The parameters that take the terminal from `from` (-1: not known) to
// `to`, written to `out` when it is given; returns their length. From an
// unknown state the leading 0 drops whatever else was in force.
int colourChange(int from, std::uint8_t to, FrameBuffer* out) {
  int length = 0;
  bool first = true;
  auto parameter = [&](int value) {
    length += (first ? 0 : 1) + decimalLength(value);
    if (out) {
      if (!first) out->append(';');
      out->appendDecimal(value);
    }
    first = false;
  };
  if (out) out->append(kCsi);
  bool known = from >= 0;
  std::uint8_t was = known ? static_cast<std::uint8_t>(from) : 0;
  if (!known) parameter(0);
  if (!known || foregroundSgr(was) != foregroundSgr(to)) parameter(foregroundSgr(to));
  if (!known || backgroundSgr(was) != backgroundSgr(to)) parameter(backgroundSgr(to));
  if (blinks(to) && (!known || !blinks(was))) parameter(5);
  if (!blinks(to) && known && blinks(was)) parameter(25);
  if (out) out->append('m');
  return static_cast<int>(kCsiLength) + length + 1;
}

// The bytes to go from `colours` to `attribute`: none when they are the same.
int colourCost(int colours, std::uint8_t attribute) {
  return attribute == colours ? 0 : colourChange(colours, attribute, nullptr);
}

// The bytes to write `cell` with the terminal in `colours`.
int cellLength(int colours, const Cell& cell) {
  return colourCost(colours, cell.attribute) + utf8Length(cell.ch);
}

struct Clip {
  int rows;
  int columns;
};

Clip clipOf(const ScreenImage& screen, TerminalSize size) {
  return {std::min(kScreenRows, size.rows), std::min(screen.width(), size.columns)};
}

bool changed(const ShownScreen& shown, const ScreenImage& screen, int row, int column) {
  return screen.cells.at(row, column) != shown.cells.at(row, column);
}

// The attribute that most blank cells have: an erase in it leaves the
// fewest cells to send.
std::uint8_t eraseAttribute(const ScreenImage& screen) {
  std::array<int, 256> blanks{};
  for (int row = 1; row <= kScreenRows; ++row)
    for (int column = 1; column <= screen.width(); ++column)
      if (screen.cells.at(row, column).ch == ' ') ++blanks[screen.cells.at(row, column).attribute];
  int best = screen.attribute;
  for (int attribute = 0; attribute < 256; ++attribute)
    if (blanks[attribute] > blanks[best]) best = attribute;
  return static_cast<std::uint8_t>(best);
}

void appendColours(ShownScreen& shown, std::uint8_t attribute, FrameBuffer& out) {
  if (shown.colours == attribute) return;
  if (shown.sendColours) colourChange(shown.colours, attribute, &out);
  shown.colours = attribute;
}

void eraseTerminal(ShownScreen& shown, const ScreenImage& screen, FrameBuffer& out) {
  std::uint8_t attribute = eraseAttribute(screen);
  shown.colours = -1;
  appendColours(shown, attribute, out);
  out.append(kEraseDisplay);
  shown.cells.fill(Cell{' ', attribute});
  shown.atRow = shown.atColumn = 0;
  shown.drawn = true;
}

// Writes one cell where the terminal's cursor stands.
void writeCell(ShownScreen& shown, const Cell& cell, int row, int column, Clip clip,
               FrameBuffer& out) {
  appendColours(shown, cell.attribute, out);
  out.appendUtf8(kCp866CodePoints[cell.ch]);
  shown.cells.at(row, column) = cell;
  shown.drawn = true;
  // After the last column the next character would wrap: no longer known.
  bool last = column == clip.columns;
  shown.atRow = last ? 0 : row;
  shown.atColumn = last ? 0 : column + 1;
}

// Brings the terminal's cursor to (row, column) before a changed cell: from
// an earlier cell of the same row by writing the unchanged cells between
// again, or by a move to the right (never longer than an absolute position
// there), whichever is shorter; otherwise by an absolute position.
void reach(ShownScreen& shown, const ScreenImage& screen, int row, int column, Clip clip,
           FrameBuffer& out) {
  if (shown.atRow == row && shown.atColumn == column) return;
  if (shown.atRow != row || shown.atColumn > column) {
    appendPosition(out, row, column);
    shown.atRow = row;
    shown.atColumn = column;
    return;
  }
  const Cell& target = screen.cells.at(row, column);
  int throughColours = shown.colours;
  int through = 0;
  for (int c = shown.atColumn; c < column; ++c) {
    through += cellLength(throughColours, screen.cells.at(row, c));
    throughColours = screen.cells.at(row, c).attribute;
  }
  through += colourCost(throughColours, target.attribute);
  int skip = forwardLength(column - shown.atColumn) + colourCost(shown.colours, target.attribute);
  if (through < skip) {
    for (int c = shown.atColumn; c < column; ++c)
      writeCell(shown, screen.cells.at(row, c), row, c, clip, out);
    return;
  }
  appendForward(out, column - shown.atColumn);
  shown.atColumn = column;
}

void sendCells(ShownScreen& shown, const ScreenImage& screen, Clip clip, FrameBuffer& out) {
  for (int row = 1; row <= clip.rows; ++row)
    for (int column = 1; column <= clip.columns; ++column) {
      if (!changed(shown, screen, row, column)) continue;
      reach(shown, screen, row, column, clip, out);
      writeCell(shown, screen.cells.at(row, column), row, column, clip, out);
    }
}

// Whether the changed cells form one run that begins where the visible
// cursor stands: then writing them moves the cursor no further than the
// typing of a character would, and it need not be hidden.
bool onlyRunFromCursor(const ShownScreen& shown, const ScreenImage& screen, Clip clip) {
  if (shown.atRow == 0 || shown.atRow != shown.cursorRow || shown.atColumn != shown.cursorColumn)
    return false;
  bool inRun = false;
  bool ended = false;
  for (int row = 1; row <= clip.rows; ++row)
    for (int column = 1; column <= clip.columns; ++column) {
      bool differs = changed(shown, screen, row, column);
      if (differs && (ended || (!inRun && (row != shown.atRow || column != shown.atColumn))))
        return false;
      if (differs) inRun = true;
      if (!differs && inRun) ended = true;
    }
  return true;
}

bool anyCellToSend(const ShownScreen& shown, const ScreenImage& screen, Clip clip) {
  for (int row = 1; row <= clip.rows; ++row)
    for (int column = 1; column <= clip.columns; ++column)
      if (changed(shown, screen, row, column)) return true;
  return false;
}

void placeCursor(ShownScreen& shown, const ScreenImage& screen, TerminalSize size,
                 FrameBuffer& out) {
  if (!screen.cursorShown) {
    if (shown.cursorShown) out.append(kHideCursor);
    shown.cursorShown = false;
    return;
  }
  int row = std::min(screen.cursorRow, size.rows);
  int column = std::min(screen.cursorColumn, size.columns);
  if (shown.atRow == row && shown.atColumn < column) {
    appendForward(out, column - shown.atColumn);
  } else if (shown.atRow != row || shown.atColumn != column) {
    appendPosition(out, row, column);
  }
  shown.atRow = row;
  shown.atColumn = column;
  if (!shown.cursorShown) out.append(kShowCursor);
  shown.cursorShown = true;
  shown.cursorRow = row;
  shown.cursorColumn = column;
}

}  // namespace

void renderFrame(ShownScreen& shown, const ScreenImage& screen, TerminalSize size, bool erase,
                 FrameBuffer& out) {
  out.clear();
  Clip clip = clipOf(screen, size);
  if (erase) shown.colours = -1;
  bool painting = erase || anyCellToSend(shown, screen, clip);
  // The cursor would wander over the cells while they are drawn.
  if (painting && shown.cursorShown && (erase || !onlyRunFromCursor(shown, screen, clip))) {
    out.append(kHideCursor);
    shown.cursorShown = false;
  }
  if (erase) eraseTerminal(shown, screen, out);
  if (painting) sendCells(shown, screen, clip, out);
  placeCursor(shown, screen, size, out);
}

void renderRestore(const ShownScreen& shown, const ScreenImage& screen, TerminalSize size,
                   RestoreBuffer& out) {
  out.clear();
  if (shown.sendColours) out.append(kResetAttributes);
  if (shown.drawn) {
    int below = std::min(screen.cells.lowestWrittenRow(), size.rows) + 1;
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
