#pragma once
// The frame of the table file tests: a fresh run whose opens go to files in
// memory, and stops that end as a run ends.

#include <gtest/gtest.h>

#include "app/run_whist.h"
#include "app/table_files.h"
#include "console/screen.h"
#include "runtime/program_end.h"
#include "tests/support/memory_files.h"
#include "tests/support/test_helpers.h"

// Runs `action` as part of a run: a stop ends it as every run ends (the
// report drawn, the tables closed). The report of the error it stopped
// with, "(end without report)", or "" when it went on.
template <class Action>
std::string endOfRunReport(Action action) {
  std::string report = stopReport([&] {
    try {
      action();
    } catch (const ProgramEnd& end) {
      finishRun(end);
      throw;
    }
  });
  return report;
}

class MemoryTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    beginProgram();
    screen().reset();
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
