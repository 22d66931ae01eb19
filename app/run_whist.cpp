/*
 * Runs the dialogue and the table pass from a reset state; the ProgramEnd thrown out of either is
 * caught, wound up by finishRun and returned.
 */
#include "app/run_whist.h"

#include "app/dialogue.h"
#include "app/table_file_list.h"
#include "app/table_files.h"
#include "app/table_pass.h"
#include "console/error_report.h"
#include "console/screen.h"

ProgramEnd runWhist(KeySource& keys) {
  beginProgram();
  screen().reset();
  // Shared state, which would otherwise carry over from an earlier run.
  tableFileList().lastAccess = {};
  try {
    DialogueAnswers answers = askCoefficientAndSystem(keys);
    runTablePass(answers.coefficient, answers.system);
  } catch (const ProgramEnd& end) {
    finishRun(end);
    return end;
  }
}

void finishRun(const ProgramEnd& end) {
  if (end.reason == EndReason::Error) showErrorReport(end.errorNumber, end.where);
  closeAllTables();
  screen().restoreCursor();
}
