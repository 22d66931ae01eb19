#pragma once
// The screen on a terminal that takes no escape sequence (TERM=dumb), as on
// a teletype: characters, backspaces and line ends alone. What it shows as
// the run goes on is the entries: while the text cursor is shown, its row
// up to the cursor (the prompt, the cue and what is typed), each change
// written as backspaces back to what changed and the characters again. The
// whole screen follows as text at the end of the run, as a pipe gets it.

#include <cstdint>

#include "host/byte_buffer.h"
#include "host/terminal_host.h"

class TeletypeDisplay : public LiveDisplay {
 public:
  explicit TeletypeDisplay(int fd) : fd_(fd) {}

  void show(const ScreenImage& screen, bool cleared) override;
  // Nothing was drawn that a resize or a stop could disturb.
  void redraw() override {}
  // The screen itself was never shown.
  bool showedWholeScreen() const override { return false; }
  // The line in hand ended, for the text that follows.
  void giveBack();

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
