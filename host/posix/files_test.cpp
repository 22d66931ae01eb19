#include "host/posix/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "host/posix/posix_host.h"
#include "host/posix/signals.h"
#include "tests/support/file_contract.h"
#include "tests/support/posix_test_helpers.h"
#include "tests/support/scratch_directory.h"

namespace {

// The files of a scratch directory through the POSIX host; the break
// request is the interrupt signal, with the program's handlers in place.
class PosixFiles : public FileContractSubject {
 public:
  ~PosixFiles() override { removeSignalHandlers(); }
  Tables& tables() override { return host_; }
  std::string path(const std::string& name) override { return dir_.file(name); }
  void put(const std::string& name, const std::string& content) override {
    dir_.write(name, content);
  }
  void putDirectory(const std::string& name) override { ::mkdir(dir_.file(name).c_str(), 0755); }
  void requestBreak() override {
    installSignalHandlers();
    ::raise(SIGINT);
  }

 private:
  ScratchDirectory dir_;
  PosixHost host_;
};

std::unique_ptr<FileContractSubject> makePosixFiles() { return std::make_unique<PosixFiles>(); }

INSTANTIATE_TEST_SUITE_P(Posix, FileContractTest, testing::Values(&makePosixFiles),
                         SubjectName{"RealFiles"});

class PosixFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.made()); }
  void TearDown() override { removeSignalHandlers(); }

  ScratchDirectory dir;
};

TEST_F(PosixFilesTest, OpensForReadingOnlyAndNotForChildProcesses) {
  dir.write("S4.DAT", "1 2 3");
  FileHandle handle = -1;
  ASSERT_EQ(openPosixFile(dir.file("S4.DAT").c_str(), handle), FileFailure::None);
  // The access mode is a status flag of the open file (F_GETFL), close-on-exec a flag of the
  // descriptor itself (F_GETFD), hence two queries.
  EXPECT_EQ(::fcntl(handle, F_GETFL) & O_ACCMODE, O_RDONLY);
  EXPECT_TRUE(::fcntl(handle, F_GETFD) & FD_CLOEXEC);
  EXPECT_EQ(closePosixFile(handle), FileFailure::None);
}

TEST_F(PosixFilesTest, RefusalsGiveTheHostsReason) {
  dir.write("plain", "x");
  ASSERT_EQ(::mkdir(dir.file("S3.DAT").c_str(), 0755), 0);
  struct Case {
    std::string name;
    FileFailure failure;
  } cases[] = {
      {"R4.DAT", FileFailure::NotFound},
      {"S3.DAT", FileFailure::AccessDenied},  // a directory
      {"plain/S4.DAT", FileFailure::PathNotFound},
  };
  // The directory case opens successfully and is refused only after fstat, so it is the one that
  // could leave a descriptor behind; "plain/S4.DAT" fails in open with ENOTDIR, because "plain" is
  // a regular file.
  int before = openDescriptorCount();
  for (const Case& c : cases) {
    FileHandle handle = -1;
    EXPECT_EQ(openPosixFile(dir.file(c.name).c_str(), handle), c.failure) << c.name;
  }
  EXPECT_EQ(openDescriptorCount(), before) << "a refused directory is closed again";
  EXPECT_FALSE(std::filesystem::exists(dir.file("R4.DAT"))) << "a missing file is never created";
}

TEST_F(PosixFilesTest, AFileWithoutReadPermissionIsRefused) {
  dir.write("R4.DAT", "1");
  ASSERT_EQ(::chmod(dir.file("R4.DAT").c_str(), 0), 0);
  // Everyone may pass through the directory, so the refusal comes from the file's own mode of 0.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string path = dir.file("R4.DAT");
  EXPECT_EQ(withoutRights([&] {
              FileHandle handle = -1;
              return openPosixFile(path.c_str(), handle) == FileFailure::AccessDenied;
            }),
            0);
}

TEST_F(PosixFilesTest, TheFileIsLeftAsItWas) {
  dir.write("S4.DAT", std::string(200, '9'));
  const std::string path = dir.file("S4.DAT");
  const struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
  FileHandle handle = -1;
  ASSERT_EQ(openPosixFile(path.c_str(), handle), FileFailure::None);
  unsigned char block[128];
  for (int got = 128; got == 128;)
    ASSERT_EQ(readPosixFile(handle, block, 128, got), FileFailure::None);
  EXPECT_EQ(closePosixFile(handle), FileFailure::None);
  struct stat after;
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(after.st_size, 200);
  EXPECT_EQ(dir.read("S4.DAT"), std::string(200, '9'));
}

