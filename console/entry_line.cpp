#include "console/entry_line.h"

#include "console/console.h"
#include "runtime/program_end.h"

namespace {

constexpr char kErase[] = {29, ' ', 29};

bool isTyped(KeyCode key) { return key >= 0x20 && key <= 0x7E; }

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

}  // namespace

KeyCode waitKey(Host& host) {
  if (host.breakRequested()) endOnBreak();
  KeyEvent event = host.nextKey();
  // The end of input is a break: no key will ever come.
  if (event.kind != KeyEvent::Kind::Key) endOnBreak();
  return event.code;
}

void readEntryLine(Console& console) {
  EntryLine& line = console.entry;
  line.length = 0;
  console.screen.showCursor();
  for (;;) {
    KeyCode key = waitKey(console.host);
    if (key == kKeyEnter) break;
    if (isTyped(key)) {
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
