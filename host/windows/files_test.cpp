/*
 * Tests the Windows file functions against real files in a scratch directory. WindowsFiles plugs
 * the host into the shared file contract tests, with the break request raised through the control
 * handler. WindowsFilesTest calls the open, read and close functions directly for what belongs to
 * Windows alone: sharing modes, error codes, handle inheritance, file times and named pipes. Where
 * a test must hold or alter a file behind those functions, it opens its own handle through
 * CreateFileW.
 */
#include "host/windows/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "host/windows/control_events.h"
#include "host/windows/windows_host.h"
#include "tests/support/file_contract.h"
#include "tests/support/scratch_directory.h"

namespace {

std::wstring wide(const std::string& path) { return std::filesystem::path(path).wstring(); }

// The Windows host on real files in a scratch directory; the break request
// is the control handler's, called as the console calls it.
class WindowsFiles : public FileContractSubject {
 public:
  // The break flag belongs to the process, not to this object: left set, it would make the next
  // open or read return Interrupted, in other tests too. So it is cleared at both ends of a
  // subject's life.
  WindowsFiles() { clearBreakEvent(); }
  ~WindowsFiles() override { clearBreakEvent(); }

  Tables& tables() override { return host_; }
  std::string path(const std::string& name) override { return dir_.file(name); }
  void put(const std::string& name, const std::string& content) override {
    dir_.write(name, content);
  }
  void putDirectory(const std::string& name) override {
    std::filesystem::create_directory(dir_.file(name));
  }
  // Works without an installed handler: onControlEvent sets the flag first and signals the wake-up
  // event only if one was made.
  void requestBreak() override { onControlEvent(CTRL_BREAK_EVENT); }

 private:
  ScratchDirectory dir_;
  WindowsHost host_;
};

std::unique_ptr<FileContractSubject> makeWindowsFiles() { return std::make_unique<WindowsFiles>(); }

INSTANTIATE_TEST_SUITE_P(Windows, FileContractTest, testing::Values(&makeWindowsFiles),
                         SubjectName{"RealFiles"});

class WindowsFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.made()); }

  FileFailure open(const std::string& name, FileHandle& handle) {
    return openWindowsFile(dir.file(name).c_str(), handle);
  }
  // Every block until a read brings nothing.
  std::string readAll(FileHandle handle) {
    std::string content;
    unsigned char block[128];
    // `got` starts at -1 only to enter the loop. A file of 200 bytes takes three reads: 128, 72,
    // then 0, which ends it.
    for (int got = -1; got != 0;) {
      EXPECT_EQ(readWindowsFile(handle, block, 128, got), FileFailure::None);
      content.append(reinterpret_cast<const char*>(block), static_cast<std::size_t>(got));
    }
    return content;
  }

  ScratchDirectory dir;
};

TEST_F(WindowsFilesTest, OpensForReadingOnlyAndNotForChildProcesses) {
  dir.write("S4.DAT", "1 2 3");
  FileHandle handle = -1;
  ASSERT_EQ(open("S4.DAT", handle), FileFailure::None);
  HANDLE file = reinterpret_cast<HANDLE>(handle);
  DWORD written = 0;
  // The handle was opened with GENERIC_READ alone, so Windows refuses the write.
  EXPECT_FALSE(::WriteFile(file, "x", 1, &written, nullptr));
  DWORD flags = 0;
  ASSERT_TRUE(::GetHandleInformation(file, &flags));
  EXPECT_EQ(flags & HANDLE_FLAG_INHERIT, 0u);
  EXPECT_EQ(closeWindowsFile(handle), FileFailure::None);
  EXPECT_EQ(dir.read("S4.DAT"), "1 2 3");
}

