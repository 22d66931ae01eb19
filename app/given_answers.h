#pragma once
// Answers given on the command line, typed into the run: the keys of each
// given answer, then Enter, in the place of that entry's keystrokes
// (GivenAnswers, console/entry_line.h). An entry with no answer given takes
// the terminal's keys as ever.
//
//   Run run(terminal, tables);
//   giveAnswers(run.console, "0,5", nullptr);  // K given, S asked

#include <string_view>
#include <vector>

#include "seam/keys.h"

struct Console;

// Gives the console the answers `coefficient` (K) and `system` (S), UTF-8,
// each null when not given.
void giveAnswers(Console& console, const char* coefficient, const char* system);

// The keys that type `text` (UTF-8): a character of code page 866 as its
// code, any other (or a byte that is no UTF-8) as a key without one.
std::vector<KeyCode> keysOfText(std::string_view text);
