#include "host/ansi_render.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp866.h"

namespace {

// SGR codes of the palette, worked out from the two colour orders.
constexpr int kForegroundSgr[16] = {30, 34, 32, 36, 31, 35, 33, 37,
                                    90, 94, 92, 96, 91, 95, 93, 97};
constexpr int kBackgroundSgr[8] = {40, 44, 42, 46, 41, 45, 43, 47};

std::string expectedColours(std::uint8_t attribute) {
  std::string sgr = "0;" + std::to_string(kForegroundSgr[attribute & 15]) + ";" +
                    std::to_string(kBackgroundSgr[(attribute >> 4) & 7]);
  if (attribute & 0x80) sgr += ";5";
  return sgr;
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

// A terminal that takes each frame literally. The position is unknown at
// the start of a frame and after the last column: a character written then
// would rest on the terminal's own wrapping, which is a fault here.
struct VirtualTerminal {
  int rows, columns;
  std::vector<std::string> glyphs, colours;
  int row = 0, column = 0;
  std::string sgr = "unset";
  bool cursorVisible = true;
  int erases = 0;
  std::vector<std::string> faults;

  // It starts as the program assumes: blanks in light grey on black.
  VirtualTerminal(int r, int c)
      : rows(r), columns(c), glyphs(r * c, " "), colours(r * c, "0;37;40") {}

  void apply(std::string_view frame) {
    row = column = 0;
    std::size_t i = 0;
    while (i < frame.size()) {
      if (frame[i] == '\x1b') {
        i = control(frame, i);
      } else {
        i = character(frame, i);
      }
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
    } else if (final == 'm') {
      sgr = params;
    } else if (final == 'J' && params == "2") {
      ++erases;
      for (auto& g : glyphs) g = " ";
      for (auto& c : colours) c = sgr;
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
    colours[(row - 1) * columns + column - 1] = sgr;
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
      ASSERT_EQ(t.colours[i], expectedColours(cell.attribute)) << r << "," << c;
    }
}

class AnsiRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.reset();
    shown.cursorShown = false;  // the grid starts with the cursor hidden
  }
  std::string frame(bool erase = false) {
    renderFrame(shown, s, size, erase, out);
    terminal.apply(out.view());
    return std::string(out.view());
  }
  void writeAt(int row, int column, std::string_view text) {
    s.moveCursor(row, column, Location::None);
    s.putText(text);
  }
  void resize(int rows, int columns) {
    size = {rows, columns};
    terminal = VirtualTerminal(rows, columns);
  }

  TextScreen s;
  ShownScreen shown;
  FrameBuffer out;
  TerminalSize size{25, 80};
  VirtualTerminal terminal{25, 80};
};

TEST_F(AnsiRenderTest, PaletteColoursMapToAnsiOrderWithBlackPaintedExplicitly) {
  struct Case {
    int foreground, background;
    const char* sgr;
  } cases[] = {
      {0, 0, "0;30;40"},  {1, 0, "0;34;40"},  {2, 0, "0;32;40"},  {3, 0, "0;36;40"},
      {4, 0, "0;31;40"},  {5, 0, "0;35;40"},  {6, 0, "0;33;40"},  {7, 0, "0;37;40"},
      {8, 0, "0;90;40"},  {9, 0, "0;94;40"},  {10, 0, "0;92;40"}, {11, 0, "0;96;40"},
      {12, 0, "0;91;40"}, {13, 0, "0;95;40"}, {14, 0, "0;93;40"}, {15, 0, "0;97;40"},
      {7, 1, "0;37;44"},  {7, 2, "0;37;42"},  {7, 3, "0;37;46"},  {7, 4, "0;37;41"},
      {7, 5, "0;37;45"},  {7, 6, "0;37;43"},  {7, 7, "0;37;47"},  {7, 8, "0;37;40"},
      {15, 9, "0;97;44"}, {20, 0, "0;31;40;5"}, {30, 6, "0;93;43;5"},
  };
  for (const Case& c : cases) {
    s.setColour(c.foreground, c.background, Location::None);
    writeAt(1, 1, "A");
    EXPECT_EQ(frame(), std::string("\x1b[1;1H\x1b[") + c.sgr + "mA")
        << c.foreground << " on " << c.background;
  }
}

TEST_F(AnsiRenderTest, OnlyChangedCellsAreSentEachRunFromAnAbsolutePosition) {
  writeAt(3, 10, "Hello");
  EXPECT_EQ(frame(), "\x1b[3;10H\x1b[0;37;40mHello");
  EXPECT_EQ(frame(), "");  // nothing changed, nothing sent
  writeAt(3, 10, "Help!");  // only "p!" differs
  EXPECT_EQ(frame(), "\x1b[3;13H\x1b[0;37;40mp!");
  writeAt(3, 1, "a");
  writeAt(3, 3, "b");
  writeAt(4, 80, "c");  // the last column; the cursor goes on to row 5
  EXPECT_EQ(frame(), "\x1b[3;1H\x1b[0;37;40ma\x1b[3;3Hb\x1b[4;80Hc");
  expectShows(terminal, s);
}

TEST_F(AnsiRenderTest, AttributeIsSentOnlyWhereItChanges) {
  s.setColour(10, 8, Location::None);
  writeAt(1, 1, "ab");
  s.setColour(14, 8, Location::None);
  s.putText("cd");
  EXPECT_EQ(frame(), "\x1b[1;1H\x1b[0;92;40mab\x1b[0;93;40mcd");
}

TEST_F(AnsiRenderTest, ClearErasesTheWholeTerminalInItsColoursAndSendsEveryCell) {
  writeAt(1, 1, "old");
  frame();
  s.setColour(10, 8, Location::None);
  s.clearScreen();
  std::string bytes = frame(true);
  EXPECT_EQ(bytes.rfind("\x1b[0;92;40m\x1b[2J", 0), 0u) << bytes.substr(0, 20);
  EXPECT_EQ(terminal.erases, 1);
  // 25 rows, each one run from column 1.
  std::size_t runs = 0;
  for (std::size_t at = bytes.find(";1H"); at != std::string::npos; at = bytes.find(";1H", at + 1))
    ++runs;
  EXPECT_EQ(runs, 25u);
  expectShows(terminal, s);
}

TEST_F(AnsiRenderTest, VisibleCursorIsPlacedOnceAtTheEnd) {
  s.showCursor();
  EXPECT_EQ(frame(), "\x1b[1;1H\x1b[?25h");
  EXPECT_EQ(frame(), "");
  writeAt(2, 5, "? ");
  // Hidden while cells are drawn, then placed and shown once. The blank
  // is on the terminal already.
  EXPECT_EQ(frame(), "\x1b[?25l\x1b[2;5H\x1b[0;37;40m?\x1b[2;7H\x1b[?25h");
  s.moveCursor(2, 6, Location::None);
  EXPECT_EQ(frame(), "\x1b[2;6H");
  s.hideCursor();
  EXPECT_EQ(frame(), "\x1b[?25l");
  EXPECT_FALSE(terminal.cursorVisible);
}

TEST_F(AnsiRenderTest, EveryOperationKeepsTheTerminalEqualToTheGrid) {
  s.setColour(10, 8, Location::None);
  s.clearScreen();
  frame(true);
  for (int i = 0; i < 30; ++i) {
    s.setColour(i % 32, i % 16, Location::None);
    s.writeText("row " + std::to_string(i) + " \x80\xa0\xe0\xf1\xb0");
    frame();
    s.endLine();
    frame();
    expectShows(terminal, s);  // the window has scrolled several times
  }
  writeAt(25, 70, "bottom row");  // wraps into row 24 after a scroll
  frame();
  expectShows(terminal, s);
}

TEST_F(AnsiRenderTest, CyrillicCellsAreSentAsUtf8) {
  writeAt(1, 1, "\x80\xaf\xe0\xf1\xb0");  // А п р ё ░
  EXPECT_EQ(frame(), "\x1b[1;1H\x1b[0;37;40m\xd0\x90\xd0\xbf\xd1\x80\xd1\x91\xe2\x96\x91");
}

TEST_F(AnsiRenderTest, SmallerTerminalIsClippedAndTheCursorKeptOnIt) {
  resize(10, 40);
  writeAt(1, 38, "abcdef");
  writeAt(12, 1, "unseen");
  s.moveCursor(12, 50, Location::None);
  s.showCursor();
  EXPECT_EQ(frame(), "\x1b[1;38H\x1b[0;37;40mabc\x1b[10;40H\x1b[?25h");
  expectShows(terminal, s);
}

TEST_F(AnsiRenderTest, RedrawAfterAResizeSendsEverythingThatFits) {
  writeAt(5, 1, "kept");
  frame();
  resize(30, 100);
  frame(true);
  EXPECT_EQ(terminal.erases, 1);
  expectShows(terminal, s);
  resize(20, 60);
  frame(true);
  expectShows(terminal, s);
}

TEST(AnsiGiveBackTest, CursorGoesBelowTheLowestRowThatHoldsACharacter) {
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
    TextScreen s;
    s.reset();
    if (c.lowestRow > 0) {
      s.moveCursor(c.lowestRow, 3, Location::None);
      s.putText("x");
    }
    s.moveCursor(2, 2, Location::None);  // the grid's cursor plays no part
    ShownScreen shown;
    shown.drawn = c.drawn;
    GiveBackBuffer out;
    renderGiveBack(shown, s, c.size, out);
    EXPECT_EQ(out.view(), c.bytes) << c.name;
  }
}

}  // namespace
