#include "app/table_pass.h"

#include "app/run.h"
#include "app/texts.h"
#include "console/console.h"
#include "numbers/plain_form.h"
#include "runtime/program_end.h"

namespace {

constexpr RowMode kUnitMode{1, 1, 1, 0};
constexpr RowMode kOptimalMode{0, 0, 0, 1};

// The numbers one ratio is made of: X1, X2 or X6, X7 with the common X3 ... X5.
struct RatioOperands {
  Extended lead;
  Extended partner;
  Extended x3;
  Extended x4;
  Extended x5;
};

// Each operation below rounds once to the 64-bit significand. Every partial
// result has its own name so that the order of the formula is the order of
// the evaluation; no two operations are ever regrouped or fused.

// (((lead - X3) - partner*a) + X4*b) - X5*c
Extended ratioDenominator(const RatioOperands& o, const RowMode& m) {
  const Extended leadLessCommon = o.lead - o.x3;
  const Extended partnerPart = o.partner * m.a;
  const Extended lessPartner = leadLessCommon - partnerPart;
  const Extended x4Part = o.x4 * m.b;
  const Extended withX4 = lessPartner + x4Part;
  const Extended x5Part = o.x5 * m.c;
  return withX4 - x5Part;
}

// (lead - (X5 + X4)*(1 - k)) - partner*k
Extended ratioNumerator(const RatioOperands& o, const RowMode& m) {
  const Extended commonSum = o.x5 + o.x4;
  const Extended complement = 1 - static_cast<Extended>(m.k);
  const Extended commonPart = commonSum * complement;
  const Extended leadLessCommon = o.lead - commonPart;
  const Extended partnerPart = o.partner * m.k;
  return leadLessCommon - partnerPart;
}

// One statement: the ratio, stored as a single. A zero denominator, even
// under a zero numerator, is fault 11: the division delivers no result and
// the statement ends in the error stop.
Single storeRatio(const RatioOperands& o, const RowMode& m, Location where) {
  const Extended denominator = ratioDenominator(o, m);
  const Extended numerator = ratioNumerator(o, m);
  if (denominator == 0) raiseError(kErrorDivisionByZero, where);
  const Extended ratio = numerator / denominator;
  return storeSingle(ratio, where);
}

// One statement: (1 - P)*lead + P*X3 from the stored single P, so the weighted
// value mixes exactly the proportion that is shown.
Single storeWeighted(Single p, Extended lead, Extended x3, Location where) {
  const Extended complement = 1 - static_cast<Extended>(p);
  const Extended leadPart = complement * lead;
  const Extended commonPart = p * x3;
  const Extended sum = leadPart + commonPart;
  return storeSingle(sum, where);
}

// The pass and its places on the screen.

constexpr int kLeftColumn = 6;    // the four-player table
constexpr int kRightColumn = 40;  // the three-player table
constexpr int kUpperBlockRow = 7;
constexpr int kLowerBlockRow = 15;

void drawHeadings(TextScreen& s) {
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
// ties to even; it is rounded anew for every read. `fileNumber` is the last.
RowInputs readRow(TableFileList& tables, Single table, int& fileNumber) {
  RowInputs inputs;
  for (Single& x : inputs.x) {
    fileNumber = roundToInt16(table, Location::RowRead);
    x = storeSingle(tables.readTableNumber(fileNumber, Location::RowRead), Location::RowRead);
  }
  return inputs;
}

// Two values through the picture, on one output line; an overflow piece is
// longer and pushes the next one on, to the next row if it no longer fits.
// The two are kept as written.
void showPair(Run& run, int row, int column, ShownValue& first, ShownValue& second, Location move,
              Location picture, Location firstField, Location secondField) {
  TextScreen& s = run.console.screen;
  s.moveCursor(row, column, move);
  beginPicture(run.picture, kResultPicture.view(), picture);
  Piece piece = writeField(run.console, run.picture, first.stored, firstField);
  first = RunResults::shown(first.stored, piece);
  piece = writeField(run.console, run.picture, second.stored, secondField);
  second = RunResults::shown(second.stored, piece);
  s.endLine();
}

void showLabel(TextScreen& s, int row, int column, Single label, Location move, Location text) {
  s.moveCursor(row, column, move);
  s.writeText(formatPlain(label, text).view());
  s.endLine();
}

ResultRow showRow(Run& run, Single rowNumber, int base, const RowResults& r) {
  TextScreen& s = run.console.screen;
  int row = static_cast<int>(rowNumber);
  ResultRow shown;
  shown.pr.stored = r.pr;
  shown.er.stored = r.er;
  shown.ps.stored = r.ps;
  shown.es.stored = r.es;
  s.setColour(kResultColour, kPageBackground, Location::RowValuesColour);
  showPair(run, row + kUpperBlockRow, base + 4, shown.pr, shown.er, Location::RowMoveUpper,
           Location::RowPictureUpper, Location::RowFieldPr, Location::RowFieldEr);
  showPair(run, row + kLowerBlockRow, base + 4, shown.ps, shown.es, Location::RowMoveLower,
           Location::RowPictureLower, Location::RowFieldPs, Location::RowFieldEs);
  // The labels come after the values, so the right table's label overwrites
  // the last column of the left table's row.
  s.setColour(kLabelColour, kPageBackground, Location::LabelColour);
  Single label = rowNumber + 6;  // exact
  shown.label = static_cast<int>(label);
  showLabel(s, row + kUpperBlockRow, base - 3, label, Location::LabelMoveUpper,
            Location::LabelUpper);
  showLabel(s, row + kLowerBlockRow, base - 3, label, Location::LabelMoveLower,
            Location::LabelLower);
  // The heading of the lower block is written again after every row, over
  // itself, so the screen shows it once. Each writing is an output statement
  // like the others and answers a break request: drawing it only once would
  // change where a break between two rows ends the run.
  s.setColour(kPageColour, kPageBackground, Location::SemiResponsibleHeadingColour);
  s.moveCursor(14, 14, Location::SemiResponsibleHeadingMove);
  s.writeText(kHeadingSemiResponsible.view());
  s.endLine();
  return shown;
}

// Table files 1 ... 6, one by one, in that order.
void closeSixTables(TableFileList& tables) {
  for (int fileNumber = 1; fileNumber <= kTableCount; ++fileNumber)
    tables.closeTable(fileNumber, kTableClosePlaces[fileNumber]);
}

}  // namespace

RowMode rowMode(Single k, int row) {
  // An entered 0 asks for the optimal coefficient; a negative K gets it in
  // every row.
  if (row == 1) return k > 0 ? RowMode{k, 1, 1, 0} : kOptimalMode;
  if (row == 2 || row == 3) return k >= 0 ? kUnitMode : kOptimalMode;
  return kOptimalMode;
}

RowResults computeRow(const RowInputs& inputs, const RowMode& mode) {
  const Single x1 = inputs.x[0], x2 = inputs.x[1], x3 = inputs.x[2], x4 = inputs.x[3],
               x5 = inputs.x[4], x6 = inputs.x[5], x7 = inputs.x[6];
  RowResults r;
  r.pr = storeRatio({x1, x2, x3, x4, x5}, mode, Location::RowPr);
  r.ps = storeRatio({x6, x7, x3, x4, x5}, mode, Location::RowPs);
  r.er = storeWeighted(r.pr, x1, x3, Location::RowEr);
  r.es = storeWeighted(r.ps, x6, x3, Location::RowEs);
  return r;
}

void runTablePass(Run& run, Single k, Single system) {
  run.tables.openTables();
  drawHeadings(run.console.screen);
  // The loop variables are singles like every number of the program, so a
  // fractional S gives fractional tables (S = 1.25 runs 1.5 and 2.5). The
  // limit and the step are fixed before the first pass.
  const Single last = storeSingle(2 * static_cast<Extended>(system), Location::PassTimesTwo);
  const Single first = storeSingle(static_cast<Extended>(last) - 1, Location::PassFirstTable);
  int pass = 0;
  for (Single table = first; table <= last;
       table = storeSingle(static_cast<Extended>(table) + 1, Location::PassNextTable), ++pass) {
    int base = static_cast<Extended>(table) == static_cast<Extended>(last) - 1 ? kLeftColumn
                                                                               : kRightColumn;
    for (Single row = 1; row <= kRowsPerTable;
         row = storeSingle(static_cast<Extended>(row) + 1, Location::PassNextRow)) {
      int fileNumber = 0;
      RowInputs inputs = readRow(run.tables, table, fileNumber);
      RowResults results = computeRow(inputs, rowMode(k, static_cast<int>(row)));
      run.results.add(pass, fileNumber, showRow(run, row, base, results));
    }
  }
  closeSixTables(run.tables);
  endProgram();
}
