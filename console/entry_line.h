#pragma once
// The line editor behind every keyboard entry.

#include "console/key_source.h"

constexpr int kMaxEntryLength = 255;

// The one entry line, reserved once and overwritten by every entry: up to 255
// printable ASCII characters and a terminating zero.
struct EntryLine {
  char text[kMaxEntryLength + 1] = {};
  int length = 0;
};

extern EntryLine entryLine;

// The next keystroke. A break request, pending or arriving while it waits,
// ends the program; so does the end of input.
KeyCode waitKey(KeySource& keys);

// Fills entryLine from the keyboard until Enter, echoing at the cursor.
void readEntryLine(KeySource& keys);