void ignoreAlarm(int) {}

// SIGALRM with `handler` and without SA_RESTART, due in 50 ms, so that a
// call that waits sees EINTR; the former handling comes back at the end.
class AlarmSoon {
 public:
  // The destructor puts the handler back but leaves the timer running, so the guarded calls must
  // last until the alarm has fired; under the default handling a later SIGALRM would end the
  // process.
  explicit AlarmSoon(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    ::sigaction(SIGALRM, &action, &before_);
    struct itimerval soon = {{0, 0}, {0, 50000}};
    ::setitimer(ITIMER_REAL, &soon, nullptr);
  }
  ~AlarmSoon() { ::sigaction(SIGALRM, &before_, nullptr); }

 private:
  struct sigaction before_ = {};
};

TEST_F(PosixFilesTest, ASlowOrInterruptedReadIsCarriedOn) {
  // A pipe delivers its bytes in two pieces, and a signal arrives meanwhile.
  const std::string path = dir.file("S4.DAT");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    int fd = ::open(path.c_str(), O_WRONLY);
    if (::write(fd, "abc", 3) != 3) ::_exit(1);
    ::usleep(200000);
    if (::write(fd, "def", 3) != 3) ::_exit(1);
    ::_exit(0);
  }
  FileHandle handle = -1;
  int got = 0;
  unsigned char block[128];
  FileFailure opened, read;
  {
    AlarmSoon alarm(ignoreAlarm);
    opened = openPosixFile(path.c_str(), handle);
    read =
        opened == FileFailure::None ? readPosixFile(handle, block, 128, got) : FileFailure::Other;
  }
  int status = 0;
  ::waitpid(writer, &status, 0);

  ASSERT_EQ(opened, FileFailure::None);
  EXPECT_EQ(read, FileFailure::None);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block), static_cast<std::size_t>(got)),
            "abcdef");
  EXPECT_EQ(closePosixFile(handle), FileFailure::None);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The break request interrupts an open that waits for a writer and a read
// that waits for bytes: the program's interrupt handler sets it, without
// SA_RESTART.
void requestBreak(int) { ::raise(SIGINT); }

TEST_F(PosixFilesTest, TheBreakRequestEndsAWaitingOpenOrRead) {
  const std::string path = dir.file("S4.DAT");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  for (bool withWriter : {false, true}) {
    installSignalHandlers();
    int writer = withWriter ? ::open(path.c_str(), O_RDWR) : -1;
    AlarmSoon alarm(requestBreak);
    FileHandle handle = -1;
    int got = 0;
    unsigned char block[128];
    FileFailure failure = openPosixFile(path.c_str(), handle);
    if (failure == FileFailure::None) {
      failure = readPosixFile(handle, block, 128, got);
      closePosixFile(handle);
    }
    EXPECT_EQ(failure, FileFailure::Interrupted) << withWriter;
    if (writer >= 0) ::close(writer);
    removeSignalHandlers();
  }
}

// Names are exact: a table in other letter case is not opened, but found
// for the words; the exact name itself, or a name only like it, is not.
TEST_F(PosixFilesTest, ANameInOtherLetterCaseIsFoundBesideIt) {
  dir.write("r3.dat", "1");
  dir.write("R3.dAt", "1");
  dir.write("S4.DAT", "1");
  dir.write("S3.DATA", "1");
  struct Case {
    std::string name;
    const char* found;
  };
  const Case cases[] = {
      {dir.file("R3.DAT"), "R3.dAt"},  // the first of several in byte order
      {dir.file("S4.DAT"), nullptr},   // there as it is
      {dir.file("S3.DAT"), nullptr},   // only a longer name
      {dir.file("S3N.DAT"), nullptr},
  };
  for (const Case& c : cases) {
    char found[8] = {};
    EXPECT_EQ(findNameInOtherCase(c.name.c_str(), found, sizeof found), c.found != nullptr)
        << c.name;
    if (c.found == nullptr) continue;
    EXPECT_STREQ(found, c.found) << c.name;
    FileHandle handle = -1;
    EXPECT_EQ(openPosixFile(c.name.c_str(), handle), FileFailure::NotFound) << c.name;
  }
  char tooSmall[6] = {};
  EXPECT_FALSE(findNameInOtherCase(dir.file("R3.DAT").c_str(), tooSmall, sizeof tooSmall));
}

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
