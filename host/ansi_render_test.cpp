#include "host/ansi_render.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/screen.h"
#include "seam/cp866.h"
#include "tests/support/test_host.h"

namespace {

// The palette's colours in the words of ECMA-48 and its bright variants:
// brown is the dark yellow, light grey the dark white, dark grey the
// bright black. Written from the palette's names (console/screen.h),
// not from the renderer's table.
const char* const kPaletteSeenAs[16] = {
    "black",      "blue",           "green",         "cyan",         "red",          "magenta",
    "yellow",     "white",          "bright black",  "bright blue",  "bright green", "bright cyan",
    "bright red", "bright magenta", "bright yellow", "bright white",
};

// How a person sees a cell of `attribute`.
std::string paletteSeenAs(std::uint8_t attribute) {
  return std::string(kPaletteSeenAs[attribute & 15]) + " on " +
         kPaletteSeenAs[(attribute >> 4) & 7] + (attribute & 0x80 ? ", blinking" : "");
}

std::string utf8Of(std::uint8_t code) {
  char32_t cp = kCp866CodePoints[code];
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// A terminal that takes the frames literally. Its cursor stays where the
// last frame left it, and it is not known at the start and after the last
// column: a character written then would rest on the terminal's own
// wrapping, which is a fault here. Each cell keeps the colours it was
// written in as a person sees them, "unset" before the first colour.
struct VirtualTerminal {
  int rows, columns;
  std::vector<std::string> glyphs, colours;
  int row = 0, column = 0;
  int foreground = -1, background = -1;
  bool blink = false;
  bool cursorVisible = true;
  int erases = 0;
  std::vector<std::string> faults;

  // It starts as the program assumes: blanks in light grey on black.
  VirtualTerminal(int r, int c)
      : rows(r), columns(c), glyphs(r * c, " "), colours(r * c, "white on black") {}

  // The colours it writes in now, as a person sees them: ECMA-48's eight
  // colours (30 ... 37, 40 ... 47) and the bright foregrounds (90 ... 97);
  // "default" where only a reset set them.
  std::string sgr() const {
    if (foreground < 0) return "unset";
    return seenAs(foreground, 30, 90) + " on " + seenAs(background, 40, -1) +
           (blink ? ", blinking" : "");
  }
  static std::string seenAs(int code, int normal, int bright) {
    static const char* const names[8] = {"black", "red",     "green", "yellow",
                                         "blue",  "magenta", "cyan",  "white"};
    if (code >= normal && code < normal + 8) return names[code - normal];
    if (bright >= 0 && code >= bright && code < bright + 8)
      return std::string("bright ") + names[code - bright];
    return "default";
  }

  void apply(std::string_view frame) {
    std::size_t i = 0;
    while (i < frame.size()) {
      if (frame[i] == '\x1b') {
        i = control(frame, i);
      } else {
        i = character(frame, i);
      }
    }
  }

  void colour(const std::string& params) {
    std::size_t start = 0;
    for (;;) {
      std::size_t end = params.find(';', start);
      int code = std::stoi(params.substr(start, end - start));
      if (code == 0) {
        foreground = 39;
        background = 49;
        blink = false;
      } else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) {
        foreground = code;
      } else if (code >= 40 && code <= 47) {
        background = code;
      } else if (code == 5 || code == 25) {
        blink = code == 5;
      } else {
        fault("unknown colour " + std::to_string(code), 0);
      }
      if (end == std::string::npos) return;
      start = end + 1;
    }
  }

  std::size_t control(std::string_view f, std::size_t i) {
    if (i + 1 >= f.size() || f[i + 1] != '[') return fault("ESC without [", f.size());
    std::size_t end = i + 2;
    while (end < f.size() && (f[end] < 0x40 || f[end] > 0x7E)) ++end;
    if (end == f.size()) return fault("unfinished sequence", end);
    std::string params(f.substr(i + 2, end - i - 2));
    char final = f[end];
    if (final == 'H') {
      std::size_t semi = params.find(';');
      row = std::stoi(params.substr(0, semi));
      column = std::stoi(params.substr(semi + 1));
      if (row < 1 || row > rows || column < 1 || column > columns) fault("position outside", 0);
    } else if (final == 'C') {
      if (row == 0 || column > columns) fault("move from an unknown place", 0);
      column += params.empty() ? 1 : std::stoi(params);
      if (column > columns) fault("move beyond the last column", 0);
    } else if (final == 'm') {
      colour(params);
    } else if (final == 'J' && params == "2") {
      ++erases;
      for (auto& g : glyphs) g = " ";
      for (auto& c : colours) c = sgr();
    } else if (params == "?25" && (final == 'l' || final == 'h')) {
      cursorVisible = final == 'h';
    } else {
      fault("unknown sequence " + params + final, 0);
    }
    return end + 1;
  }

  std::size_t character(std::string_view f, std::size_t i) {
    unsigned char lead = static_cast<unsigned char>(f[i]);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (lead < 0x20) return fault("control character", i + 1);
    if (row == 0 || column > columns) return fault("character without a position", i + length);
    glyphs[(row - 1) * columns + column - 1] = std::string(f.substr(i, length));
    colours[(row - 1) * columns + column - 1] = sgr();
    ++column;
    return i + length;
  }

  std::size_t fault(const std::string& what, std::size_t next) {
    faults.push_back(what);
    return next;
  }
};

// The visible part of the grid, as the terminal must show it.
void expectShows(const VirtualTerminal& t, const TextScreen& s) {
  EXPECT_TRUE(t.faults.empty()) << t.faults.front();
  for (int r = 1; r <= std::min(t.rows, kScreenRows); ++r)
    for (int c = 1; c <= std::min(t.columns, s.width()); ++c) {
      const Cell& cell = s.cell(r, c);
      int i = (r - 1) * t.columns + c - 1;
      ASSERT_EQ(t.glyphs[i], utf8Of(cell.ch)) << r << "," << c;
      ASSERT_EQ(t.colours[i], paletteSeenAs(cell.attribute)) << r << "," << c;
    }
}

class AnsiRenderTest : public ::testing::Test {
 protected:
  void SetUp() override { fresh(); }
  // A new screen on a new 25 x 80 terminal that nothing was sent to.
  void fresh() {
    screen_.emplace(host);
    shown = ShownScreen{};
    shown.cursorShown = false;  // the grid starts with the cursor hidden
    resize(25, 80);
  }
  std::string frame(bool erase = false) {
    renderFrame(shown, s().image(), size, erase, out);
    terminal.apply(out.view());
    return std::string(out.view());
  }
  void writeAt(int row, int column, std::string_view text) {
    s().moveCursor(row, column, Location::None);
    s().putText(text);
  }
  void resize(int rows, int columns) {
    size = {rows, columns};
    terminal = VirtualTerminal(rows, columns);
  }

