#pragma once
// The grid shown live on a terminal: each screen operation becomes one
// write of the cells it changed, and the bytes that give the terminal back
// are kept ready for a signal handler after every frame.

#include "console/screen.h"
#include "host/ansi_render.h"
#include "host/posix/keyboard.h"
#include "host/posix/terminal.h"

class AnsiDisplay : public Display, public WakeListener {
 public:
  // Draws on `fd`, a terminal whose size it asks at once and after SIGWINCH.
  explicit AnsiDisplay(int fd);

  void update(const TextScreen& screen, bool cleared) override;
  // While the key wait sleeps: a resize, or a continue after a stop, draws
  // everything again.
  void woken() override;
  // Attributes reset, cursor visible and below the output.
  void giveBack();
  // Whether the terminal, at its size when last told, showed every cell
  // of the grid that holds a character.
  bool showedWholeScreen() const;

 private:
  // Whether a resize or a stop came since the last look; takes note of it.
  bool terminalDisturbed();
  void draw(const TextScreen& screen, bool erase);
  void publishGiveBackFor(const TextScreen& screen);

  int fd_;
  TerminalSize size_;
  const TextScreen* screen_ = nullptr;  // the grid of the last update
  ShownScreen shown_;
  FrameBuffer frame_;
};
