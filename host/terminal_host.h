#pragma once
// What the hosts of a terminal or a console share: the run's screen shown
// on the live display from the beginning of the run to its end, and the
// end of a run. The keys typed ahead of a break go with it, the terminal
// goes back as it was found, and the final screen follows on standard
// output as text where it was not seen there whole: all 25 rows when it was
// not shown on standard output (a file, a pipe), down to its last written
// row when the window was too small to show all of it, and nothing when
// the window showed it whole.

#include "seam/screen_image.h"
#include "seam/terminal.h"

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

class TerminalHost : public Terminal {
 public:
  void beginRun() final;
  // Before the run and after it nothing is drawn.
  void show(const ScreenImage& screen, bool cleared) final;
  using Terminal::finishRun;
  StreamWrite finishRun(const ScreenImage& screen, bool afterBreak, ScreenText text) final;

 protected:
  // Whether a run has begun and not yet given the terminal back; a host's
  // destructor gives it back then.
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
  virtual void giveBack() = 0;

 private:
  bool running_ = false;
};
