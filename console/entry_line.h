#pragma once
// The line editor behind every keyboard entry.

#include "platform/host.h"
#include "platform/keys.h"

struct Console;

constexpr int kMaxEntryLength = 255;

// The entry line of a run, reserved once and overwritten by every entry: up
// to 255 printable characters and a terminating zero.
struct EntryLine {
  char text[kMaxEntryLength + 1] = {};
  int length = 0;
};

// The next keystroke. A break request, pending or arriving while it waits,
// ends the program; so does the end of input.
KeyCode waitKey(Host& host);

// Fills the console's entry line from the keyboard until Enter, echoing at
// the cursor.
void readEntryLine(Console& console);
