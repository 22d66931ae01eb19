#include "console/entry_line.h"

#include <optional>

#include "console/console.h"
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
std::optional<KeyCode> waitKey(Host& host) {
  if (host.breakRequested()) endOnBreak();
  KeyEvent event = host.nextKey();
  switch (event.kind) {
    case KeyEvent::Kind::Key: return event.code;
    case KeyEvent::Kind::EndOfInput: return std::nullopt;
    case KeyEvent::Kind::InputFailed: endOnLostInput(event.failure);
    case KeyEvent::Kind::Break: break;
  }
  endOnBreak();
}

}  // namespace

void readEntryLine(Console& console, Location where) {
  EntryLine& line = console.entry;
  line.length = 0;
  console.screen.showCursor();
  for (;;) {
    std::optional<KeyCode> next = waitKey(console.host);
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
