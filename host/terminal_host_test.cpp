/*
 * Checks what a terminal host does around a run and the text that its final screen becomes. The
 * host tests put a recording host in place of a real terminal: its hooks append to one string,
 * which shows their order, and its display counts the frames that reach it. The text tests write
 * through a real TextScreen, dump its grid and compare the result line by line. The last tests
 * cover the window check and the output found closed, neither of which needs a run.
 */
#include "host/terminal_host.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "console/screen.h"
#include "tests/support/test_host.h"

namespace {

// A display that counts what it is shown and tells a fixed answer about
// its window.
struct CountingDisplay : LiveDisplay {
  void show(const ScreenImage&, bool cleared) override {
    ++shows;
    // A bool adds 0 or 1, so this counts only the frames that asked for a clear.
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

  // No test here reads a key; the end of input is an answer that cannot keep a caller waiting.
  KeyEvent nextKey() override { return {KeyEvent::Kind::EndOfInput}; }
  bool breakRequested() override { return false; }
  StreamWrite writeOutput(std::string_view text) override {
    output += text;
    return {};
  }
  StreamWrite writeError(std::string_view) override { return {}; }

  CountingDisplay display;
  // Each hook adds its word and a blank, so one string comparison checks which hooks ran, how
  // often and in what order.
  std::string calls;
  std::string output;

 protected:
  void takeTerminal() override { calls += "take "; }
  LiveDisplay* liveDisplay() override { return hasDisplay_ ? &display : nullptr; }
  bool showsOnStandardOutput() const override { return onStandardOutput_; }
  void dropTypedAhead() override { calls += "drop "; }
  void restore() override { calls += "back "; }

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

// Of the five frames sent, one before the run and one after it must be dropped. The display stays
// available throughout, so only the host's own record of the run can stop them. The second
// beginRun() shows that a finished host can be used again.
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

// The order matters as well as the call: "drop " has to come before "back ", while the terminal is
// still taken. Without a break the keys are left for whoever reads the terminal next.
TEST(TerminalHostTest, TheKeysTypedAheadGoOnlyWithABreakAndBeforeTheTerminal) {
  for (bool afterBreak : {false, true}) {
    RecordingHost host(true, true);
    host.beginRun();
    host.finishRun(ScreenImage{}, afterBreak);
    EXPECT_EQ(host.calls, afterBreak ? "take drop back " : "take back ") << afterBreak;
  }
}

TEST(TerminalHostTest, TheFinalScreenFollowsAsTextWhereItWasNotSeenWhole) {
  // Rows 1 and 2 give a line end each, row 3 gives four blanks, the x and its line end, and the 22
  // rows below bring the total to 25 lines. The shorter text stops after row 3.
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
  // The first two cases leave `whole` true and still expect all 25 rows: the display's answer
  // counts only when it is standard output itself.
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

// Splits at line feeds and copies each piece, so the lines outlive the buffer that the text lies
// in. A tail without a line feed is not returned but fails the check below, and an empty text
// gives no lines.
std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    start = i + 1;
  }
  EXPECT_EQ(start, text.size()) << "the last line has no line end";
  return lines;
}

// `host` is declared before `s`, which is constructed from it; members are made in the order of
// their declaration.
class TextDumpTest : public ::testing::Test {
 protected:
  void writeAt(int row, int column, std::string_view text) {
    s.moveCursor(row, column, Location::None);
    s.putText(text);
  }
  std::vector<std::string> dump() { return linesOf(formatTextDump(s.image().cells, buffer)); }

  TestHost host;
  TextScreen s{host};
  TextDumpBuffer buffer;
};

TEST_F(TextDumpTest, BlankScreenIsTwentyFiveEmptyLines) {
  EXPECT_EQ(formatTextDump(s.image().cells, buffer), std::string(25, '\n'));
}

TEST_F(TextDumpTest, RowsKeepTheirInnerAndLeadingBlanksAndLoseTheTrailingOnes) {
  // The trailing blanks of "A  B   " are written in this colour too and must still be dropped,
  // since the end of a row is found by its characters alone.
  s.setColour(14, 1, Location::None);  // colours leave no trace in the text
  writeAt(1, 1, "A  B   ");
  writeAt(3, 5, "K = 0");
  writeAt(25, 79, "Z");  // column 80 would scroll the window
  std::vector<std::string> lines = dump();
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "A  B");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "    K = 0");
  // The list counts from 0, so row 25 is lines[24]; the Z in column 79 has 78 blanks before it.
  EXPECT_EQ(lines[24], std::string(78, ' ') + "Z");
  for (const std::string& line : lines) EXPECT_EQ(line.find('\x1b'), std::string::npos);
}

