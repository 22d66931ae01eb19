#pragma once
// The table pass: both tables of the chosen system, row by row. For each
// row the weights of its position and its four results, computed from the
// row's seven numbers and written at their places on the screen.

#include <array>

#include "runtime/arithmetic.h"

// The seven numbers of a row in file order: X1 ... X7 in x[0] ... x[6].
// X1 and X2 belong to the responsible whist, X6 and X7 to the semi-responsible
// whist; X3, X4 and X5 are common to both.
struct RowInputs {
  std::array<Single, 7> x{};
};

// The weights of a row. Three combinations occur: the given coefficient
// {K, 1, 1, 0}, the unit coefficient {1, 1, 1, 0} and the optimal {0, 0, 0, 1}.
struct RowMode {
  Single k = 0;
  Single a = 0;
  Single b = 0;
  Single c = 0;
};

struct RowResults {
  Single pr = 0;  // ratio, responsible whist
  Single er = 0;  // weighted value, responsible whist
  Single ps = 0;  // ratio, semi-responsible whist
  Single es = 0;  // weighted value, semi-responsible whist
};

// The weights of row 1 ... 4 (n = 7 ... 10) under the entered coefficient K.
RowMode rowMode(Single k, int row);

// The four results, computed and stored in the order Pr, Ps, Er, Es. A zero
// denominator stops the program with error 11, a result beyond single range
// with error 6, each at the place of the result being computed.
RowResults computeRow(const RowInputs& inputs, const RowMode& mode);

struct Run;

// Opens the tables, draws the headings, reads, computes and shows every row
// of the two tables of system `system`, closes the tables and ends the run.
[[noreturn]] void runTablePass(Run& run, Single k, Single system);
