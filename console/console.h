#pragma once
// The console of one run: its screen and its entry line, on the host's
// display and keyboard. A run owns one; nothing of it outlives the run.

#include "console/entry_line.h"
#include "console/screen.h"
#include "seam/host.h"

struct Console {
  explicit Console(Host& host) : host(host), screen(host) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Host& host;
  TextScreen screen;
  EntryLine entry;
};
