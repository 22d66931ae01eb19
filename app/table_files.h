#pragma once
// The six prepared tables: their open-file list and the field reader.

#include <string_view>

#include "app/file_services.h"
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

// The text of the next field of the open file `fileNumber`, exactly as
// collected (0 ... 255 bytes). Valid until the next read of any table.
std::string_view readTableField(int fileNumber, Location where);

// A number that is not open is ignored.
void closeTable(int fileNumber, Location where);

// Closes every open file in the order of opening; never stops the program.
void closeAllTables();

// The file services that the opens to come use; returns the services
// installed before. Files already open stay with the
// services that opened them.
FileServices* installFileServices(FileServices* services);
