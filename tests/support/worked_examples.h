#pragma once
// The tables of worked examples in tests/data/*.txt, which the unit tests and
// the model's test both read, so that each example is written once.
//
// One case a line, its columns parted by "|"; blanks around a column do not
// count. A text in double quotes keeps its blanks and may hold \t, \n, \r,
// \", \\ and \xHH; a "#" outside quotes begins a comment to the end of the
// line. A number is a decimal or hexadecimal float text: as it stands it is
// the extended value nearest to it, with an "f" after it the single nearest.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/arithmetic.h"

#ifndef WHIST_WORKED_EXAMPLES_DIR
#define WHIST_WORKED_EXAMPLES_DIR "tests/data"
#endif

namespace worked_examples {

struct Case {
  std::string where;  // "file.txt:12", for the messages of a failing case
  std::vector<std::string> columns;
};

inline int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The character after a backslash at text[i], and how many characters the
// escape takes after the backslash.
inline char escaped(const std::string& text, std::size_t i, std::size_t& length) {
  length = 1;
  switch (text[i]) {
    case 't': return '\t';
    case 'n': return '\n';
    case 'r': return '\r';
    case 'x':
      length = 3;
      return static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
    default: return text[i];
  }
}

inline std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The columns of one line, quoted texts undone; none for a blank or comment line.
inline std::vector<std::string> columnsOf(const std::string& line) {
  std::vector<std::string> columns;
  std::string column;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '\\' && i + 1 < line.size()) {
      std::size_t length = 0;
      column += escaped(line, i + 1, length);
      i += length;
    } else if (c == '"') {
      quoted = !quoted;
      column += '\x01';  // marks a quoted stretch, so that its blanks stay
    } else if (!quoted && (c == '#' || c == '|')) {
      columns.push_back(column);
      column.clear();
      if (c == '#') break;
    } else {
      column += c;
    }
  }
  columns.push_back(column);
  for (std::string& text : columns) {
    text = trimmed(text);
    std::string plain;
    for (char c : text)
      if (c != '\x01') plain += c;
    text = plain;
  }
  while (!columns.empty() && columns.back().empty()) columns.pop_back();
  return columns;
}

// Every case of tests/data/`fileName`, each with `columnCount` columns; a
// table that cannot be read, or a line with another count, fails the test.
inline std::vector<Case> read(const std::string& fileName, std::size_t columnCount) {
  std::vector<Case> cases;
  std::ifstream in(std::string(WHIST_WORKED_EXAMPLES_DIR) + "/" + fileName, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << WHIST_WORKED_EXAMPLES_DIR << "/" << fileName;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Case c{fileName + ":" + std::to_string(number), columnsOf(line)};
    if (c.columns.empty()) continue;
    EXPECT_EQ(c.columns.size(), columnCount) << c.where;
    c.columns.resize(columnCount);
    cases.push_back(c);
  }
  EXPECT_FALSE(cases.empty()) << fileName << " holds no case";
  return cases;
}

inline bool endsInF(const std::string& text) {
  return !text.empty() && (text.back() == 'f' || text.back() == 'F') &&
         text.find_first_of("xX") == std::string::npos;
}

// A number column: the extended value nearest to it, or with a trailing "f"
// the single nearest (strtold and strtof round correctly).
inline Extended numberValue(const std::string& text) {
  if (endsInF(text)) return static_cast<Extended>(std::strtof(text.c_str(), nullptr));
  return static_cast<Extended>(std::strtold(text.c_str(), nullptr));
}

// A column that holds a single, with or without the "f".
inline float singleValue(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

}  // namespace worked_examples
