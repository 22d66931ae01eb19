#pragma once
// One keyboard entry of one number.

#include <string_view>

#include "runtime/arithmetic.h"
#include "runtime/locations.h"

struct Console;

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
