#include <gtest/gtest.h>

#include <string>

#include "app/texts.h"
#include "console/screen.h"
#include "numbers/picture.h"
#include "numbers/plain_form.h"
#include "runtime/program_end.h"
#include "tests/support/test_helpers.h"

// Numbers on the screen: each piece is one writeText, under its fit rule.
namespace {

TEST(NumberOutputTest, LabelDigitStandsOneColumnRightOfTheCursor) {
  beginProgram();
  screen().reset();
  TextScreen& s = screen();
  s.moveCursor(9, 6, Location::None);
  s.writeText(formatPlain(10, Location::None).view());
  EXPECT_EQ(s.cell(9, 6).ch, ' ');
  EXPECT_EQ(s.cell(9, 7).ch, '1');
  EXPECT_EQ(s.cell(9, 8).ch, '0');
  EXPECT_EQ(s.cursorColumn(), 10);
}

// Each piece is written by itself, so a long overflow piece pushes the next
// one on to the next row.
TEST(NumberOutputTest, AnOverflowPiecePushesTheNextPieceToTheNextRow) {
  beginProgram();
  screen().reset();
  TextScreen& s = screen();
  s.moveCursor(8, 44, Location::None);
  beginPicture(kResultPicture.view(), Location::None);
  s.writeText(formatField(static_cast<Extended>(123.4f), Location::None).view());
  EXPECT_EQ(s.cursorRow(), 8);
  EXPECT_EQ(s.cursorColumn(), 70);
  s.writeText(formatField(0.25L, Location::None).view());
  EXPECT_EQ(screenRowText(8), std::string(43, ' ') + "%123.4000015258789");
  EXPECT_EQ(screenRowText(9), " 0.2500");
  EXPECT_EQ(s.cursorColumn(), 15);
}

}  // namespace
