#include "host/program_host.h"

#include "host/windows/windows_host.h"

Host& programHost() {
  static WindowsHost host;
  return host;
}
