#include "console/enter_number.h"

#include "console/entry_line.h"
#include "numbers/parse_number.h"
#include "console/screen.h"

namespace {
bool isLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
}  // namespace

Single enterNumber(KeySource& keys, bool cue, Location where) {
  if (cue) screen().putText("? ");
  readEntryLine(keys);
  // Enter itself is never echoed; this line end is all that follows the text.
  screen().endLine();
  const EntryLine& line = entryLine;
  int start = 0;
  while (start < line.length && isLeadingBlank(line.text[start])) ++start;
  Extended value = parseNumber(line.text + start, line.length - start);
  return storeSingle(value, where);
}
