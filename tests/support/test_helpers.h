#pragma once
// Helpers the unit tests of the console and above share: the screen's rows
// as text, and the report of a stop.

#include <string>

#include "console/screen.h"
#include "tests/support/stop_report.h"

// A row of the screen: its code page 866 characters, trailing blanks removed.
inline std::string screenRowText(const TextScreen& s, int row) {
  std::string text;
  for (int c = 1; c <= s.width(); ++c) text += static_cast<char>(s.cell(row, c).ch);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
