/*
 * Feeds typed keys to a whole run and returns why it ended.
 */
#include "app/typed_run.h"

#include "app/dialogue.h"
#include "console/scripted_keys.h"

EndReason runTyped(const char* typed) {
  ScriptedKeys keys;
  keys.type(typed);
  try {
    runProgram(keys);
  } catch (const ProgramEnd& end) {
    // A normal end arrives here too, not just errors.
    return end.reason;
  }
  return EndReason::Error;  // runProgram never returns
}
