#pragma once
// A whole run in process, for tests and benchmarks: the keys typed by a
// script, the tables in memory, the screen the run's own.
//
//   TypedRun typed;
//   typed.host.files.add("S4.DAT", ...);
//   ProgramEnd end = typed.run("0\r1\r");
//   typed.row(8)

#include <optional>
#include <string>

#include "app/run.h"
#include "tests/support/test_helpers.h"
#include "tests/support/test_host.h"

class TypedRun {
 public:
  // Runs the program once with `typed` as its keys (each byte one key, "\r"
  // Enter) and returns how it ended; the end of the keys ends it as a break
  // does. A second call is a second run on the same host.
  ProgramEnd run(const char* typed) {
    host.retype(typed);
    host.beginRun();
    run_.emplace(host, host.files);
    return runWhist(*run_);
  }
  EndReason reasonOf(const char* typed) { return run(typed).reason; }

  const TextScreen& screen() const { return run_->console.screen; }
  std::string row(int r) const { return screenRowText(screen(), r); }

  TestHost host;

 private:
  std::optional<Run> run_;
};
