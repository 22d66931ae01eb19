#include "console/enter_number.h"

#include "console/entry_line.h"
#include "console/parse_number.h"
#include "console/screen.h"

namespace {
bool isLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
}  // namespace

Single enterNumber(KeySource& keys, bool cue, Location where) {
  if (cue) screen().putText("? ");
  readEntryLine(keys);
  // Enter itself is never echoed; this line end is all that follows the text.
  screen().endLine();
  EntryLine& line = entryLine;
  line.scan = 0;
  while (line.scan < line.length && isLeadingBlank(line.text[line.scan])) ++line.scan;
  Extended value = parseNumber(line.text + line.scan, line.length - line.scan);
  Single stored = storeSingle(value, where);
  return stored;
}
