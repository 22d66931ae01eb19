#include "app/run.h"

#include "app/dialogue.h"
#include "app/end_of_run.h"
#include "app/table_pass.h"

ProgramEnd runWhist(Run& run) {
  beginProgram();
  try {
    DialogueAnswers answers = askCoefficientAndSystem(run.console);
    run.results.coefficient = answers.coefficient;
    run.results.system = answers.system;
    runTablePass(run, answers.coefficient.read, answers.system.read);
  } catch (ProgramEnd& end) {
    // The table the run was at is the one an error's words name.
    recordTableOfEnd(end, run.tables.lastAccess());
    showEnd(run, end);
    return end;
  }
}
