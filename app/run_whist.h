#pragma once
// A whole run: the dialogue, then the table pass, and the end of the run
// by whatever path it takes.

#include "console/key_source.h"
#include "runtime/program_end.h"

// Runs the program on `keys` and the screen, with the file services
// installed, and returns how it ended. Every end passes through here: an
// error stop leaves its report on the screen; the tables still open are
// closed; the cursor is given back.
ProgramEnd runWhist(KeySource& keys);

// What every end of a run does: an error's report, then the tables still
// open closed (a failure ignored), then the cursor given back.
void finishRun(const ProgramEnd& end);
