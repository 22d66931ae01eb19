#pragma once
// Table files held in memory, for runs without a disk: the tables of the
// test host, and all a test of the files needs. Opening, reading and
// closing allocate nothing; only add() copies its content.

#include <array>
#include <string>
#include <string_view>

#include "seam/tables.h"

class MemoryFiles : public Tables {
 public:
  static constexpr int kFileCapacity = 16;
  static constexpr int kHandleCapacity = 32;

  // Adds the file `name` or replaces its content; failures set for it stay.
  // At most kFileCapacity names are kept.
  void add(std::string_view name, std::string_view content);
  // The next opens of `name` fail with `failure` (None: they succeed).
  void failOpen(std::string_view name, FileFailure failure);
  // The read number `readNumber` (1: the first) after each open of `name` fails.
  void failRead(std::string_view name, int readNumber, FileFailure failure);
  void failClose(std::string_view name, FileFailure failure);
  // What fileKind() says of `name` from now on; without it a name added is
  // a File, any other Unknown.
  void setKind(std::string_view name, FileKind kind);

  // Reads asked of the latest open of `name`, also after it was closed;
  // -1 when it was never opened.
  int reads(std::string_view name) const;
  int opens(std::string_view name) const;
  // Handles open now, over all files.
  int openHandles() const;
  // The opens and closes so far, in order, as "+S4.DAT -S4.DAT ...".
  std::string history() const;

  FileKind fileKind(const char* name) override;
  // A file added whose name is `name` in other letter case, as a folder on
  // a disk that tells case apart can hold one.
  bool nameInOtherCase(const char* name, char* found, int size) override;
  FileFailure openFile(const char* name, FileHandle& handle) override;
  FileFailure readFile(FileHandle handle, unsigned char* block, int size, int& got) override;
  FileFailure closeFile(FileHandle handle) override;

 private:
  struct File {
    std::string name;
    std::string content;
    bool present = false;  // false: only failures were set for the name
    FileFailure openFailure = FileFailure::None;
    FileFailure readFailure = FileFailure::None;
    int failingRead = 0;
    FileFailure closeFailure = FileFailure::None;
    bool kindSet = false;
    FileKind kind = FileKind::Unknown;
    int opens = 0;
    FileHandle latestHandle = -1;
    int latestReads = -1;
  };
  struct Handle {
    int file = -1;  // -1: free
    int offset = 0;
    int reads = 0;
  };
  struct Event {
    bool open;
    int file;
  };

  File* find(std::string_view name);
  const File* find(std::string_view name) const;
  File& entry(std::string_view name);
  Handle* live(FileHandle handle);
  void record(bool open, int file);

  std::array<File, kFileCapacity> files_{};
  File overflow_;
  int fileCount_ = 0;
  std::array<Handle, kHandleCapacity> handles_{};
  std::array<Event, 256> events_{};
  int eventCount_ = 0;
};
