/*
 * Hands out one host, built at the first call.
 */
#include "host/posix/posix_host.h"

Host programHost() {
  static PosixHost host;
  return {host, host, PosixHost::facts()};
}
