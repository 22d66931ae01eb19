/*
 * Checks the text dump and the window test against a real TextScreen: cases write text through the
 * screen and then read the cells of its image. dump() formats all rows into the fixture's one
 * buffer and splits the result, so lines[0] is row 1 of the grid.
 */
#include "host/text_dump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen.h"
#include "tests/support/test_host.h"

namespace {

// Cuts at each line feed and drops it: "a\n\nb\n" gives "a", "" and "b". Text after the last line
// feed is not returned but fails the expectation, as start then stays short of the end.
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

class TextDumpTest : public ::testing::Test {
 protected:
  void writeAt(int row, int column, std::string_view text) {
    s.moveCursor(row, column, Location::None);
    s.putText(text);
  }
  // linesOf copies each line, so the result stays good when buffer is filled again.
  std::vector<std::string> dump() { return linesOf(formatTextDump(s.image().cells, buffer)); }

  // Declared before s, which takes it in its constructor: members are built in this order.
  TestHost host;
  TextScreen s{host};
  TextDumpBuffer buffer;
};

TEST_F(TextDumpTest, BlankScreenIsTwentyFiveEmptyLines) {
  EXPECT_EQ(formatTextDump(s.image().cells, buffer), std::string(25, '\n'));
}

TEST_F(TextDumpTest, RowsKeepTheirInnerAndLeadingBlanksAndLoseTheTrailingOnes) {
  s.setColour(14, 1, Location::None);  // colours leave no trace in the text
  writeAt(1, 1, "A  B   ");
  writeAt(3, 5, "K = 0");
  writeAt(25, 79, "Z");  // column 80 would scroll the window
  std::vector<std::string> lines = dump();
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "A  B");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "    K = 0");
  EXPECT_EQ(lines[24], std::string(78, ' ') + "Z");
  for (const std::string& line : lines) EXPECT_EQ(line.find('\x1b'), std::string::npos);
}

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
  EXPECT_EQ(lines[1], "a");
  EXPECT_EQ(lines[2], "b\u00a0");
}

TEST_F(TextDumpTest, UpToTheLastWrittenRowDropsTheBlankRowsBelowIt) {
  // With nothing written the lowest row is 0, so not even a line feed comes out.
  EXPECT_EQ(formatTextDump(s.image().cells, buffer, DumpRows::UpToLastWritten), "");
  writeAt(2, 3, "x");
  writeAt(19, 1, "  y  ");
  writeAt(21, 1, "   ");  // blanks alone are nothing written
  std::vector<std::string> lines =
      linesOf(formatTextDump(s.image().cells, buffer, DumpRows::UpToLastWritten));
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[1], "  x");
  EXPECT_EQ(lines[18], "  y");
}

TEST_F(TextDumpTest, AWindowFitsWhenItShowsEveryWrittenCell) {
  // The written cells reach down to row 19 and right to column 69, so 19 by 69 is the tightest
  // fit; 18 rows or 68 columns fail by one. The blanks in row 3 count for neither.
  writeAt(19, 1, "y");
  writeAt(2, 60, "0123456789");  // columns 60 ... 69
  writeAt(3, 1, std::string(20, ' '));
  struct Case {
    TerminalSize size;
    bool fits;
  } cases[] = {
      {{25, 80}, true},  {{19, 69}, true},  {{18, 80}, false},
      {{25, 68}, false}, {{15, 80}, false}, {{1, 1}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fitsWindow(s.image().cells, c.size), c.fits) << c.size.rows << "x" << c.size.columns;
  EXPECT_TRUE(fitsWindow(CellGrid{}, {1, 1}));
}

}  // namespace
