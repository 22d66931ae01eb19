#include "app/row_computation.h"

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
