#pragma once
// Helpers for the tests of text the program writes: its lines and their
// width on a terminal.

#include <string>
#include <vector>

// The lines of `text`, without their line ends.
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
    end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
  }
  return lines;
}

// The columns of UTF-8 text: one per character, not per byte.
inline int columnsOf(const std::string& line) {
  int columns = 0;
  for (unsigned char byte : line) columns += (byte & 0xC0) != 0x80;
  return columns;
}
