#pragma once
// The host's file services: open an existing file for reading only, read a
// stretch of it, close it. Files are never created, written or modified.
//
// Every operation returns 0 or the host's reason for the failure as an errno
// value (hostErrorNumber turns it into a run-time error number).

class FileServices {
 public:
  virtual ~FileServices() = default;
  // Opens the existing file `name` for reading only; sets `handle` on success.
  virtual int open(const char* name, int& handle) = 0;
  // Reads up to `size` bytes from where the last read of `handle` ended into
  // `block`; sets `got` to the number that arrived, 0 at the physical end.
  virtual int read(int handle, unsigned char* block, int size, int& got) = 0;
  virtual int close(int handle) = 0;
};

// The operating system's files, by path relative to the current directory.
// A directory is refused with EISDIR; no handle leaks into a child process.
class PosixFileServices : public FileServices {
 public:
  int open(const char* name, int& handle) override;
  // Fewer than `size` bytes arrive only at the physical end of the file.
  int read(int handle, unsigned char* block, int size, int& got) override;
  int close(int handle) override;
};

// The services of the running host.
FileServices& hostFileServices();
