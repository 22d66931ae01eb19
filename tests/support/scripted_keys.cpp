/*
 * Plays keys_ in order; once next_ reaches breakAt_ it stays there, so every later call reports
 * the break.
 */
#include "tests/support/scripted_keys.h"

#include "runtime/program_end.h"

KeyEvent ScriptedKeys::nextKey() {
  if (next_ == breakAt_) {
    breakRequest = 1;
    return {KeyEvent::Kind::Break};
  }
  if (next_ == keys_.size()) return {KeyEvent::Kind::EndOfInput};
  return {KeyEvent::Kind::Key, keys_[next_++]};
}
