#pragma once
// The one-line report of an error stop: "Error", the number, " at pgm-ctr:"
// and the place, each number in the plain form, in light grey on a new row.

#include "runtime/locations.h"

class TextScreen;

// The text of the report, "Error 62  at pgm-ctr: 571 ", in code page 866.
// Returns its length; `out` holds at least kErrorReportCapacity bytes.
constexpr int kErrorReportCapacity = 64;
int formatErrorReport(int number, int location, char* out);

// Writes the report on the screen: light grey on black, from column 1 of
// the row below the cursor (after a scroll from the last rows), with no
// line end after it. Answers no break request.
void showErrorReport(TextScreen& screen, int number, Location where);
