/*
 * Reports any non-empty text as failed with the message for EBADF.
 */
#include "host/closed_output.h"

#include <cerrno>
#include <cstring>

StreamWrite writeToClosedOutput(std::string_view text) {
  if (text.empty()) return {};
  return {false, std::strerror(EBADF)};
}