// A full row has no blank to drop and gets one line end like the others. The cursor's move to row
// 3 must not add a second one, which would make 26 lines.
TEST_F(TextDumpTest, FullRowOfEightyCharactersIsOneLine) {
  writeAt(2, 1, std::string(80, 'x'));  // the cursor moves on to row 3
  std::vector<std::string> lines = dump();
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[1], std::string(80, 'x'));
  EXPECT_EQ(lines[2], "");
}

TEST_F(TextDumpTest, CodePage866BecomesUtf8) {
  // "Привет" in code page 866, a light shade, yo.
  writeAt(1, 1, "\x8f\xe0\xa8\xa2\xa5\xe2 \xb0\xf1");
  // Code 0 shows as a blank and ends no line; FFh is a no-break space.
  writeAt(2, 1, std::string("a\0\0", 3));
  writeAt(3, 1, "b\xff");
  std::vector<std::string> lines = dump();
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "Привет ░ё");
  // Both zero codes after the a count as trailing blanks. The string above is built with its
  // length, 3, because a plain literal would end at the first zero.
  EXPECT_EQ(lines[1], "a");
  // The no-break space looks blank but is a character of its own, so it stays at the end of the
  // row.
  EXPECT_EQ(lines[2], "b\u00a0");
}

TEST_F(TextDumpTest, UpToTheLastWrittenRowDropsTheBlankRowsBelowIt) {
  // With nothing written the lowest row is 0, and the text is empty, without even one line end.
  EXPECT_EQ(formatTextDump(s.image().cells, buffer, DumpRows::UpToLastWritten), "");
  writeAt(2, 3, "x");
  writeAt(19, 1, "  y  ");
  writeAt(21, 1, "   ");  // blanks alone are nothing written
  std::vector<std::string> lines =
      linesOf(formatTextDump(s.image().cells, buffer, DumpRows::UpToLastWritten));
  // Row 19 is the last with a character, so the blanks on row 21 add no lines. Its leading blanks
  // stay and its trailing ones go, as in the full dump.
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[1], "  x");
  EXPECT_EQ(lines[18], "  y");
}

TEST_F(TextDumpTest, AWindowFitsWhenItShowsEveryWrittenCell) {
  writeAt(19, 1, "y");
  writeAt(2, 60, "0123456789");  // columns 60 ... 69
  writeAt(3, 1, std::string(20, ' '));
  // The lowest character is on row 19 and the rightmost in column 69, so 19 x 69 just fits. One
  // row less (18 x 80) or one column less (25 x 68) already fails, however much room the other
  // direction has.
  struct Case {
    TerminalSize size;
    bool fits;
  } cases[] = {
      {{25, 80}, true},  {{19, 69}, true},  {{18, 80}, false},
      {{25, 68}, false}, {{15, 80}, false}, {{1, 1}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fitsWindow(s.image().cells, c.size), c.fits) << c.size.rows << "x" << c.size.columns;
  // An empty grid has no cell to lose, so even the smallest window fits it.
  EXPECT_TRUE(fitsWindow(CellGrid{}, {1, 1}));
}

// A lone line end is text too and counts as lost; only the empty text succeeds, with no words of
// failure. The expected words come from strerror() because they differ between C libraries.
TEST(ClosedOutputTest, EveryTextIsLostAndSaidSoButNoText) {
  struct Case {
    std::string_view text;
    bool written;
    const char* failure;
  } cases[] = {
      {"", true, ""},
      {"\n", false, std::strerror(EBADF)},
      {"whist 1.0\n", false, std::strerror(EBADF)},
  };
  for (const Case& c : cases) {
    StreamWrite write = writeToClosedOutput(c.text);
    EXPECT_EQ(write.written, c.written) << c.text;
    EXPECT_STREQ(write.failure, c.failure) << c.text;
  }
}

}  // namespace
