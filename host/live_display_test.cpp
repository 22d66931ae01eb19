/*
 * Checks how a kept image follows the screens it takes: unchanged in the program's colours,
 * repainted in the display's own, and measured against a window size. The cases share one small
 * coloured screen, whose only characters are two letters in row 12, so what a window must hold is
 * easy to work out.
 */
#include "host/live_display.h"

#include <gtest/gtest.h>

namespace {

// A screen in colour: yellow on blue cleared, "ab" in light green at row 12,
// columns 49 and 50, the cursor shown after them.
ScreenImage colouredScreen() {
  ScreenImage screen;
  screen.attribute = 0x1E;
  screen.cells.fill(Cell{' ', 0x1E});
  screen.cells.at(12, 49) = Cell{'a', 0x0A};
  screen.cells.at(12, 50) = Cell{'b', 0x0A};
  screen.cursorRow = 12;
  screen.cursorColumn = 51;
  screen.cursorShown = true;
  return screen;
}

TEST(LastShownImageTest, InTheProgramsColoursTheImageIsTheScreen) {
  LastShownImage kept;
  ScreenImage screen = colouredScreen();
  kept.take(screen);
  EXPECT_TRUE(kept.shownAny());
  EXPECT_EQ(kept.image().cells, screen.cells);
  EXPECT_EQ(kept.image().attribute, 0x1E);
  EXPECT_EQ(kept.image().cursorColumn, 51);
  EXPECT_TRUE(kept.image().cursorShown);
}

// Without colour the text, the layout and the cursor stay; every cell, and
// the colours of the next clear, are in the display's own attribute.
TEST(LastShownImageTest, InItsOwnColoursEveryCellTakesTheDisplaysAttribute) {
  // 0x00 must count as an attribute of its own, unlike -1, which leaves the colours alone; 0xF1
  // lies above 127 and must come back unchanged from the int it is kept in.
  for (std::uint8_t own : {std::uint8_t{0x07}, std::uint8_t{0x00}, std::uint8_t{0xF1}}) {
    LastShownImage kept(own);
    ScreenImage screen = colouredScreen();
    kept.take(screen);
    const ScreenImage& image = kept.image();
    EXPECT_EQ(image.attribute, own);
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kMaxColumns; ++column) {
        ASSERT_EQ(image.cells.at(row, column).attribute, own) << row << "," << column;
        ASSERT_EQ(image.cells.at(row, column).ch, screen.cells.at(row, column).ch);
      }
    }
    EXPECT_EQ(image.cursorRow, 12);
    EXPECT_EQ(image.cursorColumn, 51);
    EXPECT_TRUE(image.cursorShown);
    EXPECT_EQ(screen.cells.at(12, 49).attribute, 0x0A) << "the screen itself is left alone";
  }
}

// The text ends at row 12, column 50, so a 12 by 50 window is just enough: 11 rows lose both
// letters, 49 columns lose the 'b'. The coloured blanks outside it do not count.
TEST(LastShownImageTest, AWindowMissesOnlyWhatWasShown) {
  struct Case {
    const char* name;
    bool shown;
    TerminalSize size;
    bool fits;
  } cases[] = {
      {"nothing shown yet", false, {1, 1}, true}, {"the whole screen", true, {25, 80}, true},
      {"down to the text", true, {12, 50}, true}, {"a row short", true, {11, 80}, false},
      {"a column short", true, {25, 49}, false},
  };
  for (const Case& c : cases) {
    LastShownImage kept;
    if (c.shown) kept.take(colouredScreen());
    EXPECT_EQ(kept.shownAny(), c.shown) << c.name;
    EXPECT_EQ(kept.fitsWindow(c.size), c.fits) << c.name;
  }
}

TEST(LastShownImageTest, EachShowReplacesTheOneBefore) {
  LastShownImage kept(0x07);
  kept.take(colouredScreen());
  ScreenImage blank;
  kept.take(blank);
  // Equal only as long as a fresh image's cells already have attribute 0x07, since the kept copy
  // is painted in it.
  EXPECT_EQ(kept.image().cells, blank.cells);
  // Were the letters of the first screen still kept, a window of one cell would miss them.
  EXPECT_TRUE(kept.fitsWindow({1, 1}));
}

}  // namespace
