#include "host/windows/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/program_end.h"
#include "tests/support/host_test_helpers.h"
#include "tests/support/scratch_directory.h"

namespace {

std::wstring wide(const std::string& path) { return std::filesystem::path(path).wstring(); }

class WindowsFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.made()); }

  std::string readWhole(FileHandle handle, std::string& sizes) {
    return readInBlocks(files, handle, sizes);
  }

  ScratchDirectory dir;
  WindowsFileServices files;
};

TEST_F(WindowsFilesTest, ReadsAFileInBlocksUpToItsEnd) {
  std::string content;
  for (int i = 0; i < 300; ++i) content += static_cast<char>('0' + i % 10);
  content += "\r\n\x1a\n";  // bytes as they are: no line ends translated
  dir.write("S4.DAT", content);
  FileHandle handle = -1;
  ASSERT_EQ(files.open(dir.file("S4.DAT").c_str(), handle), FileFailure::None);
  std::string sizes;
  EXPECT_EQ(readWhole(handle, sizes), content);
  EXPECT_EQ(sizes, "128 128 48 0 ");
  EXPECT_EQ(files.close(handle), FileFailure::None);
}

TEST_F(WindowsFilesTest, OpensForReadingOnlyAndNotForChildProcesses) {
  dir.write("S4.DAT", "1 2 3");
  FileHandle handle = -1;
  ASSERT_EQ(files.open(dir.file("S4.DAT").c_str(), handle), FileFailure::None);
  HANDLE file = reinterpret_cast<HANDLE>(handle);
  DWORD written = 0;
  EXPECT_FALSE(::WriteFile(file, "x", 1, &written, nullptr));
  DWORD flags = 0;
  ASSERT_TRUE(::GetHandleInformation(file, &flags));
  EXPECT_EQ(flags & HANDLE_FLAG_INHERIT, 0u);
  EXPECT_EQ(files.close(handle), FileFailure::None);
  EXPECT_EQ(dir.read("S4.DAT"), "1 2 3");
}

TEST_F(WindowsFilesTest, RefusalsGiveTheHostsReason) {
  dir.write("plain", "x");
  std::filesystem::create_directory(dir.file("S3.DAT"));
  struct Case {
    std::string name;
    FileFailure failure;
  } cases[] = {
      {"R4.DAT", FileFailure::NotFound},
      {"S3.DAT", FileFailure::AccessDenied},  // a directory
      {"missing/S4.DAT", FileFailure::PathNotFound},
  };
  for (const Case& c : cases) {
    FileHandle handle = -1;
    EXPECT_EQ(files.open(dir.file(c.name).c_str(), handle), c.failure) << c.name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("R4.DAT"))) << "a missing file is never created";
}

