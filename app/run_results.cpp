#include "app/run_results.h"

#include <algorithm>

ShownValue RunResults::shown(Single stored, const Piece& piece) {
  ShownValue value;
  value.stored = stored;
  std::string_view text = piece.view();
  const std::size_t first = std::min(text.find_first_not_of(' '), text.size());
  text.remove_prefix(first);
  text = text.substr(0, text.find(' '));
  value.length = static_cast<int>(std::min(text.size(), sizeof value.shown));
  std::copy_n(text.begin(), value.length, value.shown);
  return value;
}

void RunResults::add(int pass, int fileNumber, const ResultRow& row) {
  if (pass < 0 || pass >= kResultPasses) return;
  ResultPass& p = passes[pass];
  if (pass >= passCount) {
    passCount = pass + 1;
    p.fileNumber = fileNumber;
  }
  if (p.rowCount < kResultRows) p.rows[p.rowCount++] = row;
}
