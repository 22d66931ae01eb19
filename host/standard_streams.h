#pragma once
// The standard streams: plain text out, for the command-line answers, the
// final screen as text and the words after an error stop.

#include <string_view>

// How a write to a standard stream went.
struct StreamWrite {
  bool written = true;
  // When not written: the system's words for the failure.
  const char* failure = "";
};

StreamWrite writeStandardOutput(std::string_view text);
StreamWrite writeStandardError(std::string_view text);

// Standard input, output and error found closed are opened on the null
// device, before anything else can take their numbers: a closed input then
// reads as the end of input, and a closed output takes what is written.
void openClosedStandardStreams();
