/*
 * Reads the wish for no colour and keeps a copy of the last screen shown, repainted on the way in
 * when the display has its own colours.
 */
#include "host/live_display.h"

#include <cstdlib>

#include "host/terminal_host.h"

bool coloursWanted() {
  const char* noColour = std::getenv("NO_COLOR");
  return noColour == nullptr || *noColour == '\0';
}

void paintInOneColour(ScreenImage& image, std::uint8_t colours) {
  image.attribute = colours;
  for (int row = 1; row <= kScreenRows; ++row)
    for (int column = 1; column <= image.width(); ++column)
      image.cells.at(row, column).attribute = colours;
}

void LastShownImage::take(const ScreenImage& screen) {
  image_ = screen;
  shownAny_ = true;
  // Only the copy is painted, so the caller's screen keeps its colours; 0 is a valid attribute,
  // hence >= 0.
  if (ownColours_ >= 0) paintInOneColour(image_, static_cast<std::uint8_t>(ownColours_));
}

bool LastShownImage::fitsWindow(TerminalSize size) const {
  return !shownAny_ || ::fitsWindow(image_.cells, size);
}
