/*
 * Fills the first two parts of the returned Host from one WindowsHost, built on the first call and
 * kept until exit.
 */
#include "host/windows/windows_host.h"

Host programHost() {
  static WindowsHost host;
  return {host, host, WindowsHost::facts()};
}
