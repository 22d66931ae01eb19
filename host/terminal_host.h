#pragma once
// What the hosts of a terminal or a console share: the run's screen shown
// on the live display from the beginning of the run to its end, the end of
// a run with the final screen as text, and a standard output found closed.

#include <string_view>

#include "host/byte_buffer.h"
#include "host/live_display.h"
#include "seam/cell_grid.h"
#include "seam/screen_image.h"
#include "seam/terminal.h"

// The screen as plain text, for a run whose output is not a terminal: the
// final grid, 25 lines, each the row's characters in UTF-8 without the
// blanks at its end, each ended by a line feed. Scripts and tests read the
// program's results from it, so its form never changes. Three bytes of UTF-8 are the most a code
// page 866 character needs.
constexpr std::size_t kTextDumpCapacity = kScreenRows * (kMaxColumns * 3 + 1);

using TextDumpBuffer = ByteBuffer<kTextDumpCapacity>;

// All 25 rows, or the rows down to the lowest that shows a character.
enum class DumpRows { All, UpToLastWritten };

std::string_view formatTextDump(const CellGrid& cells, TextDumpBuffer& out,
                                DumpRows rows = DumpRows::All);

// Whether a window of `size` shows every cell of `cells` that holds a
// character. When it does not, the end of the run prints the screen as
// text below the shell's cursor, so that no result is lost.
bool fitsWindow(const CellGrid& cells, TerminalSize size);

// A standard output found closed at the start: each host opens it on the
// null device before anything else can take its number, and what is meant
// for it is lost, and said so, in the C library's words for a closed
// stream, the same on every platform. A write of `text` to that output:
// only no text at all is written.
StreamWrite writeToClosedOutput(std::string_view text);

// The run's screen shown on the live display from the beginning of the
// run to its end, and the end of a run. The keys typed ahead of a break go
// with it, the terminal is restored as it was found, and the final screen
// follows on standard output as text where it was not seen there whole:
// all 25 rows when it was not shown on standard output (a file, a pipe),
// down to its last written row when the window was too small to show all
// of it, and nothing when the window showed it whole.
class TerminalHost : public Terminal {
 public:
  void beginRun() final;
  // Before the run and after it nothing is drawn.
  void show(const ScreenImage& screen, bool cleared) final;
  using Terminal::finishRun;
  StreamWrite finishRun(const ScreenImage& screen, bool afterBreak, ScreenText text) final;

 protected:
  // Whether a run has begun and not yet restored the terminal; a host's
  // destructor restores it then.
  bool running() const { return running_; }

  // The terminal (or console) taken for the run: its modes set, the break
  // request cleared, the display and the keys made.
  virtual void takeTerminal() = 0;
  // The display that shows the run live; null when there is none.
  virtual LiveDisplay* liveDisplay() = 0;
  // Whether that display is standard output itself, not a terminal of its
  // own beside it.
  virtual bool showsOnStandardOutput() const = 0;
  virtual void dropTypedAhead() = 0;
  // The terminal (or console) as the run found it: its modes, its colours,
  // the cursor visible below the output. Nothing draws after it.
  virtual void restore() = 0;

 private:
  bool running_ = false;
};
