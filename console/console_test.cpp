#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "numbers/plain_form.h"
#include "runtime/program_end.h"
#include "tests/support/console_fixture.h"

// Numbers on the screen: each piece is one writeText, under its fit rule.
namespace {

const char kResultPicture[] = "##.####       ";

class NumberOutputTest : public ConsoleTest {
 protected:
  ActivePicture picture;
};

TEST_F(NumberOutputTest, LabelDigitStandsOneColumnRightOfTheCursor) {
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
TEST_F(NumberOutputTest, AnOverflowPiecePushesTheNextPieceToTheNextRow) {
  TextScreen& s = screen();
  s.moveCursor(8, 44, Location::None);
  beginPicture(picture, kResultPicture, Location::None);
  writeField(console(), picture, static_cast<Extended>(123.4f), Location::None);
  EXPECT_EQ(s.cursorRow(), 8);
  EXPECT_EQ(s.cursorColumn(), 70);
  writeField(console(), picture, 0.25L, Location::None);
  EXPECT_EQ(row(8), std::string(43, ' ') + "%123.4000015258789");
  EXPECT_EQ(row(9), " 0.2500");
  EXPECT_EQ(s.cursorColumn(), 15);
}

TEST_F(NumberOutputTest, APendingBreakEndsTheRunBeforeTheNumber) {
  beginPicture(picture, kResultPicture, Location::None);
  screen().moveCursor(8, 10, Location::None);
  host().requestBreak();
  EXPECT_EQ(stopReport([&] { writeField(console(), picture, 1, Location::RowFieldPr); }), "break");
  EXPECT_EQ(row(8), "");
  EXPECT_EQ(picture.position, 0) << "the picture was not read";
}

}  // namespace
