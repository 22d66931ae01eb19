#pragma once
// The whole program on one host: the command line, then one run on the
// host's terminal and tables, and an exit status that tells how it ended.

#include <string_view>

#include "seam/host.h"

// `versionLine` is what --version prints, its line end included.
int runProgram(const Host& host, int argc, const char* const* argv, std::string_view versionLine);
