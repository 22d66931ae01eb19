#include "app/table_bytes.h"

#include <algorithm>

#include "app/host_error.h"
#include "runtime/errors.h"

namespace {

// After CR: any number of LFs belong to the line end.
void skipLineFeeds(TableFile& file, Location where) {
  int byte;
  do {
    byte = nextTableByte(file, where);
  } while (byte == kLf);
  if (byte != kEndOfData) putBackTableByte(file);
}

// After LF: one CR or LF more, then any number of LFs.
void skipAfterLineFeed(TableFile& file, Location where) {
  int byte = nextTableByte(file, where);
  if (byte == kCr || byte == kLf) {
    skipLineFeeds(file, where);
    return;
  }
  if (byte != kEndOfData) putBackTableByte(file);
}

// After a blank: blanks and tabs, then a comma or one line end.
void skipAfterBlank(TableFile& file, Location where) {
  int byte;
  do {
    byte = nextTableByte(file, where);
  } while (byte == kBlank || byte == kTab);
  if (byte == kEndOfData || byte == kComma) return;
  if (byte == kCr) return skipLineFeeds(file, where);
  if (byte == kLf) return skipAfterLineFeed(file, where);
  putBackTableByte(file);
}

}  // namespace

FileFailure readTableBlock(TableFile& file) {
  int got = 0;
  FileFailure failure = file.services->read(file.handle, file.block, kTableBlockSize, got);
  if (failure != FileFailure::None) return failure;
  got = std::clamp(got, 0, kTableBlockSize);
  if (got < kTableBlockSize) file.block[got] = kEndOfDataByte;
  file.position = 0;
  return FileFailure::None;
}

int nextTableByte(TableFile& file, Location where) {
  if (file.position == kTableBlockSize) {
    FileFailure failure = readTableBlock(file);
    if (failure != FileFailure::None) stopOnFileFailure(failure, where);
  }
  unsigned char byte = file.block[file.position];
  if (byte == kEndOfDataByte) return kEndOfData;
  ++file.position;
  return byte;
}

void putBackTableByte(TableFile& file) { --file.position; }

void skipFieldEnd(TableFile& file, int byte, Location where) {
  if (byte == kBlank) return skipAfterBlank(file, where);
  if (byte == kCr) return skipLineFeeds(file, where);
  if (byte == kLf) return skipAfterLineFeed(file, where);
}
