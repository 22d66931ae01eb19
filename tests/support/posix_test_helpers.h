#pragma once
// Helpers of the tests that use the POSIX system itself: descriptors,
// terminal settings, pseudo-terminals, rights; and the scratch directories
// every platform has.

#include <grp.h>
// openpty: <pty.h> on Linux, <util.h> on macOS and the BSDs.
#if __has_include(<pty.h>)
#include <pty.h>
#else
#include <util.h>
#endif
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/scratch_directory.h"

// Two sets of terminal settings that behave the same.
inline bool sameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// Waits until `count` bytes typed at a pseudo-terminal's master wait to be
// read at its slave `slave`: the terminal takes them in in the background.
// False when they never come, after seconds rather than milliseconds.
inline bool waitUntilQueued(int slave, int count) {
  for (int tries = 0; tries < 10000; ++tries) {
    int queued = 0;
    if (::ioctl(slave, FIONREAD, &queued) != 0) return false;
    if (queued >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// The descriptors this process holds open now (/dev/fd where there is no /proc).
inline int openDescriptorCount() {
  const char* listing = std::filesystem::exists("/proc/self/fd") ? "/proc/self/fd" : "/dev/fd";
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(listing)) ++count;
  return count;
}

// Runs `check` in a child process without the rights of the superuser: as
// root it becomes the user nobody (65534) first. Returns the child's exit
// status: 0 when `check` held, 1 when it did not, 2 when rights could not
// be dropped, -1 when the child did not end normally.
template <class Check>
int withoutRights(Check check) {
  constexpr uid_t kNobody = 65534;
  pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(2);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
