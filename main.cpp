// The whist program: the program on the host of the platform it is built
// for, which the entry that CMake links gives (programHost(), seam/host.h).

#include "app/program.h"
#include "seam/host.h"
#include "whist_version.h"

namespace {
constexpr char kVersionLine[] = "whist " WHIST_VERSION "\n";
}  // namespace

int runOnHost(const Host& host, int argc, const char* const* argv) {
  return runProgram(host, argc, argv, kVersionLine);
}

int main(int argc, char** argv) { return runOnHost(programHost(), argc, argv); }
