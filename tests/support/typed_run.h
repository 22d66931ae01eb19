#pragma once
// A whole run in process, for tests and benchmarks: the keys are typed by a
// script, the screen is the in-memory one.

#include "runtime/program_end.h"

// Runs the program with `typed` as its keys (each byte one key, "\r" Enter)
// and returns how the run ended; the end of the keys ends it as a break does.
EndReason runTyped(const char* typed);
