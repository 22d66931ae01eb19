/*
 * Runs the program on scripted keys, keeping only the end's reason.
 */
#include "tests/support/typed_run.h"

#include "app/run_whist.h"
#include "tests/support/scripted_keys.h"

EndReason runTyped(const char* typed) {
  ScriptedKeys keys;
  keys.type(typed);
  return runWhist(keys).reason;
}
