#include "app/run.h"

#include "app/end_of_run.h"
#include "app/table_pass.h"
#include "app/texts.h"
#include "console/console.h"
#include "console/entry_line.h"

namespace {
// The number of one entry, with the text it was read from.
GivenNumber enterAnswer(Console& console, bool cue, Location where) {
  GivenNumber answer;
  answer.read = enterNumber(console, cue, where);
  answer.given = console.entry;
  return answer;
}
}  // namespace

DialogueAnswers askCoefficientAndSystem(Console& console) {
  TextScreen& s = console.screen;
  s.setColour(kPageColour, kPageBackground, Location::DialoguePageColour);
  // The cleared screen takes the page's colours.
  s.clearScreen();
  s.setColour(kDialogueColour, kPageBackground, Location::DialogueQuestionColour);
  s.moveCursor(1, 1, Location::DialogueMoveK);
  s.writeText(kPromptK.view());
  GivenNumber k = enterAnswer(console, true, Location::DialogueEnterK);
  s.moveCursor(2, 1, Location::DialogueMoveS);
  s.writeText(kPromptS.view());
  GivenNumber system = enterAnswer(console, false, Location::DialogueEnterS);
  return {k, system};
}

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
