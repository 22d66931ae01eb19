/*
 * Copies a shown screen and recolours only the copy.
 */
#include "host/kept_image.h"

#include <cstdint>

#include "host/no_colour.h"
#include "host/text_dump.h"

void KeptImage::take(const ScreenImage& screen) {
  image_ = screen;
  shownAny_ = true;
  if (ownColours_ >= 0) paintInOneColour(image_, static_cast<std::uint8_t>(ownColours_));
}

bool KeptImage::fitsWindow(TerminalSize size) const {
  // The leading :: reaches the free function, which the member's name hides.
  return !shownAny_ || ::fitsWindow(image_.cells, size);
}
