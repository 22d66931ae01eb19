#pragma once
// The standard streams as descriptors: plain text out, and the streams
// found closed at the start.

#include <string_view>

#include "seam/stream_write.h"

// All of `text` to `fd`, or the system's words for why not.
StreamWrite writeStream(int fd, std::string_view text);

// Standard input, output and error found closed are opened on the null
// device, before anything else can take their numbers: a closed input then
// reads as the end of input. Tells whether standard output was one of them.
bool openClosedStandardStreams();
