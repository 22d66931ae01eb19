#include "app/table_check.h"

#include <algorithm>
#include <string>

#include "app/checked_table.h"
#include "app/end_of_run.h"
#include "app/field_notes.h"
#include "numbers/plain_form.h"

namespace {

constexpr std::size_t kColumns = 80;

const char kHeading[] =
    "The six tables of the current directory, read as a run reads them. Each\n"
    "table shows its numbers in the program's plain form, the rows n = 7 ... 10\n"
    "across and X1 ... X7 down; a * marks a number that the lines below its\n"
    "table explain. A number is held to about seven digits: 66.47 is held as\n"
    "66.47000122070312.\n";

// The number as a run holds it, in the plain form without its trailing
// blank; a value beyond the range as it was read.
std::string plainText(const CheckedField& field) {
  Extended value = field.beyondRange ? field.value : static_cast<Extended>(field.stored);
  const PlainText plain = formatPlain(value, Location::RowRead);
  return std::string(plain.view().substr(0, plain.view().size() - 1));
}

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// The columns of UTF-8 text: one per character, not per byte.
std::size_t columnsOf(std::string_view text) {
  std::size_t columns = 0;
  for (unsigned char byte : text) columns += (byte & 0xC0) != 0x80;
  return columns;
}

// `words` after `indent`, broken at blanks into lines of at most 80
// columns; the lines after the first are indented two more.
std::string wrapped(std::string_view words, const std::string& indent) {
  std::string text;
  std::string line = indent;
  bool lineEmpty = true;
  for (std::size_t at = 0; at < words.size();) {
    std::size_t end = std::min(words.find(' ', at), words.size());
    std::string_view word = words.substr(at, end - at);
    if (!lineEmpty && columnsOf(line) + 1 + columnsOf(word) > kColumns) {
      text += line + "\n";
      line = indent + "  ";
      lineEmpty = true;
    }
    line += (lineEmpty ? "" : " ") + std::string(word);
    lineEmpty = false;
    at = end + 1;
  }
  return text + line + "\n";
}

std::string withoutTrailingBlanks(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line + "\n";
}

// The rows of the table across, its places down: four columns fit 80 while
// every number is short; with a long one (up to 16 digits and an exponent)
// the rows come in two blocks of two.
// Every cell is the sign position, the digits, then the mark.
std::string numberGrid(const CheckedTable& table, const TableNotes& notes) {
  std::vector<std::string> cells;
  std::size_t width = std::string(" n = 10").size();
  for (std::size_t k = 0; k < table.fields.size(); ++k) {
    cells.push_back(plainText(table.fields[k]) + (notes.marked[k] ? "*" : ""));
    width = std::max(width, cells.back().size());
  }
  const std::size_t placeColumns = 2;
  const int rowsPerBlock =
      placeColumns + kRowsPerTable * (width + 1) <= kColumns ? kRowsPerTable : 2;
  std::string grid;
  for (int first = 0; first < kRowsPerTable; first += rowsPerBlock) {
    std::string heading(placeColumns, ' ');
    for (int row = first; row < first + rowsPerBlock; ++row)
      heading += padded(" n = " + std::to_string(row + kFirstRowLabel), width + 1);
    grid += withoutTrailingBlanks(heading);
    for (int place = 0; place < kNumbersPerRow; ++place) {
      std::string line = "X" + std::to_string(place + 1);
      for (int row = first; row < first + rowsPerBlock; ++row) {
        std::size_t k = static_cast<std::size_t>(row) * kNumbersPerRow + place;
        line += padded(k < cells.size() ? cells[k] : "", width + 1);
      }
      grid += withoutTrailingBlanks(line);
    }
  }
  return grid;
}

std::string titleOf(const CheckedTable& table, int fileNumber) {
  if (table.stop) return whatStoppedInWords(*table.stop) + "\n";
  return std::string(kTableNames[fileNumber]) + ": " + std::to_string(table.fields.size()) +
         " numbers\n";
}

std::string followingWords(const CheckedTable& table) {
  if (table.fields.size() < kTableNumbers) return "";
  if (table.moreFollows) return "More follows its 28th number, which a run never reads.\n";
  return "Nothing follows its 28th number.\n";
}

std::string tableText(const CheckedTable& table, int fileNumber) {
  std::string text = "\n" + titleOf(table, fileNumber);
  if (table.fields.empty()) return text;
  TableNotes notes = notesOf(table);
  text += numberGrid(table, notes);
  for (const std::string& line : notes.lines) text += wrapped(line, "  ");
  return text + followingWords(table);
}

std::string endText(const CheckedTables& checked) {
  if (!checked.firstStop) return "\nAll six tables read: 28 numbers each.\n";
  return "\nThe first error, as a run reports it:\n" + errorStopInWords(*checked.firstStop);
}

}  // namespace

int checkTables(Host& host) {
  beginProgram();
  CheckedTables checked;
  try {
    checkSixTables(host, checked);
  } catch (ProgramEnd&) {
    return kExitBreak;
  }
  std::string text = kHeading;
  for (int fileNumber = 1; fileNumber <= kTableCount; ++fileNumber)
    text += tableText(checked.tables[fileNumber - 1], fileNumber);
  text += endText(checked);
  if (answer(host, text, "the check") != kExitNormal) return kExitStreamFailed;
  return checked.firstStop ? checked.firstStop->errorNumber : kExitNormal;
}
