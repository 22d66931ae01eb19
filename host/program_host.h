#pragma once
// Where the program's entry (main.cpp) and the host of the platform meet.
// CMake links into the program the entry of the platform it is built for
// (whist_entry_posix, _windows or _web, an object library of that folder),
// which defines programHost(); so no source needs to ask which platform it
// is on.

#include "seam/host.h"

// The one host of the process, made at the first call: before anything
// else can take the number of a closed standard stream. It is kept off the
// stack, since its buffers are larger than a small stack.
Host& programHost();

// The whole program on `host`, with the version of this build; defined by
// the entry, for the host's other ways in (the page's check of its tables).
int runOnHost(Host& host, int argc, const char* const* argv);
