/*
 * Runs one short session from beginProgram() to an optional finishRun(), reading keys from the
 * terminal and drawing through a TextScreen of its own.
 */
#include "tests/support/echo_keys.h"

#include "console/screen.h"
#include "runtime/program_end.h"

void echoKeysOnScreen(Terminal& terminal, bool finish) {
  beginProgram();
  terminal.beginRun();
  TextScreen screen(terminal);
  screen.setColour(10, 8, Location::None);
  screen.clearScreen();
  screen.writeText("Hi \x86");  // "Ж" in code page 866
  screen.endLine();
  screen.showCursor();
  for (;;) {
    KeyEvent event = terminal.nextKey();
    if (event.kind != KeyEvent::Kind::Key) break;
    if (event.code == kKeyEnter) break;
    // Left arrow, backspace and the characters from 80h up are dropped here, and the loop goes on.
    if (event.code < 0x20 || event.code > 0x7E) continue;
    char c = static_cast<char>(event.code);
    screen.putText({&c, 1});
  }
  screen.restoreCursor();
  if (finish) terminal.finishRun(screen.image(), false);
}
