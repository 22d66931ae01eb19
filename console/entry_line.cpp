#include "console/entry_line.h"

#include <optional>

#include "console/console.h"
#include "numbers/parse_number.h"
#include "runtime/program_end.h"

namespace {

constexpr char kErase[] = {29, ' ', 29};

// One cell back, a blank, one cell back: across a row boundary the blank in
// the last column moves the cursor on, and the second step brings it back.
void eraseLast(Console& console) {
  --console.entry.length;
  console.screen.putText({kErase, sizeof kErase});
}

void type(Console& console, KeyCode key) {
  EntryLine& line = console.entry;
  if (line.length == kMaxEntryLength) return;
  char c = static_cast<char>(key);
  line.text[line.length++] = c;
  console.screen.putText({&c, 1});
}

// The next keystroke; none at the end of the input.
std::optional<KeyCode> waitKey(Terminal& terminal) {
  if (terminal.breakRequested()) endOnBreak();
  KeyEvent event = terminal.nextKey();
  switch (event.kind) {
    case KeyEvent::Kind::Key: return event.code;
    case KeyEvent::Kind::EndOfInput: return std::nullopt;
    case KeyEvent::Kind::InputFailed: endOnLostInput(event.failure);
    case KeyEvent::Kind::Break: break;
  }
  endOnBreak();
}

// The next key of an answer given; the break request is asked for before
// each, as before a key typed.
std::optional<KeyCode> givenKey(Terminal& terminal, const std::vector<KeyCode>& keys,
                                std::size_t& next) {
  if (terminal.breakRequested()) endOnBreak();
  if (next == keys.size()) return std::nullopt;
  return keys[next++];
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// A keyboard with a decimal comma (a Russian layout's decimal key) types
// "0,5" for 0.5: in an entry a comma is the decimal point. The screen keeps
// what was typed; table files keep the comma as a separator.
void readCommaAsPoint(std::string_view text, char* number) {
  for (std::size_t i = 0; i < text.size(); ++i) number[i] = text[i] == ',' ? '.' : text[i];
}

}  // namespace

void readEntryLine(Console& console, Location where) {
  EntryLine& line = console.entry;
  const std::vector<KeyCode>* given = console.given.nextEntry();
  std::size_t nextGiven = 0;
  line.length = 0;
  console.screen.showCursor();
  for (;;) {
    std::optional<KeyCode> next =
        given ? givenKey(console.terminal, *given, nextGiven) : waitKey(console.terminal);
    if (!next && line.length == 0) endOnInputEnd(where);
    if (!next || *next == kKeyEnter) break;
    KeyCode key = *next;
    if (isCharacterKey(key)) {
      type(console, key);
    } else if (key == kKeyBackspace || key == kKeyLeftArrow) {
      if (line.length > 0) eraseLast(console);
    } else if (key == kKeyEscape) {
      while (line.length > 0) eraseLast(console);
    }
  }
  line.text[line.length] = '\0';
  console.screen.hideCursor();
}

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
