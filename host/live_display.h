#pragma once
// A display that shows the screen while the run goes on: a terminal, a
// console window. The host shows every change on it, and tells it when what
// it showed was disturbed from outside.

#include "seam/screen_image.h"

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
