#pragma once
// The frame of the table file tests: a fresh run whose opens go to files in
// memory, and the report that a stop leaves on the screen.

#include <gtest/gtest.h>

#include <string>

#include "app/memory_files.h"
#include "app/table_files.h"
#include "console/screen.h"
#include "runtime/program_end.h"

// The row that the error report was written on, up to the cursor.
inline std::string reportOnScreen() {
  const TextScreen& s = screen();
  std::string text;
  for (int column = 1; column < s.cursorColumn(); ++column)
    text += static_cast<char>(s.cell(s.cursorRow(), column).ch);
  return text;
}

// Runs `action`; the error report it stopped with, or "" when it went on.
template <class Action>
std::string stopReport(Action action) {
  try {
    action();
  } catch (const ProgramEnd& end) {
    return end.reason == EndReason::Error ? reportOnScreen() : "(end without report)";
  }
  return "";
}

class MemoryTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    beginProgram();
    closeAllTables();
    previous_ = installFileServices(&files);
  }
  void TearDown() override {
    closeAllTables();
    installFileServices(previous_);
  }

  MemoryFiles files;

 private:
  FileServices* previous_ = nullptr;
};
