#include "host/windows/files.h"

#include <windows.h>
#include <string>

#include "host/windows/control_events.h"

namespace {

// A name in the program's own bytes (UTF-8; the table names are ASCII) as
// Windows takes it.
bool wideName(const char* name, std::wstring& wide) {
  int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, nullptr, 0);
  if (length <= 0) return false;
  wide.resize(static_cast<std::size_t>(length));
  return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, wide.data(), length) ==
         length;
}

// Windows' code for a device that does not exist; mingw-w64's headers lack
// its name.
constexpr DWORD kErrorNoSuchDevice = 433;

HANDLE handleOf(FileHandle handle) { return reinterpret_cast<HANDLE>(handle); }

// The kind of failure a Windows error code stands for. The codes that
// Windows kept from the disk services of old have their kinds one to one.
FileFailure fileFailureOfWindowsError(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NO_MORE_FILES: return FileFailure::NotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    // Links that lead round in a circle: the path cannot be followed.
    case ERROR_CANT_RESOLVE_FILENAME: return FileFailure::PathNotFound;
    case ERROR_TOO_MANY_OPEN_FILES: return FileFailure::TooManyFiles;
    // A file that another program holds without sharing it cannot be
    // reached either.
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileFailure::AccessDenied;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return FileFailure::NoMemory;
    case ERROR_WRITE_PROTECT: return FileFailure::WriteProtected;
    case ERROR_NOT_READY: return FileFailure::NotReady;
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_NOT_DOS_DISK:  // an unknown medium
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_IO_DEVICE: return FileFailure::DeviceIo;
    // A name that stands for a device which is not there (a socket, say):
    // an unknown unit.
    case ERROR_BAD_UNIT:
    case kErrorNoSuchDevice:
    case ERROR_GEN_FAILURE: return FileFailure::DeviceFault;
    default: return FileFailure::Other;
  }
}

}  // namespace

// A break request that came before an open or a read ends the run instead
// of a wait the device may make.
FileFailure openWindowsFile(const char* name, FileHandle& handle) {
  if (breakEventPending()) return FileFailure::Interrupted;
  std::wstring wide;
  if (!wideName(name, wide)) return FileFailure::Other;
  // Without FILE_FLAG_BACKUP_SEMANTICS a directory does not open: it is
  // refused as access denied, as it holds no table. A table that another
  // program holds open, for writing even (an editor), is read as it is, as
  // on every other system.
  HANDLE file = ::CreateFileW(
      wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return fileFailureOfWindowsError(::GetLastError());
  handle = reinterpret_cast<FileHandle>(file);
  return FileFailure::None;
}

FileFailure readWindowsFile(FileHandle handle, unsigned char* block, int size, int& got) {
  got = 0;
  // A short count means the end of the file to the caller, so a read that
  // delivers less (a pipe, a slow device) is carried on until the end.
  while (got < size) {
    if (breakEventPending()) return FileFailure::Interrupted;
    DWORD n = 0;
    if (!::ReadFile(handleOf(handle), block + got, static_cast<DWORD>(size - got), &n, nullptr)) {
      DWORD error = ::GetLastError();
      if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE) break;
      return fileFailureOfWindowsError(error);
    }
    if (n == 0) break;
    got += static_cast<int>(n);
  }
  return FileFailure::None;
}

FileFailure closeWindowsFile(FileHandle handle) {
  if (!::CloseHandle(handleOf(handle))) return fileFailureOfWindowsError(::GetLastError());
  return FileFailure::None;
}

FileKind windowsFileKind(const char* name) {
  std::wstring wide;
  if (!wideName(name, wide)) return FileKind::Unknown;
  DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return FileKind::Unknown;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileKind::Folder;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return FileKind::Device;
  return FileKind::File;
}
