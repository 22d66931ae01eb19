#pragma once
// whist --check: the six tables of the current directory read as a run
// reads them, shown as plain text on the host's standard output. For each
// table its numbers as read, in the program's plain form; a mark and a line
// of words for every field that a run may not read as its writer meant (an
// empty field, text after a number, a field that is no number); whether
// anything follows the 28th number. Last comes the first error a run would
// stop with, in the words of an error stop. It reads no key and takes no
// terminal: any host can show its text.
//
// A name that holds no file (a named pipe, a device) is said to be one and
// never opened. Each table's words are written once it is read, not when
// all six are.
//
// Returns the exit status: 0 when the six tables read with no number marked,
// 3 when they read but a number is marked or a table is no file (the last
// line counts them), the number of that first error when a table stops a
// run, 1 when the text could not be written, 130 when a break ended a wait
// for a table.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/table_files.h"
#include "runtime/program_end.h"
#include "seam/host.h"

// The six tables as the check reads them: opened, read and closed through
// the same table files and reader as a run, in a run's order (all six
// opened, then read, then closed), and kept with everything the check's
// words need: each field's text, how it ended, the line it stands on, its
// value, and the stop a run would meet. A name that holds no file is never
// opened: a named pipe or a device may make an open or a read wait for
// good, or never end; a folder is refused as a run's open refuses it.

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
  // What the host found under the table's name before any open.
  FileKind kind = FileKind::Unknown;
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

// Whether the check leaves the table unopened, as no file: a named pipe, a
// device, a socket or the like. A folder is a stop of its own.
bool heldNoFile(const CheckedTable& table);

// Reads the six tables of `tables`, and calls `tableRead` with the number of
// each table once it is read as far as it goes, in the order 1 ... 6, so
// that its words need not wait for the others. A break (the host gave up
// on a wait) ends it as ProgramEnd with the reason Break; every other stop
// is kept.
void checkSixTables(Tables& tables, CheckedTables& checked,
                    const std::function<void(int fileNumber)>& tableRead = nullptr);

class Words;

// The words are in the language of `words`; the numbers, the names and the
// grid are the same in every language.
int checkTables(const Host& host, const Words& words);
