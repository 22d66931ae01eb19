#pragma once
// One run of the program: the dialogue, then the table pass, and its end by
// whatever path it takes. A run owns everything it works on (its console,
// the active picture of its output, its table files) and nothing of it
// outlives the run, so two runs in one process are independent.

#include "app/run_results.h"
#include "app/table_files.h"
#include "console/console.h"
#include "numbers/picture.h"
#include "runtime/program_end.h"
#include "seam/host.h"

struct Run {
  // The start state of a run, shown on `host`.
  explicit Run(Host& host) : console(host), tables(host) {}
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  Console console;
  ActivePicture picture;
  TableFileList tables;
  // What the table pass has shown so far.
  RunResults results;
};

// Runs the program once and returns how it ended, with the table it was
// at. Every end passes through here: an error stop leaves its report on the
// screen, the tables still open are closed, the cursor is given back.
ProgramEnd runWhist(Run& run);
