#pragma once
// The console of a run on a test host, for the tests of the console layer:
// keys typed by a script, the screen the console's own.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/console.h"
#include "tests/support/test_helpers.h"
#include "tests/support/test_host.h"

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() { fresh(); }

  // A new host and console: the start state of a run.
  void fresh() {
    console_.reset();
    host_.emplace();
    console_.emplace(*host_);
  }

  TestHost& host() { return *host_; }
  Console& console() { return *console_; }
  TextScreen& screen() { return console_->screen; }
  std::string row(int r) { return screenRowText(screen(), r); }
  std::string line() { return std::string(console_->entry.text, console_->entry.length); }

 private:
  std::optional<TestHost> host_;
  std::optional<Console> console_;
};
