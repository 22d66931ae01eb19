#include "app/dialogue.h"

#include "app/texts.h"
#include "console/console.h"
#include "console/enter_number.h"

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
