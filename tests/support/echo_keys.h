#pragma once
// A small program for the tests of a host: it draws a line in colour, then
// shows every key it gets until Enter or the end of the keys, then ends the
// run on the terminal.

#include "seam/terminal.h"

// On a screen of its own, from the start state: "Hi Ж" in light green on
// black on row 1, then the typed characters on row 2, the cursor shown
// after them. With `finish` the run ends with finishRun; the terminal's text of
// the final screen, if any, follows on its standard output.
void echoKeysOnScreen(Terminal& terminal, bool finish);
