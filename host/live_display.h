#pragma once
// The screen shown live while the run goes on, on a terminal or a console
// window: the display the host shows every change on, the size of its
// window, the user's wish for no colour, and the screen as the display last
// showed it.

#include <cstdint>

#include "seam/screen_image.h"

// The size of the terminal or console window the grid is shown in.
struct TerminalSize {
  int rows;
  int columns;
  bool operator==(const TerminalSize&) const = default;
};

// A display that shows the screen while the run goes on: a terminal, a
// console window. The host shows every change on it, and tells it when what
// it showed was disturbed from outside.
class LiveDisplay {
 public:
  virtual ~LiveDisplay() = default;

  virtual void show(const ScreenImage& screen, bool cleared) = 0;
  // The redraw notification, the same for every platform: what the display
  // showed may be gone or no longer fit (its window was resized, the run
  // was stopped and continued), so it is drawn again where it must be.
  virtual void redraw() = 0;
  // Whether the window, at its size when last told, showed every cell that
  // holds a character.
  virtual bool showedWholeScreen() const = 0;
};

// The user's wish for no colour (NO_COLOR set and not empty, as programs
// agree): the screen is shown in the terminal's own colours, with its text,
// layout and cursor unchanged.
bool coloursWanted();

// Every cell of `image`, and the colours of a clear, in `colours`.
void paintInOneColour(ScreenImage& image, std::uint8_t colours);

// The screen as a live display last showed it, kept for a redraw and for
// the end of the run after the screen itself is gone. When the user wants
// no colour, every cell of it is in the display's own colours.
class LastShownImage {
 public:
  // `ownColours` 0 ... 255: every cell, and the colours of a clear, in that
  // attribute; -1: in the program's colours.
  explicit LastShownImage(int ownColours = -1) : ownColours_(ownColours) {}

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
