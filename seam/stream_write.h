#pragma once
// How a write of plain text to standard output or standard error went.

struct StreamWrite {
  bool written = true;
  // When not written: the system's words for the failure.
  const char* failure = "";
};
