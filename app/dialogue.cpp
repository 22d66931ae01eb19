/*
 * Asks for K on the first row and S on the second, on a freshly cleared screen.
 */
#include "app/dialogue.h"

#include "app/texts.h"
#include "console/console.h"
#include "console/enter_number.h"

DialogueAnswers askCoefficientAndSystem(Console& console) {
  TextScreen& s = console.screen;
  s.setColour(kPageColour, kPageBackground, Location::DialoguePageColour);
  // The cleared screen takes the page's colours.
  s.clearScreen();
  s.setColour(kDialogueColour, kPageBackground, Location::DialogueQuestionColour);
  s.moveCursor(1, 1, Location::DialogueMoveK);
  s.writeText(kPromptK.view());
  Single k = enterNumber(console, true, Location::DialogueEnterK);
  s.moveCursor(2, 1, Location::DialogueMoveS);
  s.writeText(kPromptS.view());
  Single system = enterNumber(console, false, Location::DialogueEnterS);
  // Neither answer has been checked against the systems, but a number beyond single range has
  // already ended the dialogue as an error stop.
  return {k, system};
}
