// PLACEHOLDER
#include "app/table_files.h"
const char* const kTableNames[kTableCount + 1] = {nullptr, "S4.DAT", "S3.DAT", "R4.DAT", "R3.DAT", "S4N.DAT", "S3N.DAT"};
void openTables() {}
void openTable(int, const char*, Location) {}
Extended readTableNumber(int, Location) { return 0; }
void closeTable(int, Location) {}
void closeAllTables() {}
