#pragma once
// One run of the program: the start-up dialogue, then the table pass, and
// its end by whatever path it takes. A run owns everything it works on (its
// console, the active picture of its output, its table files) and nothing
// of it outlives the run, so two runs in one process are independent.

#include "app/run_results.h"
#include "app/table_files.h"
#include "console/console.h"
#include "numbers/picture.h"
#include "runtime/program_end.h"
#include "seam/tables.h"
#include "seam/terminal.h"

struct Run {
  // The start state of a run, shown on `terminal`, its tables read from
  // `tables`.
  Run(Terminal& terminal, Tables& tables) : console(terminal), tables(tables) {}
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
// screen, the tables still open are closed, the cursor is restored.
ProgramEnd runWhist(Run& run);

// The start-up dialogue: the screen in the program's colours, then the
// questions for the whisting coefficient K and the system S.
struct DialogueAnswers {
  GivenNumber coefficient;  // K; 0 asks for the optimal coefficient
  GivenNumber system;       // S; 1, 2 and 3 name a pair of tables
};

// Clears the screen and asks for K and S. Nothing is validated: every
// number is an answer, and a text that is no number is 0.
DialogueAnswers askCoefficientAndSystem(Console& console);
