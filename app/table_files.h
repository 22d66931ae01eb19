#pragma once
// The table files of a run, by file number: the open-file list, and each
// file's bytes as readTableField takes them, one block at a time from the
// host. Its room is reserved once: a fixed pool of entries, each with its
// block.

#include <array>
#include <string_view>

#include "app/table_format.h"
#include "runtime/arithmetic.h"
#include "runtime/locations.h"
#include "runtime/program_end.h"
#include "seam/tables.h"

constexpr int kTableCount = 6;
constexpr int kTableBlockSize = 128;
constexpr int kTableFileCapacity = 15;

// The six fixed names, by file number 1 ... 6 (index 0 unused).
inline constexpr const char* kTableNames[kTableCount + 1] = {
    nullptr, "S4.DAT", "S3.DAT", "R4.DAT", "R3.DAT", "S4N.DAT", "S3N.DAT"};

// Each system has a pair of tables, for four players and for three: files
// 1 and 2 are system 1, 3 and 4 system 2, 5 and 6 system 3. A table's
// system and its players are its own, whichever half of the screen a
// fractional S puts it in.
constexpr int systemOfTable(int fileNumber) { return (fileNumber + 1) / 2; }
constexpr int playersOfTable(int fileNumber) { return fileNumber % 2 == 1 ? 4 : 3; }

// The places of a run's open and close of each table, by file number.
inline constexpr Location kTableOpenPlaces[kTableCount + 1] = {
    Location::None,       Location::TableOpen1, Location::TableOpen2, Location::TableOpen3,
    Location::TableOpen4, Location::TableOpen5, Location::TableOpen6};
inline constexpr Location kTableClosePlaces[kTableCount + 1] = {
    Location::None,        Location::TableClose1, Location::TableClose2, Location::TableClose3,
    Location::TableClose4, Location::TableClose5, Location::TableClose6};

// A table is four rows, n = 7 ... 10, of seven numbers, X1 ... X7, read
// row after row.
constexpr int kNumbersPerRow = 7;
constexpr int kRowsPerTable = 4;
constexpr int kFirstRowLabel = 7;
constexpr int kTableNumbers = kNumbersPerRow * kRowsPerTable;
static_assert(kTableNumbers == 28, "a table file holds 28 numbers");

// The row label n = 7 ... 10 of field `fieldNumber` (1 for the first) of a
// file; a second pass over the same file (S = 1.25) counts its rows from 7
// again.
constexpr int rowLabelOf(int fieldNumber) {
  return (fieldNumber - 1) / kNumbersPerRow % kRowsPerTable + kFirstRowLabel;
}

// The table that the latest open, read or close was about: the words after
// an error stop name its file, number and row.
struct TableAccess {
  int fileNumber = 0;   // as asked for: also a number that is not open
  int fieldNumber = 0;  // the field being read, 1 for the first; 0: an open or close
  // A field read so far held a tab or a semicolon: a table whose numbers
  // they were meant to separate.
  bool heldTabOrSemicolon = false;
  // The open found no file, but the folder holds it in other letter case.
  char foundAs[sizeof ProgramEnd::tableFoundAs] = {};
};

// The end of a run at `access`: the table and field its words name.
void recordTableOfEnd(ProgramEnd& end, const TableAccess& access);

class TableFileList {
 public:
  explicit TableFileList(Tables& tables) : tables_(tables) {}
  TableFileList(const TableFileList&) = delete;
  TableFileList& operator=(const TableFileList&) = delete;

  // The six tables, in the order 1 ... 6.
  void openTables();
  // Opens the existing file `name` for reading as `fileNumber` and reads
  // its first block; a byte-order mark at its start is passed over.
  void openTable(int fileNumber, const char* name, Location where);
  // The next field of the open file `fileNumber`, as collected.
  void readField(int fileNumber, TableField& field, Location where);
  // Its value, as parseNumber gives it; the caller stores it as a single.
  Extended readTableNumber(int fileNumber, Location where);
  // A number that is not open is ignored.
  void closeTable(int fileNumber, Location where);
  // Every open file, in the order of opening; never stops the program.
  void closeAllTables();

  int openCount() const { return count_; }
  const TableAccess& lastAccess() const { return lastAccess_; }

 private:
  struct TableFile {
    int fileNumber = 0;
    FileHandle handle = -1;
    unsigned char block[kTableBlockSize] = {};
    // The index of the next byte; kTableBlockSize: the block is used up.
    int position = kTableBlockSize;
    // The fields read so far; a file is never rewound.
    int fieldsRead = 0;
    bool heldTabOrSemicolon = false;
  };
  class Bytes;

  TableFile* find(int fileNumber);
  FileFailure readBlock(TableFile& file, int& got);
  void remove(const TableFile& file);
  [[noreturn]] void stopOnFailure(FileFailure failure, Location where);

  Tables& tables_;
  std::array<TableFile, kTableFileCapacity> files_{};
  int count_ = 0;
  // The field of every readTableNumber in turn: room for 255 bytes, set up once.
  TableField numberField_;
  TableAccess lastAccess_;
};
