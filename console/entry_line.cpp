#include "console/entry_line.h"

#include "console/screen.h"
#include "runtime/program_end.h"

EntryLine entryLine;

namespace {

constexpr char kErase[] = {29, ' ', 29};

bool isTyped(KeyCode key) { return key >= 0x20 && key <= 0x7E; }

// One cell back, a blank, one cell back: across a row boundary the blank in
// the last column moves the cursor on, and the second step brings it back.
void eraseLast() {
  --entryLine.length;
  screen().putText({kErase, sizeof kErase});
}

void type(KeyCode key) {
  if (entryLine.length == kMaxEntryLength) return;
  char c = static_cast<char>(key);
  entryLine.text[entryLine.length++] = c;
  screen().putText({&c, 1});
}

}  // namespace

KeyCode waitKey(KeySource& keys) {
  for (;;) {
    if (breakRequest) endOnBreak();
    KeyEvent event = keys.nextKey();
    if (event.kind == KeyEvent::Kind::Key) return event.code;
    // The end of input is a break: no key will ever come.
    breakRequest = 1;
  }
}

void readEntryLine(KeySource& keys) {
  entryLine.length = 0;
  screen().showCursor();
  for (;;) {
    KeyCode key = waitKey(keys);
    if (key == kKeyEnter) break;
    if (isTyped(key)) {
      type(key);
    } else if (key == kKeyBackspace || key == kKeyLeftArrow) {
      if (entryLine.length > 0) eraseLast();
    } else if (key == kKeyEscape) {
      while (entryLine.length > 0) eraseLast();
    }
  }
  entryLine.text[entryLine.length] = '\0';
  screen().hideCursor();
}
