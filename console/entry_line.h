#pragma once
// The line editor behind every keyboard entry.

#include "runtime/locations.h"

struct Console;

constexpr int kMaxEntryLength = 255;

// The entry line of a run, reserved once and overwritten by every entry: up
// to 255 printable characters of code page 866 and a terminating zero.
struct EntryLine {
  char text[kMaxEntryLength + 1] = {};
  int length = 0;
};

// Fills the console's entry line from the keyboard until Enter, echoing at
// the cursor. A break request, pending or arriving while it waits, ends the
// program, and so does input that cannot be read. Keys that end inside an
// entry holding a character enter it, as a final Enter would; at an empty
// entry their end is a break, since no answer will ever come, and the end
// names the entry's place `where`.
void readEntryLine(Console& console, Location where);
