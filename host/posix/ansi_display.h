#pragma once
// The screen shown live on a terminal: each screen operation becomes one
// write of the cells it changed, and the bytes that give the terminal back
// are kept ready for a signal handler after every frame.

#include "host/ansi_render.h"
#include "host/kept_image.h"
#include "host/terminal_host.h"

class AnsiDisplay : public LiveDisplay {
 public:
  // Draws on `fd`, a terminal whose size it asks at once and after SIGWINCH;
  // without `colours` every cell keeps the terminal's own colours.
  AnsiDisplay(int fd, bool colours);

  void show(const ScreenImage& screen, bool cleared) override;
  // A resize, or a continue after a stop, since the last look: everything
  // is drawn again.
  void redraw() override;
  bool showedWholeScreen() const override;
  // Attributes reset, cursor visible and below the output.
  void giveBack();

 private:
  // Whether a resize or a stop came since the last look; takes note of it.
  bool terminalDisturbed();
  void draw(const ScreenImage& screen, bool erase);
  void publishGiveBackFor(const ScreenImage& screen);

  int fd_;
  TerminalSize size_;
  // Without colours, in the terminal's own: the attributes of the start.
  KeptImage kept_;
  ShownScreen shown_;
  FrameBuffer frame_;
};
