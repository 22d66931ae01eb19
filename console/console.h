#pragma once
// The console of one run: its screen and its entry line, on the terminal's
// display and keyboard, with the answers given before the run. A run owns
// one; nothing of it outlives the run.

#include "console/entry_line.h"
#include "console/screen.h"
#include "numbers/picture.h"
#include "runtime/arithmetic.h"
#include "runtime/locations.h"
#include "seam/terminal.h"

struct Console {
  explicit Console(Terminal& terminal) : terminal(terminal), screen(terminal) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Terminal& terminal;
  TextScreen screen;
  EntryLine entry;
  GivenAnswers given;
};

// The number output of an output statement, written through the active
// picture: a pending break request ends the run first; then the value's
// piece of the picture is written with the fit rule. Stops as formatField
// does at `where`. Returns the piece written.
Piece writeField(Console& console, ActivePicture& picture, Extended value, Location where);
