#pragma once
// The six tables of a run, held in memory, for the tests and benchmarks that
// run the whole program: those in examples/ when all six are there,
// otherwise six well-formed tables of four rows of seven numbers.

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/table_files.h"
#include "tests/support/memory_files.h"

#ifndef WHIST_EXAMPLES_DIR
#define WHIST_EXAMPLES_DIR "examples"
#endif

namespace examples {

inline bool readWholeFile(const std::string& path, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Rows in the shape of the example tables, different for every file. Each
// column stays below ten above its own base, so that no denominator of a row
// can come out zero.
inline std::string madeUpTable(int fileNumber) {
  constexpr int kColumnBase[7] = {70, 30, 12, 22, 20, 60, 30};
  std::ostringstream text;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 7; ++column) {
      int index = fileNumber * 28 + row * 7 + column;
      int hundredths = kColumnBase[column] * 100 + index * 7919 % 1000;
      text << (column == 0 ? "" : " ") << hundredths / 100 << '.' << hundredths / 10 % 10
           << hundredths % 10;
    }
    text << "\r\n";
  }
  return text.str();
}

// The text of table `fileNumber` (1 ... 6): the file in examples/, or a
// made-up one when it cannot be read.
inline std::string tableText(int fileNumber, bool& fromExamples) {
  std::string content;
  fromExamples =
      readWholeFile(std::string(WHIST_EXAMPLES_DIR) + "/" + kTableNames[fileNumber], content);
  return fromExamples ? content : madeUpTable(fileNumber);
}

// Fills `files` with the six tables, all from examples/ or all made up;
// returns which.
inline std::string loadTables(MemoryFiles& files) {
  std::string contents[kTableCount + 1];
  bool allThere = true;
  for (int n = 1; n <= kTableCount; ++n) {
    bool fromExamples = false;
    contents[n] = tableText(n, fromExamples);
    allThere = allThere && fromExamples;
  }
  for (int n = 1; n <= kTableCount; ++n)
    files.add(kTableNames[n], allThere ? contents[n] : madeUpTable(n));
  return allThere ? "examples/" : "made-up tables";
}

}  // namespace examples
