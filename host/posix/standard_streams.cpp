#include "host/standard_streams.h"

#include <unistd.h>

#include "host/posix/terminal.h"

void writeStandardOutput(std::string_view text) { writeAll(STDOUT_FILENO, text); }
void writeStandardError(std::string_view text) { writeAll(STDERR_FILENO, text); }
