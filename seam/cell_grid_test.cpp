#include "seam/cell_grid.h"

#include <gtest/gtest.h>

namespace {

// One rule for every reader of the grid (restoring the terminal, the
// text of the final screen, the fit of a small window): a cell shows a
// character unless it holds a blank or code 0, whatever its colours.
TEST(CellGridTest, TheLowestWrittenRowAndLastWrittenColumnSkipBlankCells) {
  CellGrid grid;
  EXPECT_EQ(grid.lowestWrittenRow(), 0);
  grid.at(19, 10) = Cell{'x', 0x0E};
  grid.at(19, 12) = Cell{' ', 0x70};
  grid.at(22, 3) = Cell{0x00, 0x0A};
  grid.at(23, 80) = Cell{' ', 0x1F};
  EXPECT_EQ(grid.lowestWrittenRow(), 19);
  EXPECT_EQ(grid.lastWrittenColumn(19), 10);
  EXPECT_EQ(grid.lastWrittenColumn(22), 0);
  grid.at(25, 80) = Cell{0xDB, 0x07};
  EXPECT_EQ(grid.lowestWrittenRow(), 25);
  EXPECT_EQ(grid.lastWrittenColumn(25), 80);
}

TEST(CellGridTest, ANarrowGridEndsAtItsWidth) {
  CellGrid grid(40);
  grid.at(1, 40) = Cell{'e', 0x07};
  EXPECT_EQ(grid.lastWrittenColumn(1), 40);
}

}  // namespace
