#include "app/table_pass.h"

#include "app/row_computation.h"
#include "app/table_files.h"
#include "app/texts.h"
#include "console/screen.h"
#include "numbers/picture.h"
#include "numbers/plain_form.h"
#include "runtime/program_end.h"

namespace {

constexpr int kRowsPerTable = 4;
constexpr int kLeftColumn = 6;    // the four-player table
constexpr int kRightColumn = 40;  // the three-player table
constexpr int kUpperBlockRow = 7;
constexpr int kLowerBlockRow = 15;

void drawHeadings() {
  TextScreen& s = screen();
  s.setColour(kPageColour, kPageBackground, Location::HeadingColour);
  s.moveCursor(4, 1, Location::HeadingMovePlayers);
  s.writeText(kHeadingPlayers.view());
  s.endLine();
  s.moveCursor(5, 3, Location::HeadingMoveRule);
  s.writeText(kHeadingRule.view());
  s.endLine();
  s.moveCursor(6, 15, Location::HeadingMoveResponsible);
  s.writeText(kHeadingResponsible.view());
  s.endLine();
}

// The file of a pass is its loop variable rounded to the nearest whole number,
// ties to even; it is rounded anew for every read.
RowInputs readRow(Single table) {
  RowInputs inputs;
  for (Single& x : inputs.x) {
    int fileNumber = roundToInt16(table, Location::RowRead);
    x = storeSingle(readTableNumber(fileNumber, Location::RowRead), Location::RowRead);
  }
  return inputs;
}

// Two values through the picture, on one output line; an overflow piece is
// longer and pushes the next one on, to the next row if it no longer fits.
void showPair(int row, int column, Single first, Single second, Location move, Location picture,
              Location firstField, Location secondField) {
  TextScreen& s = screen();
  s.moveCursor(row, column, move);
  beginPicture(kResultPicture.view(), picture);
  s.writeText(formatField(first, firstField).view());
  s.writeText(formatField(second, secondField).view());
  s.endLine();
}

void showLabel(int row, int column, Single label, Location move, Location text) {
  TextScreen& s = screen();
  s.moveCursor(row, column, move);
  s.writeText(formatPlain(label, text).view());
  s.endLine();
}

void showRow(Single rowNumber, int base, const RowResults& r) {
  TextScreen& s = screen();
  int row = static_cast<int>(rowNumber);
  s.setColour(kResultColour, kPageBackground, Location::RowValuesColour);
  showPair(row + kUpperBlockRow, base + 4, r.pr, r.er, Location::RowMoveUpper,
           Location::RowPictureUpper, Location::RowFieldPr, Location::RowFieldEr);
  showPair(row + kLowerBlockRow, base + 4, r.ps, r.es, Location::RowMoveLower,
           Location::RowPictureLower, Location::RowFieldPs, Location::RowFieldEs);
  // The labels come after the values, so the right table's label overwrites
  // the last column of the left table's row.
  s.setColour(kLabelColour, kPageBackground, Location::LabelColour);
  Single label = rowNumber + 6;  // exact
  showLabel(row + kUpperBlockRow, base - 3, label, Location::LabelMoveUpper, Location::LabelUpper);
  showLabel(row + kLowerBlockRow, base - 3, label, Location::LabelMoveLower, Location::LabelLower);
  // The heading of the lower block is written again after every row, over
  // itself, so the screen shows it once. Each writing is an output statement
  // like the others and answers a break request: drawing it only once would
  // change where a break between two rows ends the run.
  s.setColour(kPageColour, kPageBackground, Location::SemiResponsibleHeadingColour);
  s.moveCursor(14, 14, Location::SemiResponsibleHeadingMove);
  s.writeText(kHeadingSemiResponsible.view());
  s.endLine();
}

void closeTables() {
  constexpr Location kClose[kTableCount] = {Location::TableClose1, Location::TableClose2,
                                            Location::TableClose3, Location::TableClose4,
                                            Location::TableClose5, Location::TableClose6};
  for (int fileNumber = 1; fileNumber <= kTableCount; ++fileNumber)
    closeTable(fileNumber, kClose[fileNumber - 1]);
}

}  // namespace

void runTablePass(Single k, Single system) {
  openTables();
  drawHeadings();
  // The loop variables are singles like every number of the program, so a
  // fractional S gives fractional tables (S = 1.25 runs 1.5 and 2.5). The
  // limit and the step are fixed before the first pass.
  const Single last = storeSingle(2 * static_cast<Extended>(system), Location::PassTimesTwo);
  const Single first = storeSingle(static_cast<Extended>(last) - 1, Location::PassFirstTable);
  for (Single table = first; table <= last;
       table = storeSingle(static_cast<Extended>(table) + 1, Location::PassNextTable)) {
    int base = static_cast<Extended>(table) == static_cast<Extended>(last) - 1 ? kLeftColumn
                                                                              : kRightColumn;
    for (Single row = 1; row <= kRowsPerTable;
         row = storeSingle(static_cast<Extended>(row) + 1, Location::PassNextRow)) {
      RowInputs inputs = readRow(table);
      RowResults results = computeRow(inputs, rowMode(k, static_cast<int>(row)));
      showRow(row, base, results);
    }
  }
  closeTables();
  endProgram();
}
