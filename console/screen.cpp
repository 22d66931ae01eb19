/*
 * Keeps the whole screen in image_ and hands it to the terminal through changed() at the end of an
 * operation. writeText and putText feed their characters to put(), which stores a cell or obeys a
 * control code and wraps through newLine(); that in turn scrolls when the window is full. These
 * private steps do not call changed() themselves, so a long text is shown once. setColour only
 * sets the attribute for later cells and shows nothing.
 */
#include "console/screen.h"

#include "runtime/program_end.h"

namespace {
constexpr std::uint8_t kLineEnd = 13;
constexpr std::uint8_t kCursorLeft = 29;
constexpr std::uint8_t kBlank = ' ';
}  // namespace

TextScreen::TextScreen(Terminal& terminal, int width) : terminal_(terminal), image_(width) {
  changed();
}

void TextScreen::changed(bool cleared) { terminal_.show(image_, cleared); }

// The foreground is stored before the background is checked, so a bad background stops with the
// new foreground in force: from 07h, (12, -1) leaves 0Ch.
void TextScreen::setColour(int foreground, int background, Location where) {
  std::uint8_t& attribute = image_.attribute;
  if (foreground < 0 || foreground > 31) raiseError(kErrorBadArgument, where);
  // Foreground 16 ... 31 is the same colour, blinking.
  attribute = static_cast<std::uint8_t>((attribute & 0x70) | (foreground & 0x0F) |
                                        (foreground >= kBlinking ? 0x80 : 0));
  if (background < 0 || background > 15) raiseError(kErrorBadArgument, where);
  // Only eight backgrounds exist: 8 ... 15 show as 0 ... 7.
  attribute = static_cast<std::uint8_t>((attribute & 0x8F) | ((background % 8) << 4));
}

void TextScreen::moveCursor(int row, int column, Location where) {
  if (row < 1 || row > kScreenRows) raiseError(kErrorBadArgument, where);
  if (column < 1 || column > width()) raiseError(kErrorBadArgument, where);
  image_.cursorRow = row;
  image_.cursorColumn = column;
  changed();
}

void TextScreen::clearScreen() {
  image_.cells.fill(Cell{kBlank, image_.attribute});
  image_.cursorRow = 1;
  image_.cursorColumn = 1;
  changed(true);
}

// On 80 columns, 66 used plus 14 characters stay on the row; 67 plus 14 start a new one. A text
// longer than a row also starts a new one, then wraps in put().
void TextScreen::writeText(std::string_view text) {
  if (terminal_.breakRequested()) endOnBreak();
  // A text that ends exactly in the last column stays on the current row.
  if (static_cast<long>(cursorColumn() - 1) + static_cast<long>(text.size()) > width()) newLine();
  for (char c : text) put(static_cast<std::uint8_t>(c));
  changed();
}

void TextScreen::putText(std::string_view text) {
  if (text.empty()) return;
  for (char c : text) put(static_cast<std::uint8_t>(c));
  changed();
}

void TextScreen::endLine() {
  newLine();
  changed();
}

void TextScreen::showCursor() {
  image_.cursorShown = true;
  changed();
}

void TextScreen::hideCursor() {
  image_.cursorShown = false;
  changed();
}

void TextScreen::restoreCursor() {
  image_.cursorShown = true;
  changed();
}

void TextScreen::put(std::uint8_t c) {
  if (c == kLineEnd) return newLine();
  if (c == kCursorLeft) return cursorLeft();
  image_.cells.at(image_.cursorRow, image_.cursorColumn) = Cell{c, image_.attribute};
  if (++image_.cursorColumn == width() + 1) newLine();
}

void TextScreen::newLine() {
  image_.cursorColumn = 1;
  if (image_.cursorRow <= kWindowRows - 1) {
    ++image_.cursorRow;
    return;
  }
  // A cursor below the window also lands on its last row, and the rows below it do not scroll.
  image_.cursorRow = kWindowRows;
  scrollWindow();
}

void TextScreen::cursorLeft() {
  if (image_.cursorColumn > 1) {
    --image_.cursorColumn;
    return;
  }
  if (image_.cursorRow == 1) return;
  --image_.cursorRow;
  image_.cursorColumn = width();
}

void TextScreen::scrollWindow() {
  CellGrid& cells = image_.cells;
  // Goes top down, so that each row is read before it is overwritten.
  for (int r = 1; r < kWindowRows; ++r)
    for (int c = 1; c <= width(); ++c) cells.at(r, c) = cells.at(r + 1, c);
  for (int c = 1; c <= width(); ++c) cells.at(kWindowRows, c) = Cell{kBlank, image_.attribute};
}
