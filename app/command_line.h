#pragma once
// The command line: the program takes no arguments besides --help and --version.

enum class CommandLineAction { Run, Help, Version, Refuse };

CommandLineAction readCommandLine(int argc, const char* const* argv);

extern const char kHelpText[];
extern const char kUsageLine[];
