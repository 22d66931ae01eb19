#include "app/dialogue.h"

#include "app/table_pass.h"
#include "app/texts.h"
#include "console/enter_number.h"
#include "console/screen.h"
#include "runtime/program_end.h"

void runProgram(KeySource& keys) {
  beginProgram();
  TextScreen& s = screen();
  s.setColour(10, 8, Location::DialogueColourGreen);
  s.clearScreen();
  s.setColour(14, 8, Location::DialogueColourYellow);
  s.moveCursor(1, 1, Location::DialogueMoveK);
  s.writeText(kPromptK.view());
  // Nothing is validated: 0 asks for the optimal coefficient, and any S goes on.
  Single k = enterNumber(keys, true, Location::DialogueEnterK);
  s.moveCursor(2, 1, Location::DialogueMoveS);
  s.writeText(kPromptS.view());
  Single system = enterNumber(keys, false, Location::DialogueEnterS);
  runTablePass(k, system);
}
