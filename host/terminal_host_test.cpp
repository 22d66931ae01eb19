#include "host/terminal_host.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A display that counts what it is shown and tells a fixed answer about
// its window.
struct CountingDisplay : LiveDisplay {
  void show(const ScreenImage&, bool cleared) override {
    ++shows;
    clears += cleared;
  }
  void redraw() override {}
  bool showedWholeScreen() const override { return whole; }

  int shows = 0;
  int clears = 0;
  bool whole = true;
};

// A terminal host whose terminal is a record of the calls made on it.
class RecordingHost final : public TerminalHost {
 public:
  RecordingHost(bool hasDisplay, bool onStandardOutput)
      : hasDisplay_(hasDisplay), onStandardOutput_(onStandardOutput) {}

  KeyEvent nextKey() override { return {KeyEvent::Kind::EndOfInput}; }
  bool breakRequested() override { return false; }
  StreamWrite writeOutput(std::string_view text) override {
    output += text;
    return {};
  }
  StreamWrite writeError(std::string_view) override { return {}; }

  CountingDisplay display;
  std::string calls;
  std::string output;

 protected:
  void takeTerminal() override { calls += "take "; }
  LiveDisplay* liveDisplay() override { return hasDisplay_ ? &display : nullptr; }
  bool showsOnStandardOutput() const override { return onStandardOutput_; }
  void dropTypedAhead() override { calls += "drop "; }
  void giveBack() override { calls += "back "; }

 private:
  bool hasDisplay_;
  bool onStandardOutput_;
};

// "x" at row 3, column 5.
ScreenImage screenWithOneCharacter() {
  ScreenImage screen;
  screen.cells.at(3, 5).ch = 'x';
  return screen;
}

TEST(TerminalHostTest, TheDisplayShowsOnlyWhileTheRunGoesOn) {
  RecordingHost host(true, true);
  ScreenImage screen;
  host.show(screen, true);
  EXPECT_EQ(host.display.shows, 0) << "before the run";
  host.beginRun();
  EXPECT_EQ(host.calls, "take ");
  host.show(screen, true);
  host.show(screen, false);
  EXPECT_EQ(host.display.shows, 2);
  EXPECT_EQ(host.display.clears, 1);
  host.finishRun(screen, false);
  host.show(screen, false);
  EXPECT_EQ(host.display.shows, 2) << "after the run";
  host.beginRun();
  host.show(screen, false);
  EXPECT_EQ(host.display.shows, 3) << "in the next run";
}

TEST(TerminalHostTest, WithoutADisplayNothingIsShown) {
  RecordingHost host(false, false);
  host.beginRun();
  host.show(ScreenImage{}, true);
  EXPECT_EQ(host.display.shows, 0);
}

TEST(TerminalHostTest, TheKeysTypedAheadGoOnlyWithABreakAndBeforeTheTerminal) {
  for (bool afterBreak : {false, true}) {
    RecordingHost host(true, true);
    host.beginRun();
    host.finishRun(ScreenImage{}, afterBreak);
    EXPECT_EQ(host.calls, afterBreak ? "take drop back " : "take back ") << afterBreak;
  }
}

TEST(TerminalHostTest, TheFinalScreenFollowsAsTextWhereItWasNotSeenWhole) {
  const std::string all = "\n\n    x\n" + std::string(22, '\n');
  const std::string upToIt = "\n\n    x\n";
  struct Case {
    const char* name;
    bool hasDisplay;
    bool onStandardOutput;
    bool whole;
    std::string text;
  } cases[] = {
      {"no display: a file or a pipe", false, false, true, all},
      {"a terminal of its own beside standard output", true, false, true, all},
      {"a window on standard output that showed it all", true, true, true, ""},
      {"a window on standard output too small for it", true, true, false, upToIt},
  };
  for (const Case& c : cases) {
    RecordingHost host(c.hasDisplay, c.onStandardOutput);
    host.display.whole = c.whole;
    host.beginRun();
    EXPECT_TRUE(host.finishRun(screenWithOneCharacter(), false).written) << c.name;
    EXPECT_EQ(host.output, c.text) << c.name;
    // With the results in its place no text of the screen follows, and the
    // terminal goes back all the same.
    RecordingHost replaced(c.hasDisplay, c.onStandardOutput);
    replaced.display.whole = c.whole;
    replaced.beginRun();
    EXPECT_TRUE(replaced.finishRun(screenWithOneCharacter(), false, ScreenText::Replaced).written)
        << c.name;
    EXPECT_EQ(replaced.output, "") << c.name;
    EXPECT_EQ(replaced.calls, "take back ") << c.name;
  }
}

}  // namespace
