#pragma once
// A standard output found closed at the start: each host opens it on the
// null device before anything else can take its number, and what is meant
// for it is lost, and said so, in the C library's words for a closed
// stream, the same on every platform.

#include <string_view>

#include "seam/stream_write.h"

// A write of `text` to that output; only no text at all is written.
StreamWrite writeToClosedOutput(std::string_view text);
