#pragma once
// The command line: the program takes no arguments besides --help,
// --version and --check.

enum class CommandLineAction { Run, Help, Version, Check, Refuse };

CommandLineAction readCommandLine(int argc, const char* const* argv);

extern const char kHelpText[];
extern const char kUsageLine[];
