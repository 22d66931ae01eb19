#include "console/enter_number.h"

#include "console/console.h"
#include "numbers/parse_number.h"

namespace {
bool isLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// A keyboard with a decimal comma (a Russian layout's decimal key) types
// "0,5" for 0.5: in an entry a comma is the decimal point. The screen keeps
// what was typed; table files keep the comma as a separator.
void readCommaAsPoint(const EntryLine& line, int start, char* text) {
  for (int i = start; i < line.length; ++i)
    text[i - start] = line.text[i] == ',' ? '.' : line.text[i];
}
}  // namespace

Single enterNumber(Console& console, bool cue, Location where) {
  if (cue) console.screen.putText("? ");
  readEntryLine(console);
  // Enter itself is never echoed; this line end is all that follows the text.
  console.screen.endLine();
  const EntryLine& line = console.entry;
  int start = 0;
  while (start < line.length && isLeadingBlank(line.text[start])) ++start;
  // As large as the line itself, terminating zero included.
  char number[sizeof line.text];
  readCommaAsPoint(line, start, number);
  Extended value = parseNumber(number, line.length - start);
  return storeSingle(value, where);
}
