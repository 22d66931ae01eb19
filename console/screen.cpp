#include "console/screen.h"

#include "console/colours.h"

#include "runtime/errors.h"
#include "runtime/program_end.h"

namespace {
constexpr std::uint8_t kLineEnd = 13;
constexpr std::uint8_t kCursorLeft = 29;
constexpr std::uint8_t kBlank = ' ';
}  // namespace

TextScreen& screen() {
  static TextScreen theScreen;
  return theScreen;
}

TextScreen::TextScreen(int width) : width_(width) {}

void TextScreen::reset() {
  cells_.fill(Cell{});
  row_ = 1;
  column_ = 1;
  attribute_ = kStartAttribute;
  cursorShown_ = false;
  changed();
}

void TextScreen::changed(bool cleared) {
  if (display_) display_->update(*this, cleared);
}

void TextScreen::setColour(int foreground, int background, Location where) {
  if (foreground < 0 || foreground > 31) raiseError(kErrorBadArgument, where);
  // Foreground 16 ... 31 is the same colour, blinking.
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x70) | (foreground & 0x0F) |
                                         (foreground >= kBlinking ? 0x80 : 0));
  if (background < 0 || background > 15) raiseError(kErrorBadArgument, where);
  // Only eight backgrounds exist: 8 ... 15 show as 0 ... 7.
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x8F) | ((background % 8) << 4));
}

void TextScreen::moveCursor(int row, int column, Location where) {
  if (row < 1 || row > kScreenRows) raiseError(kErrorBadArgument, where);
  if (column < 1 || column > width_) raiseError(kErrorBadArgument, where);
  row_ = row;
  column_ = column;
  changed();
}

void TextScreen::clearScreen() {
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= width_; ++c) cells_[index(r, c)] = Cell{kBlank, attribute_};
  row_ = 1;
  column_ = 1;
  changed(true);
}

void TextScreen::writeText(std::string_view text) {
  if (breakRequest) endOnBreak();
  // A text that ends exactly in the last column stays on the current row.
  if (static_cast<long>(column_ - 1) + static_cast<long>(text.size()) > width_) newLine();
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
  cursorShown_ = true;
  changed();
}

void TextScreen::hideCursor() {
  cursorShown_ = false;
  changed();
}

void TextScreen::restoreCursor() {
  cursorShown_ = true;
  changed();
}

int TextScreen::lowestUsedRow() const {
  for (int r = kScreenRows; r >= 1; --r)
    for (int c = 1; c <= width_; ++c)
      if (cells_[index(r, c)].ch != kBlank) return r;
  return 0;
}

void TextScreen::put(std::uint8_t c) {
  if (c == kLineEnd) return newLine();
  if (c == kCursorLeft) return cursorLeft();
  cells_[index(row_, column_)] = Cell{c, attribute_};
  if (++column_ == width_ + 1) newLine();
}

void TextScreen::newLine() {
  column_ = 1;
  if (row_ <= kWindowRows - 1) {
    ++row_;
    return;
  }
  row_ = kWindowRows;
  scrollWindow();
}

void TextScreen::cursorLeft() {
  if (column_ > 1) {
    --column_;
    return;
  }
  if (row_ == 1) return;
  --row_;
  column_ = width_;
}

void TextScreen::scrollWindow() {
  for (int r = 1; r < kWindowRows; ++r)
    for (int c = 1; c <= width_; ++c) cells_[index(r, c)] = cells_[index(r + 1, c)];
  for (int c = 1; c <= width_; ++c) cells_[index(kWindowRows, c)] = Cell{kBlank, attribute_};
}
