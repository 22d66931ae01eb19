#pragma once
// The results of a run as its screen shows them, kept as they are written:
// the two answers, each as entered and as read; for each pass (the left
// table, then the right) its table file and, for each row, the label n and
// the four values, each with its field as the picture wrote it and the
// single it was formed from. Room for all of them is reserved with the
// run: the per-row path allocates nothing.
//
// The same results as text for a script, in place of the screen: K and S,
// each as entered (the entry's text, whole) and as read (the shortest
// decimal of the single); then for each table (the left one, then the
// right one), with its system and its own players, and each whist
// (responsible, then semi-responsible), the rows n = 7 ... 10 with P and E
// twice: as the screen shows them (four places, or the overflow text) and
// as the shortest decimal that reads back to the single the run computed.
//
// CSV, one header line and one line per row, K and S on every one:
//
//   K,K_read,S,S_read,system,table,players,whist,n,P,E,P_stored,E_stored
//   "0,5",0.5,1,1,1,S4.DAT,4,responsible,7,0.6909,36.7802,0.69090736,36.780235
//
// JSON, one object:
//
//   {"K": {"given": "0,5", "read": 0.5},
//    "S": {"given": "1", "read": 1},
//    "tables": [
//     {"table": "S4.DAT", "system": 1, "system_name": "СОЧИ/ЛЕНИНГРАД", "players": 4,
//      "responsible": [{"n": 7, "P": "0.6909", "E": "36.7802",
//                       "P_stored": 0.69090736, "E_stored": 36.780235}, ...],
//      "semi-responsible": [...]},
//     ...]}
//
// The system's name is the second prompt's, in UTF-8.

#include <string>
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

// How a run shows its results: the screen (and its text where the screen
// was not seen), or the results alone as text on standard output.
enum class ResultFormat { Screen, Csv, Json };

// Every row of `results`; for ResultFormat::Screen nothing.
std::string resultText(const RunResults& results, ResultFormat format);
