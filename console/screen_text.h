#pragma once
// A row of the screen as text, for tests: its code page 866 characters with
// the trailing blanks removed.

#include <string>

#include "console/screen.h"

inline std::string screenRowText(const TextScreen& s, int row) {
  std::string text;
  for (int c = 1; c <= s.width(); ++c) text += static_cast<char>(s.cell(row, c).ch);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

inline std::string screenRowText(int row) { return screenRowText(screen(), row); }
