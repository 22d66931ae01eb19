#include "app/table_files.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "numbers/parse_number.h"
#include "runtime/program_end.h"

namespace {

// The run-time error number of a failure of the host's file services.
int errorNumberOf(FileFailure failure) {
  switch (failure) {
    case FileFailure::NotFound: return kErrorFileNotFound;
    case FileFailure::PathNotFound: return kErrorPathNotFound;
    case FileFailure::TooManyFiles: return kErrorTooManyFiles;
    case FileFailure::AccessDenied: return kErrorAccessDenied;
    case FileFailure::NoMemory: return kErrorNoMemory;
    case FileFailure::WriteProtected: return kErrorWriteProtected;
    case FileFailure::NotReady: return kErrorNotReady;
    case FileFailure::DeviceIo: return kErrorDeviceIo;
    case FileFailure::DeviceFault: return kErrorDeviceFault;
    case FileFailure::None:
    case FileFailure::Other:
    case FileFailure::Interrupted: break;
  }
  return kErrorHostFailure;
}

}  // namespace

void recordTableOfEnd(ProgramEnd& end, const TableAccess& access) {
  end.fileNumber = access.fileNumber;
  end.fieldNumber = access.fieldNumber;
  end.tableHeldTabOrSemicolon = access.heldTabOrSemicolon;
  std::copy(std::begin(access.foundAs), std::end(access.foundAs), end.tableFoundAs);
}

// A file's bytes for readTableField: the block in hand, and the next one
// asked of the host once it is used up. A short block is ended by a 1Ah
// byte right after its last byte, so the end of the data needs no second
// request.
class TableFileList::Bytes {
 public:
  Bytes(TableFileList& files, TableFile& file, Location where)
      : files_(files), file_(file), where_(where) {}

  int peek() {
    if (file_.position == kTableBlockSize) {
      int got = 0;
      FileFailure failure = files_.readBlock(file_, got);
      if (failure != FileFailure::None) files_.stopOnFailure(failure, where_);
    }
    return file_.block[file_.position];
  }
  void advance() { ++file_.position; }

 private:
  TableFileList& files_;
  TableFile& file_;
  Location where_;
};

void TableFileList::openTables() {
  for (int fileNumber = 1; fileNumber <= kTableCount; ++fileNumber)
    openTable(fileNumber, kTableNames[fileNumber], kTableOpenPlaces[fileNumber]);
}

void TableFileList::openTable(int fileNumber, const char* name, Location where) {
  lastAccess_ = {fileNumber, 0};
  if (find(fileNumber) != nullptr) raiseError(kErrorFileOpenAlready, where);
  if (count_ == kTableFileCapacity) raiseError(kErrorNoRoom, where);
  FileHandle handle = -1;
  FileFailure failure = tables_.openFile(name, handle);
  if (failure == FileFailure::NotFound)
    tables_.nameInOtherCase(name, lastAccess_.foundAs, sizeof lastAccess_.foundAs);
  if (failure != FileFailure::None) stopOnFailure(failure, where);
  TableFile& file = files_[count_++];
  file = TableFile{fileNumber, handle};
  int got = 0;
  failure = readBlock(file, got);
  if (failure == FileFailure::None) {
    file.position = byteOrderMarkLength(
        {reinterpret_cast<const char*>(file.block), static_cast<std::size_t>(got)});
    return;
  }
  // The file leaves the list again; its handle is given back on the way.
  tables_.closeFile(handle);
  remove(file);
  stopOnFailure(failure, where);
}

void TableFileList::readField(int fileNumber, TableField& field, Location where) {
  TableFile* file = find(fileNumber);
  lastAccess_ = {fileNumber, file != nullptr ? file->fieldsRead + 1 : 0};
  if (file == nullptr) raiseError(kErrorFileNotOpen, where);
  lastAccess_.heldTabOrSemicolon = file->heldTabOrSemicolon;
  Bytes bytes(*this, *file, where);
  if (!readTableField(bytes, field)) raiseError(kErrorEndOfData, where);
  ++file->fieldsRead;
  if (holdsTabOrSemicolon(field.view())) file->heldTabOrSemicolon = true;
}

Extended TableFileList::readTableNumber(int fileNumber, Location where) {
  readField(fileNumber, numberField_, where);
  return parseNumber(numberField_.text, numberField_.length);
}

void TableFileList::closeTable(int fileNumber, Location where) {
  TableFile* file = find(fileNumber);
  if (file == nullptr) return;
  lastAccess_ = {fileNumber, 0};
  FileFailure failure = tables_.closeFile(file->handle);
  remove(*file);
  if (failure != FileFailure::None) stopOnFailure(failure, where);
}

void TableFileList::closeAllTables() {
  while (count_ > 0) {
    tables_.closeFile(files_[0].handle);
    remove(files_[0]);
  }
}

TableFileList::TableFile* TableFileList::find(int fileNumber) {
  for (int i = 0; i < count_; ++i)
    if (files_[i].fileNumber == fileNumber) return &files_[i];
  return nullptr;
}

// One request of up to a block; a short one is marked by a 1Ah byte after
// its last byte. On failure the file is left as it was.
FileFailure TableFileList::readBlock(TableFile& file, int& got) {
  got = 0;
  FileFailure failure = tables_.readFile(file.handle, file.block, kTableBlockSize, got);
  if (failure != FileFailure::None) return failure;
  got = std::clamp(got, 0, kTableBlockSize);
  if (got < kTableBlockSize) file.block[got] = kEndOfDataByte;
  file.position = 0;
  return FileFailure::None;
}

void TableFileList::remove(const TableFile& file) {
  int index = static_cast<int>(&file - files_.data());
  for (int i = index; i + 1 < count_; ++i) files_[i] = files_[i + 1];
  files_[--count_] = TableFile{};
}

// A break that interrupted the host ends the run as a break does.
void TableFileList::stopOnFailure(FileFailure failure, Location where) {
  if (failure == FileFailure::Interrupted) endOnBreak();
  raiseError(errorNumberOf(failure), where);
}
