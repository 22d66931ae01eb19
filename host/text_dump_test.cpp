#include "host/text_dump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
  void SetUp() override { s.reset(); }
  void writeAt(int row, int column, std::string_view text) {
    s.moveCursor(row, column, Location::None);
    s.putText(text);
  }
  std::vector<std::string> dump() { return linesOf(formatTextDump(s, buffer)); }

  TextScreen s;
  TextDumpBuffer buffer;
};

TEST_F(TextDumpTest, BlankScreenIsTwentyFiveEmptyLines) {
  EXPECT_EQ(formatTextDump(s, buffer), std::string(25, '\n'));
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

}  // namespace
