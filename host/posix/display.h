#pragma once
// The screen on a terminal: drawn live with escape sequences, or, on a
// terminal that takes none (TERM=dumb), the entries alone as on a
// teletype.

#include <cstdint>

#include "host/ansi_render.h"
#include "host/byte_buffer.h"
#include "host/live_display.h"
#include "host/terminal_host.h"

// The screen shown live on a terminal: each screen operation becomes one
// write of the cells it changed, and the bytes that restore the terminal
// are kept ready for a signal handler after every frame.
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
  void restore();

 private:
  // Whether a resize or a stop came since the last look; takes note of it.
  bool terminalDisturbed();
  void draw(const ScreenImage& screen, bool erase);
  void publishRestoreFor(const ScreenImage& screen);

  int fd_;
  TerminalSize size_;
  // Without colours, in the terminal's own: the attributes of the start.
  LastShownImage lastShown_;
  ShownScreen shown_;
  FrameBuffer frame_;
};

// The screen on a terminal that takes no escape sequence (TERM=dumb), as on
// a teletype: characters, backspaces and line ends alone. What it shows as
// the run goes on is the entries: while the text cursor is shown, its row
// up to the cursor (the prompt, the cue and what is typed), each change
// written as backspaces back to what changed and the characters again. The
// whole screen follows as text at the end of the run, as a pipe gets it.
class TeletypeDisplay : public LiveDisplay {
 public:
  explicit TeletypeDisplay(int fd) : fd_(fd) {}

  void show(const ScreenImage& screen, bool cleared) override;
  // Nothing was drawn that a resize or a stop could disturb.
  void redraw() override {}
  // The screen itself was never shown.
  bool showedWholeScreen() const override { return false; }
  // The line in hand ended, for the text that follows.
  void restore();

 private:
  // Backspaces over the printed cells from the first that differs, the
  // cells of `row` up to `length` from there, blanks over what is left.
  void bringLineTo(const ScreenImage& screen, int row, int length);
  void endLine();

  int fd_;
  int row_ = 0;  // the row printed on the line in hand; 0: none yet
  std::uint8_t printed_[kMaxColumns] = {};
  int length_ = 0;
  // A row finished, a line end, a row up to the cursor: each cell at most a
  // backspace, three bytes of UTF-8 and a blank with its backspace.
  ByteBuffer<2 * kMaxColumns * 6 + 1> out_;
};
