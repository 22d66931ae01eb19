#pragma once
// The screen as a live display last showed it, kept for a redraw and for
// the end of the run after the screen itself is gone. When the user wants
// no colour, every cell of it is in the display's own colours.

#include "host/terminal_size.h"
#include "seam/screen_image.h"

class KeptImage {
 public:
  // `ownColours` 0 ... 255: every cell, and the colours of a clear, in that
  // attribute; -1: in the program's colours.
  explicit KeptImage(int ownColours = -1) : ownColours_(ownColours) {}

  void take(const ScreenImage& screen);
  const ScreenImage& image() const { return image_; }
  bool shownAny() const { return shownAny_; }
  // Whether a window of `size` showed every cell of it that holds a
  // character; before the first show there was nothing to miss.
  bool fitsWindow(TerminalSize size) const;

 private:
  int ownColours_;
  ScreenImage image_;
  bool shownAny_ = false;
};
