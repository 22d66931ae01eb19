#pragma once
// The program-wide list of open table files. Its room is reserved once: a
// fixed pool of entries, each with its block, and the one field buffer.

#include <array>

#include "app/file_services.h"

constexpr int kTableBlockSize = 128;
constexpr int kTableFileCapacity = 15;
constexpr int kTableFieldCapacity = 255;

struct TableFile {
  int fileNumber = 0;
  FileHandle handle = -1;
  // A file is read and closed by the services that opened it.
  FileServices* services = nullptr;
  unsigned char block[kTableBlockSize] = {};
  // The index of the next byte to deliver; kTableBlockSize: the block is used up.
  int position = kTableBlockSize;
  // The fields read so far; a file is never rewound.
  int fieldsRead = 0;
};

// The table that the latest open, read or close was about. It stays when
// the file leaves the list, so that the words after an error stop can name
// the file, the number and the row involved.
struct TableAccess {
  int fileNumber = 0;   // as asked for: also a number that is not open
  int fieldNumber = 0;  // the field being read, 1 for the first; 0: an open or close
};

class TableFileList {
 public:
  // The open file under `fileNumber`; nullptr when it is not open.
  TableFile* find(int fileNumber);
  bool full() const { return count_ == kTableFileCapacity; }
  bool empty() const { return count_ == 0; }
  int count() const { return count_; }
  // In the order of opening.
  TableFile& at(int index) { return files_[index]; }

  // Joins the end of the list; the caller has made sure it is not full. The
  // block is used up, so the first byte asks the host for a block.
  TableFile& append(int fileNumber, FileHandle handle, FileServices* services);
  // Takes `file` out of the list; the others keep their order.
  void remove(const TableFile& file);

  // The services that the next open uses; nullptr until the program's
  // entry installs the host's own.
  FileServices* services() { return services_; }
  // Installs `services` for the opens to come and returns the services
  // installed before.
  FileServices* installServices(FileServices* services);

  // Recorded by every open, read and close before it asks the host.
  TableAccess lastAccess;

  // The text of the field read last, filled anew by every read.
  char field[kTableFieldCapacity] = {};
  int fieldLength = 0;

 private:
  std::array<TableFile, kTableFileCapacity> files_{};
  int count_ = 0;
  FileServices* services_ = nullptr;
};

// The program-wide list; empty when the program starts.
TableFileList& tableFileList();
