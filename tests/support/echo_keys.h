#pragma once
// A small program for the tests of a host session: it draws a line in
// colour, then shows every key it gets until Enter or the end of the keys.

#include "platform/keys.h"

// On screen(), from its start state: "Hi Ж" in light green on black on
// row 1, then the typed characters on row 2, the cursor shown after them.
void echoKeysOnScreen(KeySource& keys);
