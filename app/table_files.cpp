#include "app/table_files.h"

#include "app/host_error.h"
#include "app/table_bytes.h"
#include "app/table_file_list.h"
#include "numbers/parse_number.h"
#include "runtime/errors.h"

const char* const kTableNames[kTableCount + 1] = {nullptr,  "S4.DAT",  "S3.DAT", "R4.DAT",
                                                  "R3.DAT", "S4N.DAT", "S3N.DAT"};

namespace {

// Blanks before a field are no part of it; only blanks are skipped here.
int firstFieldByte(TableFile& file, Location where) {
  int byte;
  do {
    byte = nextTableByte(file, where);
  } while (byte == kBlank);
  if (byte == kEndOfData) raiseError(kErrorEndOfData, where);
  return byte;
}

void collectField(TableFile& file, Location where) {
  TableFileList& list = tableFileList();
  list.fieldLength = 0;
  int byte = firstFieldByte(file, where);
  for (;;) {
    if (byte == kEndOfData || byte == kComma) return;
    if (byte == kBlank || byte == kCr || byte == kLf) return skipFieldEnd(file, byte, where);
    list.field[list.fieldLength++] = static_cast<char>(byte);
    // A full field ends at once; the byte after it begins the next one.
    if (list.fieldLength == kTableFieldCapacity) return;
    byte = nextTableByte(file, where);
  }
}

}  // namespace

void openTables() {
  constexpr Location kOpen[kTableCount] = {Location::TableOpen1, Location::TableOpen2,
                                           Location::TableOpen3, Location::TableOpen4,
                                           Location::TableOpen5, Location::TableOpen6};
  for (int fileNumber = 1; fileNumber <= kTableCount; ++fileNumber)
    openTable(fileNumber, kTableNames[fileNumber], kOpen[fileNumber - 1]);
}

void openTable(int fileNumber, const char* name, Location where) {
  TableFileList& list = tableFileList();
  list.lastAccess = {fileNumber, 0};
  if (list.find(fileNumber) != nullptr) raiseError(kErrorFileOpenAlready, where);
  if (list.full()) raiseError(kErrorNoRoom, where);
  // Without the host's services no file can be opened.
  FileServices* services = list.services();
  if (services == nullptr) raiseError(kErrorHostFailure, where);
  FileHandle handle = -1;
  FileFailure failure = services->open(name, handle);
  if (failure != FileFailure::None) stopOnFileFailure(failure, where);
  TableFile& file = list.append(fileNumber, handle, services);
  failure = readTableBlock(file);
  if (failure == FileFailure::None) return;
  // The file leaves the list again; its handle is given back on the way.
  services->close(handle);
  list.remove(file);
  stopOnFileFailure(failure, where);
}

std::string_view readTableField(int fileNumber, Location where) {
  TableFileList& list = tableFileList();
  TableFile* file = list.find(fileNumber);
  list.lastAccess = {fileNumber, file != nullptr ? file->fieldsRead + 1 : 0};
  if (file == nullptr) raiseError(kErrorFileNotOpen, where);
  collectField(*file, where);
  ++file->fieldsRead;
  return {list.field, static_cast<std::size_t>(list.fieldLength)};
}

Extended readTableNumber(int fileNumber, Location where) {
  std::string_view field = readTableField(fileNumber, where);
  return parseNumber(field.data(), static_cast<int>(field.size()));
}

void closeTable(int fileNumber, Location where) {
  TableFileList& list = tableFileList();
  TableFile* file = list.find(fileNumber);
  if (file == nullptr) return;
  list.lastAccess = {fileNumber, 0};
  FileFailure failure = file->services->close(file->handle);
  list.remove(*file);
  if (failure != FileFailure::None) stopOnFileFailure(failure, where);
}

void closeAllTables() {
  TableFileList& list = tableFileList();
  while (!list.empty()) {
    TableFile& first = list.at(0);
    first.services->close(first.handle);
    list.remove(first);
  }
}

FileServices* installFileServices(FileServices* services) {
  return tableFileList().installServices(services);
}
