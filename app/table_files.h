#pragma once
// The six prepared tables: their open-file list and the field reader.

#include "runtime/arithmetic.h"
#include "runtime/locations.h"

constexpr int kTableCount = 6;

// The six fixed names, by file number 1 ... 6 (index 0 unused).
extern const char* const kTableNames[kTableCount + 1];

// Opens the six tables in the order 1 ... 6.
void openTables();
void openTable(int fileNumber, const char* name, Location where);

// The value of the next field of the open file `fileNumber`, as parseNumber
// gives it; the caller stores it as a single.
Extended readTableNumber(int fileNumber, Location where);

// A number that is not open is ignored.
void closeTable(int fileNumber, Location where);

// Closes every open file in the order of opening; never stops the program.
void closeAllTables();
