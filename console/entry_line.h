#pragma once
// Keyboard entry: the line editor behind every entry, and the entry of one
// number through it.

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/arithmetic.h"
#include "runtime/locations.h"
#include "seam/keys.h"

struct Console;

constexpr int kMaxEntryLength = 255;

// The entry line of a run, reserved once and overwritten by every entry: up
// to 255 printable characters of code page 866 and a terminating zero.
struct EntryLine {
  char text[kMaxEntryLength + 1] = {};
  int length = 0;
};

// Answers given before the run (on the command line), typed into its
// entries in the order the run asks them: the keys of an entry's answer,
// Enter last, take the place of its keystrokes and go through the same
// editor, so the screen, the errors and the status are those of typing
// them. An entry with no answer given takes the terminal's keys.
class GivenAnswers {
 public:
  // The answer of the next entry after those given so far; `keys` empty
  // when that entry takes the terminal's keys.
  void give(std::vector<KeyCode> keys) { answers_.push_back(std::move(keys)); }
  // The keys given for the entry that begins now, or null; each call is
  // the next entry's.
  const std::vector<KeyCode>* nextEntry() {
    const std::size_t entry = entries_++;
    if (entry >= answers_.size() || answers_[entry].empty()) return nullptr;
    return &answers_[entry];
  }

 private:
  std::vector<std::vector<KeyCode>> answers_;
  std::size_t entries_ = 0;
};

// Fills the console's entry line from its given answer or the keyboard
// until Enter, echoing at the cursor. A break request, pending or arriving
// while it waits, ends the program, and so does input that cannot be read;
// one that is pending wins over the keys of an answer as over keys typed
// ahead. Keys that end inside an entry holding a character enter it, as a
// final Enter would; at an empty entry their end is a break, since no
// answer will ever come, and the end names the entry's place `where`.
void readEntryLine(Console& console, Location where);

// With `cue`, "? " is written first. The number is taken from the start of
// the typed line, after blanks, with a comma read as the decimal point; a
// value beyond single range stops with error 6 at `where`, after the entry's
// line end.
Single enterNumber(Console& console, bool cue, Location where);

// The number an entry holding `text` gives, read as enterNumber reads it,
// before it is stored; `whole` tells whether the number is all of the text,
// blanks before and after it aside.
struct EntryReading {
  Extended value = 0;
  bool whole = false;
};
EntryReading readEntryText(std::string_view text);