TEST_F(WindowsFilesTest, OtherReadersShareTheFileAndAnExclusiveHolderKeepsIt) {
  dir.write("R3.DAT", "7");
  FileHandle handle = -1;
  ASSERT_EQ(files.open(dir.file("R3.DAT").c_str(), handle), FileFailure::None);
  FileHandle second = -1;
  EXPECT_EQ(files.open(dir.file("R3.DAT").c_str(), second), FileFailure::None);
  EXPECT_EQ(files.close(second), FileFailure::None);
  EXPECT_EQ(files.close(handle), FileFailure::None);

  HANDLE exclusive = ::CreateFileW(wide(dir.file("R3.DAT")).c_str(), GENERIC_READ | GENERIC_WRITE,
                                   0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
  EXPECT_EQ(files.open(dir.file("R3.DAT").c_str(), handle), FileFailure::AccessDenied);
  ::CloseHandle(exclusive);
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
  ASSERT_EQ(files.open(dir.file("S4.DAT").c_str(), handle), FileFailure::None);
  std::string sizes;
  readWhole(handle, sizes);
  EXPECT_EQ(files.close(handle), FileFailure::None);
  WIN32_FILE_ATTRIBUTE_DATA after{};
  ASSERT_TRUE(::GetFileAttributesExW(wide(dir.file("S4.DAT")).c_str(), GetFileExInfoStandard,
                                     &after));
  EXPECT_EQ(after.ftLastWriteTime.dwLowDateTime, past.dwLowDateTime);
  EXPECT_EQ(after.ftLastWriteTime.dwHighDateTime, past.dwHighDateTime);
  EXPECT_EQ(after.nFileSizeLow, 200u);
}

TEST_F(WindowsFilesTest, ABreakRequestMadeBeforeAnOpenOrAReadEndsIt) {
  dir.write("S4.DAT", "1 2 3");
  FileHandle handle = -1;
  ASSERT_EQ(files.open(dir.file("S4.DAT").c_str(), handle), FileFailure::None);
  breakRequest = 1;
  unsigned char block[128];
  int got = -1;
  EXPECT_EQ(files.read(handle, block, 128, got), FileFailure::Interrupted);
  EXPECT_EQ(got, 0);
  FileHandle second = -1;
  EXPECT_EQ(files.open(dir.file("S4.DAT").c_str(), second), FileFailure::Interrupted);
  EXPECT_EQ(files.close(handle), FileFailure::None) << "a close never waits";
  breakRequest = 0;
}

TEST(WindowsErrorFailureTest, EachErrorCodeHasItsKindOfFailure) {
  struct Case {
    DWORD error;
    FileFailure failure;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, FileFailure::NotFound},
      {ERROR_INVALID_DRIVE, FileFailure::NotFound},
      {ERROR_NO_MORE_FILES, FileFailure::NotFound},
      {ERROR_PATH_NOT_FOUND, FileFailure::PathNotFound},
      {ERROR_BAD_NETPATH, FileFailure::PathNotFound},
      {ERROR_BAD_PATHNAME, FileFailure::PathNotFound},
      {ERROR_DIRECTORY, FileFailure::PathNotFound},
      {ERROR_CANT_RESOLVE_FILENAME, FileFailure::PathNotFound},
      {ERROR_TOO_MANY_OPEN_FILES, FileFailure::TooManyFiles},
      {ERROR_ACCESS_DENIED, FileFailure::AccessDenied},
      {ERROR_SHARING_VIOLATION, FileFailure::AccessDenied},
      {ERROR_LOCK_VIOLATION, FileFailure::AccessDenied},
      {ERROR_NOT_ENOUGH_MEMORY, FileFailure::NoMemory},
      {ERROR_OUTOFMEMORY, FileFailure::NoMemory},
      {ERROR_WRITE_PROTECT, FileFailure::WriteProtected},
      {ERROR_NOT_READY, FileFailure::NotReady},
      {ERROR_CRC, FileFailure::DeviceIo},
      {ERROR_SEEK, FileFailure::DeviceIo},
      {ERROR_NOT_DOS_DISK, FileFailure::DeviceIo},
      {ERROR_SECTOR_NOT_FOUND, FileFailure::DeviceIo},
      {ERROR_WRITE_FAULT, FileFailure::DeviceIo},
      {ERROR_READ_FAULT, FileFailure::DeviceIo},
      {ERROR_IO_DEVICE, FileFailure::DeviceIo},
      {ERROR_BAD_UNIT, FileFailure::DeviceFault},
      {433, FileFailure::DeviceFault},  // no such device
      {ERROR_GEN_FAILURE, FileFailure::DeviceFault},
      {ERROR_BAD_COMMAND, FileFailure::Other},
      {ERROR_BAD_LENGTH, FileFailure::Other},
      {ERROR_INVALID_HANDLE, FileFailure::Other},
      {ERROR_INVALID_NAME, FileFailure::Other},
      {ERROR_DISK_FULL, FileFailure::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(fileFailureOfWindowsError(c.error), c.failure) << c.error;
}

}  // namespace