// What Windows (and wine) really answers for names that lead nowhere.
TEST_F(WindowsFilesTest, NamesThatLeadNowhereSayWhy) {
  dir.write("plain", "x");
  struct Case {
    std::string name;
    FileFailure failure;
  } cases[] = {
      {"missing/S4.DAT", FileFailure::PathNotFound},
      {"missing\\S4.DAT", FileFailure::PathNotFound},
      {"plain/S4.DAT", FileFailure::PathNotFound},  // a file where a directory should be
      {"S4?.DAT", FileFailure::Other},              // no name Windows allows
      {"S4|.DAT", FileFailure::Other},
      {"S4\xff.DAT", FileFailure::Other},  // no UTF-8
  };
  // The paths through missing or wrong folders get their error code from Windows, as do the names
  // with ? and |, whose code falls to the default case. The name with the byte 0xFF never reaches
  // Windows: the strict UTF-8 conversion refuses it first, also as Other.
  for (const Case& c : cases) {
    FileHandle handle = -1;
    EXPECT_EQ(open(c.name, handle), c.failure) << c.name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing"))) << "nothing is ever created";
}

TEST_F(WindowsFilesTest, OtherReadersShareTheFileAndAnExclusiveHolderKeepsIt) {
  dir.write("R3.DAT", "7");
  FileHandle handle = -1;
  ASSERT_EQ(open("R3.DAT", handle), FileFailure::None);
  FileHandle second = -1;
  EXPECT_EQ(open("R3.DAT", second), FileFailure::None);
  EXPECT_EQ(closeWindowsFile(second), FileFailure::None);
  EXPECT_EQ(closeWindowsFile(handle), FileFailure::None);

  // A share mode of 0 admits no other open handle, so both earlier ones must be closed by now or
  // this call itself would fail. The open that follows meets a sharing violation, which is mapped
  // to AccessDenied.
  HANDLE exclusive = ::CreateFileW(wide(dir.file("R3.DAT")).c_str(), GENERIC_READ | GENERIC_WRITE,
                                   0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
  EXPECT_EQ(open("R3.DAT", handle), FileFailure::AccessDenied);
  ::CloseHandle(exclusive);
}

// An editor holds the table it edits open for writing, and lets others read
// it: the table is read as it is, as on every other system.
TEST_F(WindowsFilesTest, ATableAnotherProgramHoldsOpenForWritingIsRead) {
  dir.write("S4.DAT", "1 2 3");
  // This handle has write access, so the later open succeeds only because it allows
  // FILE_SHARE_WRITE itself; sharing must agree both ways.
  HANDLE editor = ::CreateFileW(wide(dir.file("S4.DAT")).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(editor, INVALID_HANDLE_VALUE);
  FileHandle handle = -1;
  ASSERT_EQ(open("S4.DAT", handle), FileFailure::None);
  EXPECT_EQ(readAll(handle), "1 2 3");
  EXPECT_EQ(closeWindowsFile(handle), FileFailure::None);
  ::CloseHandle(editor);
}

TEST_F(WindowsFilesTest, TheFileIsLeftAsItWas) {
  dir.write("S4.DAT", std::string(200, '9'));
  HANDLE file = ::CreateFileW(wide(dir.file("S4.DAT")).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  FILETIME past{0xC89DC000u, 0x01C07385u};  // the first moment of 2001
  ASSERT_TRUE(::SetFileTime(file, &past, &past, &past));
  ::CloseHandle(file);
  FileHandle handle = -1;
  ASSERT_EQ(open("S4.DAT", handle), FileFailure::None);
  EXPECT_EQ(readAll(handle).size(), 200u);
  EXPECT_EQ(closeWindowsFile(handle), FileFailure::None);
  WIN32_FILE_ATTRIBUTE_DATA after{};
  ASSERT_TRUE(
      ::GetFileAttributesExW(wide(dir.file("S4.DAT")).c_str(), GetFileExInfoStandard, &after));
  // A write would have moved this time to the present. The access time is not compared, as reading
  // may change it.
  EXPECT_EQ(after.ftLastWriteTime.dwLowDateTime, past.dwLowDateTime);
  EXPECT_EQ(after.ftLastWriteTime.dwHighDateTime, past.dwHighDateTime);
  EXPECT_EQ(after.nFileSizeLow, 200u);
}

// A named pipe as a table: its bytes come as they are written, a read goes
// on across the writer's pauses until the block is full, and the writer's
// end is the end of the file.
TEST_F(WindowsFilesTest, ANamedPipeIsReadUntilItsWriterCloses) {
  const std::string name = "\\\\.\\pipe\\whist-" + std::to_string(::GetCurrentProcessId());
  HANDLE server = ::CreateNamedPipeW(wide(name).c_str(), PIPE_ACCESS_OUTBOUND,
                                     PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  // The pauses split the bytes so that one ReadFile does not bring them all: the block grows from
  // 4 to 5 bytes, and the closed pipe then ends the read with ERROR_BROKEN_PIPE, which counts as
  // the end of the file and not as a failure.
  std::thread writer([&] {
    ::ConnectNamedPipe(server, nullptr);
    DWORD written = 0;
    ::WriteFile(server, "1 2 ", 4, &written, nullptr);
    ::Sleep(100);
    ::WriteFile(server, "3", 1, &written, nullptr);
    ::Sleep(100);
    ::CloseHandle(server);
  });
  FileHandle handle = -1;
  FileFailure opened = FileFailure::NotFound;
  // At most 100 tries, 10 ms apart, so a pipe that never opens fails the test after about a
  // second.
  for (int attempt = 0; attempt < 100 && opened != FileFailure::None; ++attempt) {
    opened = openWindowsFile(name.c_str(), handle);
    if (opened != FileFailure::None) ::Sleep(10);
  }
  ASSERT_EQ(opened, FileFailure::None);
  unsigned char block[128];
  int got = -1;
  EXPECT_EQ(readWindowsFile(handle, block, 128, got), FileFailure::None);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block), static_cast<std::size_t>(got)),
            "1 2 3");
  EXPECT_EQ(readWindowsFile(handle, block, 128, got), FileFailure::None);
  EXPECT_EQ(got, 0);
  EXPECT_EQ(closeWindowsFile(handle), FileFailure::None);
  writer.join();
}

}  // namespace
