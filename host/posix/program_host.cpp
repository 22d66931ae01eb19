#include "host/program_host.h"

#include "host/posix/posix_host.h"

Host& programHost() {
  static PosixHost host;
  return host;
}
