// The whist program: the host of the platform it is built for, and the
// program on it. The only code that names a platform.

#include "app/program.h"
#include "whist_version.h"
#if defined(_WIN32)
#include "host/windows/windows_host.h"
using PlatformHost = WindowsHost;
#elif defined(__EMSCRIPTEN__)
// The page calls main for each run it starts.
#include "host/web/web_host.h"
using PlatformHost = WebHost;
#else
#include "host/posix/posix_host.h"
using PlatformHost = PosixHost;
#endif

namespace {
constexpr char kVersionLine[] = "whist " WHIST_VERSION "\n";
}  // namespace

int main(int argc, char** argv) {
  // Static: the host's buffers are larger than a small stack. Made first,
  // before anything else can take the number of a closed standard stream.
  static PlatformHost host;
  return runProgram(host, argc, argv, kVersionLine);
}

#if defined(__EMSCRIPTEN__)
// `whist --check` for the page, which shows how its tables read beside the
// run; it calls this in a second instance of the program, since a run may
// wait for a key in the first.
extern "C" int whist_check() {
  static PlatformHost host;
  const char* const argv[] = {"whist", "--check"};
  return runProgram(host, 2, argv, kVersionLine);
}
#endif
