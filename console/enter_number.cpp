#include "console/enter_number.h"

#include "console/console.h"
#include "numbers/parse_number.h"

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// A keyboard with a decimal comma (a Russian layout's decimal key) types
// "0,5" for 0.5: in an entry a comma is the decimal point. The screen keeps
// what was typed; table files keep the comma as a separator.
void readCommaAsPoint(std::string_view text, char* number) {
  for (std::size_t i = 0; i < text.size(); ++i) number[i] = text[i] == ',' ? '.' : text[i];
}
}  // namespace

EntryReading readEntryText(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && isBlank(text[start])) ++start;
  std::size_t end = text.size();
  while (end > start && isBlank(text[end - 1])) --end;
  // An entry holds 255 characters at most: of a longer text, as much is read.
  text = text.substr(start, kMaxEntryLength);
  char number[kMaxEntryLength];
  readCommaAsPoint(text, number);
  EntryReading reading;
  int numberLength = 0;
  reading.value = parseNumber(number, static_cast<int>(text.size()), numberLength);
  reading.whole = numberLength > 0 && static_cast<std::size_t>(numberLength) == end - start;
  return reading;
}

Single enterNumber(Console& console, bool cue, Location where) {
  if (cue) console.screen.putText("? ");
  readEntryLine(console, where);
  // Enter itself is never echoed; this line end is all that follows the text.
  console.screen.endLine();
  const EntryLine& line = console.entry;
  const EntryReading reading = readEntryText({line.text, static_cast<std::size_t>(line.length)});
  return storeSingle(reading.value, where);
}
