#pragma once
// The terminal as the program reaches it: the display, the keyboard with
// its break request, the standard streams, and the results shown beside the
// screen. Each platform's host gives one (host/posix, host/windows,
// host/web); the tests have a double. The program calls it from one
// thread; a host may record the break request at any moment, from a signal
// handler or a thread of its own, and the program asks for it.

#include <string_view>

#include "seam/keys.h"
#include "seam/screen_image.h"

// How a write of plain text to standard output or standard error went.
struct StreamWrite {
  bool written = true;
  // When not written: the system's words for the failure.
  const char* failure = "";
};

// Whether the run's final screen follows as text on standard output, or
// the program writes other text there in its place (the results alone).
enum class ScreenText { Follows, Replaced };

class Terminal {
 public:
  virtual ~Terminal() = default;

  // A run begins: from now until finishRun() the keyboard and the display
  // are the run's, and the break request is clear.
  virtual void beginRun() = 0;

  // The screen changed: show `screen`. Called at the end of every screen
  // operation that changed the cells, the cursor or its visibility;
  // `cleared` tells that the operation blanked the whole screen.
  virtual void show(const ScreenImage& screen, bool cleared) = 0;

  // Blocks, using no processor time, until a key, the break request or the
  // end of input. Keys typed ahead wait for later calls; a pending break
  // request wins over them.
  virtual KeyEvent nextKey() = 0;
  // Whether the break request (the interrupt key) is pending.
  virtual bool breakRequested() = 0;

  // The run has ended with `screen` as its last picture: the keyboard and
  // the display go back as they were found (with the keys typed ahead
  // dropped `afterBreak`), then the final screen follows as text on
  // standard output wherever the user did not see all of it live. Tells how
  // that text fared (written, when there was none to write). With
  // ScreenText::Replaced the keyboard and display go back alike, but no
  // text of the screen follows.
  virtual StreamWrite finishRun(const ScreenImage& screen, bool afterBreak, ScreenText text) = 0;
  StreamWrite finishRun(const ScreenImage& screen, bool afterBreak) {
    return finishRun(screen, afterBreak, ScreenText::Follows);
  }

  // Plain text (UTF-8) to standard output and standard error: the answers
  // to the command line, the words after an error stop.
  virtual StreamWrite writeOutput(std::string_view text) = 0;
  virtual StreamWrite writeError(std::string_view text) = 0;

  // A host that shows the run's results beside its screen (as tables a
  // narrow screen can read; HostFacts::showsResults) takes them at the end
  // of each run that drew a table's rows, as `--format json` writes them:
  // its values as the run formed them, whatever the screen wrote over them
  // later. Others are given none.
  virtual void showResults(std::string_view json) { static_cast<void>(json); }
};
