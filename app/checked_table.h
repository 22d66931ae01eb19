#pragma once
// The six tables as the check reads them: opened, read and closed through
// the same table files and reader as a run, in a run's order (all six
// opened, then read, then closed), and kept with everything the check's
// words need: each field's text, how it ended, the line it stands on, its
// value, and the stop a run would meet.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/table_files.h"
#include "runtime/program_end.h"

struct CheckedField {
  std::string text;
  bool afterBlanks = false;
  FieldEnd end = FieldEnd::DataEnd;
  int line = 1;        // the line of the table it stands on, from 1
  Extended value = 0;  // as parseNumber gives it
  // A run stops when it stores the value: it is beyond single range.
  bool beyondRange = false;
  Single stored = 0;
};

struct CheckedTable {
  bool opened = false;
  // The fields a run reads, at most 28; fewer when the data ended first.
  std::vector<CheckedField> fields;
  // Something other than line ends and blanks follows the 28th number.
  bool moreFollows = false;
  // The first stop a run would meet in this table: its open, a read or
  // the value of a field, or its close.
  std::optional<ProgramEnd> stop;
};

struct CheckedTables {
  // Table `fileNumber` is tables[fileNumber - 1].
  std::array<CheckedTable, kTableCount> tables;
  // The first stop of all, in a run's order.
  std::optional<ProgramEnd> firstStop;
};

// Reads the six tables of `host`. A break (the host gave up on a wait)
// ends it as ProgramEnd with the reason Break; every other stop is kept.
void checkSixTables(Host& host, CheckedTables& checked);
