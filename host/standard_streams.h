#pragma once
// Plain text on the standard streams, for the command-line answers.

#include <string_view>

void writeStandardOutput(std::string_view text);
void writeStandardError(std::string_view text);
