#include "host/posix/file_kind.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "tests/support/scratch_directory.h"

namespace {

// The kinds beyond a file and a folder, which every host's contract test
// covers; a symbolic link is followed.
TEST(PosixFileKindTest, EachKindByItsStatusWithoutAnOpen) {
  ScratchDirectory dir;
  dir.write("S4.DAT", "1 2 3\n");
  ASSERT_EQ(::mkfifo(dir.file("R4.DAT").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/null", dir.file("R3.DAT").c_str()), 0);
  ASSERT_EQ(::symlink("S4.DAT", dir.file("S4N.DAT").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", dir.file("S3N.DAT").c_str()), 0);
  // A FIFO without a writer would make an open wait: only its status is read.
  EXPECT_EQ(posixFileKind(dir.file("R4.DAT").c_str()), FileKind::NamedPipe);
  EXPECT_EQ(posixFileKind(dir.file("R3.DAT").c_str()), FileKind::Device);
  EXPECT_EQ(posixFileKind(dir.file("S4N.DAT").c_str()), FileKind::File);
  EXPECT_EQ(posixFileKind(dir.file("S3N.DAT").c_str()), FileKind::Unknown);
}

TEST(PosixFileKindTest, ASocket) {
  ScratchDirectory dir;
  std::string path = dir.file("S4.DAT");
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof(address.sun_path));
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  EXPECT_EQ(posixFileKind(path.c_str()), FileKind::Socket);
  ::close(fd);
}

}  // namespace
