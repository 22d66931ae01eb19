#pragma once
// The two reading steps of a table file: the next byte, block by block, and
// the separator that ends a field.

#include "app/table_file_list.h"
#include "runtime/locations.h"

constexpr int kEndOfData = -1;
constexpr unsigned char kEndOfDataByte = 0x1A;

// The bytes that separate fields.
constexpr int kBlank = 0x20;
constexpr int kTab = 0x09;
constexpr int kComma = 0x2C;
constexpr int kCr = 0x0D;
constexpr int kLf = 0x0A;

// Asks the host for the next block: one request, up to kTableBlockSize bytes.
// A short block is ended by a 1Ah byte right after its last byte. On failure
// the file is left as it was.
FileFailure readTableBlock(TableFile& file);

// The next byte of `file` (0 ... 255), or kEndOfData at the first 1Ah and at
// every call after it, without asking the host again. A host failure stops
// the program at `where`.
int nextTableByte(TableFile& file, Location where);

// Puts back the byte that nextTableByte delivered last.
void putBackTableByte(TableFile& file);

// Uses up the separator that began with `byte` (a blank, CR or LF) and ended
// a field, together with the line end that follows it.
void skipFieldEnd(TableFile& file, int byte, Location where);
