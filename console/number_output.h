#pragma once
// A number written on the screen through the active picture.

#include "numbers/picture.h"
#include "runtime/arithmetic.h"
#include "runtime/locations.h"

struct Console;

// The number output of an output statement: a pending break request ends
// the run first; then the value's piece of the picture is written with the
// fit rule. Stops as formatField does at `where`. Returns the piece written.
Piece writeField(Console& console, ActivePicture& picture, Extended value, Location where);
