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

int main(int argc, char** argv) {
  // Static: the host's buffers are larger than a small stack. Made first,
  // before anything else can take the number of a closed standard stream.
  static PlatformHost host;
  return runProgram(host, argc, argv, "whist " WHIST_VERSION "\n");
}
