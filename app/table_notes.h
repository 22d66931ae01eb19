#pragma once
// What the check says about the fields of one table that a run may not read
// as their writer meant: a field whose text holds more than its number, one
// that is no number, and every empty field, which moves the numbers after
// it one place on. Each note is one line and names the line of the table,
// the row n and the place X of the field. Apart from them, without a mark:
// each number whose written digits go beyond what a single holds, with the
// number a run holds for it.

#include <string>
#include <vector>

#include "app/table_check.h"

struct TableNotes {
  // By field: whether a note is about it.
  std::vector<bool> marked;
  // The notes, in the order of the fields, then the rules they come from,
  // each once.
  std::vector<std::string> lines;
  // The numbers a run holds to fewer digits than the table writes, in the
  // order of the fields.
  std::vector<std::string> held;
};

class Words;

// The notes in the language of `words`.
TableNotes notesOf(const CheckedTable& table, const Words& words);

// A field's text as the notes quote it: between the quotation marks of
// UTF-8 (a field may hold the ASCII ones), a tab as <tab> and any byte that
// is not printable ASCII as two hexadecimal digits, <E2>, cut short with
// "..." once 24 characters are shown.
std::string quotedField(std::string_view text);