  TextScreen& s() { return *screen_; }
  TestHost host;
  std::optional<TextScreen> screen_;
  ShownScreen shown;
  FrameBuffer out;
  TerminalSize size{25, 80};
  VirtualTerminal terminal{25, 80};
};

// Every attribute, drawn on a terminal that has not been told a colour and
// read back from it: each cell shows its palette colours, the black
// background painted, not left to the terminal's default.
TEST_F(AnsiRenderTest, EveryAttributeReadsBackAsItsColours) {
  constexpr int kPerRow = 64;
  for (int attribute = 0; attribute < 256; ++attribute) {
    s().setColour((attribute & 15) + (attribute & 0x80 ? kBlinking : 0), (attribute >> 4) & 7,
                  Location::None);
    writeAt(1 + attribute / kPerRow, 1 + attribute % kPerRow, "A");
  }
  frame();
  EXPECT_TRUE(terminal.faults.empty()) << terminal.faults.front();
  for (int attribute = 0; attribute < 256; ++attribute) {
    int cell = (attribute / kPerRow) * terminal.columns + attribute % kPerRow;
    EXPECT_EQ(terminal.glyphs[cell], "A") << attribute;
    EXPECT_EQ(terminal.colours[cell], paletteSeenAs(static_cast<std::uint8_t>(attribute)))
        << "attribute " << attribute;
  }
  expectShows(terminal, s());
}

TEST_F(AnsiRenderTest, ColoursChangeOnlyInThePartsThatChange) {
  struct Step {
    int foreground, background;
    const char* sgr;  // sent before the character
  } steps[] = {
      {10, 0, "\x1b[0;92;40m"},  // the first: in full
      {14, 0, "\x1b[93m"},       // another foreground
      {14, 1, "\x1b[44m"},       // another background
      {30, 1, "\x1b[5m"},        // blinking
      {14, 1, "\x1b[25m"},       // no longer
      {7, 8, "\x1b[37;40m"},     // both colours
      {7, 0, ""},                // background 8 shows as 0: nothing changes
  };
  int column = 1;
  for (const Step& step : steps) {
    s().setColour(step.foreground, step.background, Location::None);
    writeAt(1, column, "x");
    std::string expected =
        (column == 1 ? std::string("\x1b[1;1H") : std::string()) + step.sgr + "x";
    EXPECT_EQ(frame(), expected) << step.foreground << " on " << step.background;
    ++column;
  }
  expectShows(terminal, s());
}

TEST_F(AnsiRenderTest, OnlyChangedCellsAreSent) {
  writeAt(3, 10, "Hello");
  EXPECT_EQ(frame(), "\x1b[3;10H\x1b[0;37;40mHello");
  EXPECT_EQ(frame(), "");   // nothing changed, nothing sent
  writeAt(3, 10, "Help!");  // only "p!" differs
  EXPECT_EQ(frame(), "\x1b[3;13Hp!");
  writeAt(3, 1, "a");
  writeAt(3, 3, "b");
  writeAt(4, 80, "c");  // the last column; the cursor goes on to row 5
  // The unchanged blank between a and b is shorter to write than to skip.
  EXPECT_EQ(frame(), "\x1b[3;1Ha b\x1b[4;80Hc");
  expectShows(terminal, s());
}

TEST_F(AnsiRenderTest, UnchangedCellsAreWrittenThroughWhenThatIsShorterThanSkippingThem) {
  struct Case {
    std::string between;  // unchanged cells between two changed ones
    const char* bytes;    // what goes between the two changed cells
  } cases[] = {
      {" ", " "},
      {"   ", "   "},
      {"    ", "\x1b[4C"},  // a tie: the move
      {"          ", "\x1b[10C"},
      {"\xa0", "\xd0\xb0"},     // one Cyrillic letter, two bytes
      {"\xa0\xa0", "\x1b[2C"},  // four bytes against four
  };
  for (const Case& c : cases) {
    fresh();
    writeAt(1, 1, "(" + c.between + ")");
    frame();
    writeAt(1, 1, "<");
    writeAt(1, 2 + static_cast<int>(c.between.size()), ">");
    EXPECT_EQ(frame(), std::string("\x1b[1;1H<") + c.bytes + ">") << c.between.size();
    expectShows(terminal, s());
  }
  // Cells in other colours cost their colours too.
  fresh();
  s().setColour(14, 0, Location::None);
  writeAt(1, 2, " ");
  frame();
  s().setColour(7, 0, Location::None);
  writeAt(1, 1, "<");
  writeAt(1, 3, ">");
  EXPECT_EQ(frame(), "\x1b[1;1H\x1b[37m<\x1b[C>");
}

TEST_F(AnsiRenderTest, AttributeIsSentOnlyWhereItChanges) {
  s().setColour(10, 8, Location::None);
  writeAt(1, 1, "ab");
  s().setColour(14, 8, Location::None);
  s().putText("cd");
  EXPECT_EQ(frame(), "\x1b[1;1H\x1b[0;92;40mab\x1b[93mcd");
}

TEST_F(AnsiRenderTest, ClearIsTheTerminalsEraseInTheColoursOfTheBlanks) {
  writeAt(1, 1, "old");
  frame();
  s().setColour(10, 8, Location::None);
  s().clearScreen();
  // Every cell is a blank in light green on black, as the erase leaves it.
  EXPECT_EQ(frame(true), "\x1b[0;92;40m\x1b[2J");
  EXPECT_EQ(terminal.erases, 1);
  expectShows(terminal, s());
  // After a loss the erase is in the colours most blanks have, whatever
  // the current ones are.
  s().setColour(14, 8, Location::None);
  writeAt(2, 1, "new");
  std::string bytes = frame(true);
  EXPECT_EQ(bytes.rfind("\x1b[0;92;40m\x1b[2J\x1b[2;1H\x1b[93mnew", 0), 0u) << bytes;
  expectShows(terminal, s());
}

TEST_F(AnsiRenderTest, VisibleCursorIsPlacedOnceAtTheEnd) {
  s().showCursor();
  EXPECT_EQ(frame(), "\x1b[1;1H\x1b[?25h");
  EXPECT_EQ(frame(), "");
  writeAt(2, 5, "? ");
  // Hidden while cells are drawn elsewhere, then placed and shown once. The
  // blank is on the terminal already.
  EXPECT_EQ(frame(), "\x1b[?25l\x1b[2;5H\x1b[0;37;40m?\x1b[C\x1b[?25h");
  s().moveCursor(2, 6, Location::None);
  EXPECT_EQ(frame(), "\x1b[2;6H");
  s().hideCursor();
  EXPECT_EQ(frame(), "\x1b[?25l");
  EXPECT_FALSE(terminal.cursorVisible);
}

TEST_F(AnsiRenderTest, TypingAtTheCursorSendsTheCharactersAlone) {
  s().moveCursor(1, 51, Location::None);
  s().showCursor();
  frame();
  s().putText("0");
  EXPECT_EQ(frame(), "\x1b[0;37;40m0");  // the cursor is where the character put it
  s().putText(".5");
  EXPECT_EQ(frame(), ".5");
  // Erasing goes back: the cursor hides while it moves over the cells.
  s().putText("\x1d \x1d");
  EXPECT_EQ(frame(), "\x1b[?25l\x1b[1;53H \x1b[1;53H\x1b[?25h");
  expectShows(terminal, s());
}

TEST_F(AnsiRenderTest, EveryOperationKeepsTheTerminalEqualToTheGrid) {
  s().setColour(10, 8, Location::None);
  s().clearScreen();
  frame(true);
  for (int i = 0; i < 30; ++i) {
    s().setColour(i % 32, i % 16, Location::None);
    s().writeText("row " + std::to_string(i) + " \x80\xa0\xe0\xf1\xb0");
    frame();
    s().endLine();
    frame();
    expectShows(terminal, s());  // the window has scrolled several times
  }
  writeAt(25, 70, "bottom row");  // wraps into row 24 after a scroll
  frame();
  expectShows(terminal, s());
}

TEST_F(AnsiRenderTest, CyrillicCellsAreSentAsUtf8) {
  writeAt(1, 1, "\x80\xaf\xe0\xf1\xb0");  // А п р ё ░
  EXPECT_EQ(frame(), "\x1b[1;1H\x1b[0;37;40m\xd0\x90\xd0\xbf\xd1\x80\xd1\x91\xe2\x96\x91");
}

TEST_F(AnsiRenderTest, SmallerTerminalIsClippedAndTheCursorKeptOnIt) {
  resize(10, 40);
  writeAt(1, 38, "abcdef");
  writeAt(12, 1, "unseen");
  s().moveCursor(12, 50, Location::None);
  s().showCursor();
  EXPECT_EQ(frame(), "\x1b[1;38H\x1b[0;37;40mabc\x1b[10;40H\x1b[?25h");
  expectShows(terminal, s());
}

TEST_F(AnsiRenderTest, RedrawAfterAResizeSendsEverythingThatFits) {
  writeAt(5, 1, "kept");
  frame();
  resize(30, 100);
  frame(true);
  EXPECT_EQ(terminal.erases, 1);
  expectShows(terminal, s());
  resize(20, 60);
  frame(true);
  expectShows(terminal, s());
}

TEST(AnsiRestoreTest, CursorGoesBelowTheLowestRowThatHoldsACharacter) {
  struct Case {
    const char* name;
    int lowestRow;  // 0: nothing written
    bool drawn;
    TerminalSize size;
    const char* bytes;
  } cases[] = {
      {"nothing drawn", 5, false, {25, 80}, "\x1b[0m\x1b[?25h"},
      {"drawn, all blank", 0, true, {25, 80}, "\x1b[0m\x1b[1;1H\x1b[?25h"},
      {"row 14", 14, true, {25, 80}, "\x1b[0m\x1b[15;1H\x1b[?25h"},
      {"row 24", 24, true, {25, 80}, "\x1b[0m\x1b[25;1H\x1b[?25h"},
      {"row 25 on 25 rows", 25, true, {25, 80}, "\x1b[0m\x1b[25;1H\r\n\x1b[?25h"},
      {"row 25 on 40 rows", 25, true, {40, 80}, "\x1b[0m\x1b[26;1H\x1b[?25h"},
      {"row 14 clipped by 10 rows", 14, true, {10, 80}, "\x1b[0m\x1b[10;1H\r\n\x1b[?25h"},
  };
  for (const Case& c : cases) {
    TestHost host;
    TextScreen s(host);
    if (c.lowestRow > 0) {
      s.moveCursor(c.lowestRow, 3, Location::None);
      s.putText("x");
    }
    s.moveCursor(2, 2, Location::None);  // the grid's cursor plays no part
    ShownScreen shown;
    shown.drawn = c.drawn;
    RestoreBuffer out;
    renderRestore(shown, s.image(), c.size, out);
    EXPECT_EQ(out.view(), c.bytes) << c.name;
  }
}

}  // namespace
