#pragma once
// The results of a run as its screen shows them, kept as they are written:
// the two answers, each as entered and as read; for each pass (the left
// table, then the right) its table file and, for each row, the label n and
// the four values, each with its field as the picture wrote it and the
// single it was formed from. Room for all of them is reserved with the
// run: the per-row path allocates nothing.

#include <string_view>

#include "console/entry_line.h"
#include "numbers/picture.h"
#include "runtime/arithmetic.h"

constexpr int kResultPasses = 2;
constexpr int kResultRows = 4;

struct ShownValue {
  Single stored = 0;
  // The field of the piece without the picture's blanks: " 0.6909" as
  // "0.6909", an overflow as "%123.4000015258789".
  char shown[32] = {};
  int length = 0;
  std::string_view view() const { return {shown, static_cast<std::size_t>(length)}; }
};

// An answer of the dialogue: the entry's text whole, as typed (or given on
// the command line), and the single the run read from it.
struct GivenNumber {
  EntryLine given;
  Single read = 0;
  std::string_view givenView() const {
    return {given.text, static_cast<std::size_t>(given.length)};
  }
};

struct ResultRow {
  int label = 0;  // n = 7 ... 10
  ShownValue pr, er, ps, es;
};

struct ResultPass {
  int fileNumber = 0;
  ResultRow rows[kResultRows];
  int rowCount = 0;
};

struct RunResults {
  GivenNumber coefficient;  // K
  GivenNumber system;       // S
  ResultPass passes[kResultPasses];
  int passCount = 0;

  // The value `stored` as the picture wrote it in `piece`.
  static ShownValue shown(Single stored, const Piece& piece);
  // A row of pass `pass` (0: left, 1: right), read from `fileNumber`.
  void add(int pass, int fileNumber, const ResultRow& row);
};
