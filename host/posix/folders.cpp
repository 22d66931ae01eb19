#include "host/posix/folders.h"

#include <unistd.h>
#include <cerrno>
#include <climits>
#include <vector>

namespace {
// A path longer than PATH_MAX is possible; the room doubles until it fits.
constexpr std::size_t kFirstRoom = PATH_MAX;
constexpr std::size_t kLargestRoom = std::size_t{1} << 20;
}  // namespace

std::string currentFolder() {
  for (std::size_t room = kFirstRoom; room <= kLargestRoom; room *= 2) {
    std::vector<char> path(room);
    if (::getcwd(path.data(), path.size()) != nullptr) return path.data();
    if (errno != ERANGE) return "";
  }
  return "";
}

// Linux names the program's file in /proc; elsewhere there is none to name.
std::string programFile() {
  for (std::size_t room = kFirstRoom; room <= kLargestRoom; room *= 2) {
    std::vector<char> path(room);
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return "";
    if (static_cast<std::size_t>(length) < path.size())
      return std::string(path.data(), static_cast<std::size_t>(length));
  }
  return "";
}
