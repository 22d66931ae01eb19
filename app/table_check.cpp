#include "app/table_check.h"

#include <algorithm>
#include <string>

#include "app/end_of_run.h"
#include "app/table_notes.h"
#include "app/words.h"
#include "numbers/parse_number.h"
#include "numbers/shortest_decimal.h"
#include "runtime/arithmetic.h"
#include "runtime/program_end.h"

namespace {

// Empty fields after the 28th (trailing empty lines) are looked past up to
// this many: a bound, so that a table without end is never read to its end.
constexpr int kFieldsLookedPast = 64;

class Checker {
 public:
  Checker(Tables& tables, CheckedTables& checked)
      : tables_(tables), files_(tables), checked_(checked) {}
  ~Checker() { files_.closeAllTables(); }

  void run(const std::function<void(int)>& tableRead) {
    for (int n = 1; n <= kTableCount; ++n) attempt(n, [&] { open(n); });
    for (int n = 1; n <= kTableCount; ++n) {
      read(n);
      if (tableRead) tableRead(n);
    }
    for (int n = 1; n <= kTableCount; ++n)
      attempt(n, [&] { files_.closeTable(n, kTableClosePlaces[n]); });
  }

 private:
  CheckedTable& table(int n) { return checked_.tables[n - 1]; }

  // Runs `step` of table `n`; an error stop is kept as the table's, and as
  // the first of all when none came before it. A break ends the check.
  template <class Step>
  bool attempt(int n, Step step) {
    try {
      step();
      return true;
    } catch (ProgramEnd& end) {
      if (end.reason != EndReason::Error) throw;
      recordTableOfEnd(end, files_.lastAccess());
      keep(n, end);
      return false;
    }
  }

  void keep(int n, const ProgramEnd& end) {
    if (!table(n).stop) table(n).stop = end;
    if (!checked_.firstStop) checked_.firstStop = end;
  }

  void open(int n) {
    CheckedTable& t = table(n);
    t.kind = tables_.fileKind(kTableNames[n]);
    if (heldNoFile(t)) return;
    if (t.kind == FileKind::Folder) {
      // The stop of a run's open, which every host refuses a folder with.
      ProgramEnd end{EndReason::Error, kErrorAccessDenied, kTableOpenPlaces[n], n};
      keep(n, end);
      return;
    }
    files_.openTable(n, kTableNames[n], kTableOpenPlaces[n]);
    t.opened = true;
  }

  void read(int n) {
    CheckedTable& t = table(n);
    if (!t.opened) return;
    int line = 1;
    for (int k = 0; k < kTableNumbers; ++k) {
      CheckedField field;
      if (!attempt(n, [&] { readField(n, field); })) return;
      field.line = line;
      line += field_.lineEnds;
      // A value beyond the range stops a run, but the check reads on.
      field.beyondRange =
          !attempt(n, [&] { field.stored = storeSingle(field.value, Location::RowRead); });
      t.fields.push_back(field);
    }
    t.moreFollows = somethingFollows(n);
  }

  void readField(int n, CheckedField& checked) {
    files_.readField(n, field_, Location::RowRead);
    checked.text.assign(field_.view());
    checked.afterBlanks = field_.afterBlanks;
    checked.end = field_.end;
    checked.value = parseNumber(field_.text, field_.length);
  }

  // What a run never reads: a field after the 28th that is not empty. A
  // failure here is no stop of a run, which reads no further.
  bool somethingFollows(int n) {
    try {
      for (int k = 0; k < kFieldsLookedPast; ++k) {
        files_.readField(n, field_, Location::RowRead);
        if (field_.length > 0) return true;
      }
      return true;
    } catch (ProgramEnd& end) {
      if (end.reason != EndReason::Error) throw;
      return false;
    }
  }

  Tables& tables_;
  TableFileList files_;
  CheckedTables& checked_;
  TableField field_;
};

// The check's text.

constexpr std::size_t kColumns = 80;
// A number beyond the range is shown as written, up to this many characters.
constexpr std::size_t kLongestWritten = 24;

// The heading, which names where the tables are.
std::string headingOf(TablesPlace place, const Words& words) {
  // TRANSLATORS: where the tables are, in "The six tables of %s".
  const char* where =
      place == TablesPlace::Page ? words.say("this page") : words.say("the current directory");
  return filled(
      words.say("The six tables of %s, read as a run reads them. Each\n"
                "table shows its numbers as the shortest decimals that a run holds as the\n"
                "same, the rows n = 7 ... 10 across and X1 ... X7 down; a * marks a number\n"
                "that the lines below its table explain. A run holds a number to about\n"
                "seven digits: a line below the table names each one written with more\n"
                "than it holds.\n"),
      {where});
}

// A number beyond the range as it stands in the table, behind the sign
// position of the plain form when it has no sign; a long one cut short.
std::string writtenText(const CheckedField& field) {
  std::string text = field.text.substr(0, numberTextOf(field.text).length);
  if (text.size() > kLongestWritten) text = text.substr(0, kLongestWritten - 3) + "...";
  return text[0] == '-' || text[0] == '+' ? text : " " + text;
}

// The number as a run holds it, as the shortest decimal that reads back to
// it, behind the sign position; a value beyond the range, which a run
// never holds, as written.
std::string heldText(const CheckedField& field) {
  if (field.beyondRange) return writtenText(field);
  const std::string held = shortestDecimal(field.stored);
  return held[0] == '-' ? held : " " + held;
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
// every number is short; with a long one (up to nine digits and an exponent)
// the rows come in two blocks of two.
// Every cell is the sign position, the digits, then the mark; a blank
// keeps the place's label apart from a minus sign.
std::string numberGrid(const CheckedTable& table, const TableNotes& notes) {
  std::vector<std::string> cells;
  std::size_t width = std::string(" n = 10").size();
  for (std::size_t k = 0; k < table.fields.size(); ++k) {
    cells.push_back(heldText(table.fields[k]) + (notes.marked[k] ? "*" : ""));
    width = std::max(width, cells.back().size());
  }
  const std::size_t placeColumns = 3;
  const int rowsPerBlock =
      placeColumns + kRowsPerTable * (width + 1) <= kColumns ? kRowsPerTable : 2;
  std::string grid;
  for (int first = 0; first < kRowsPerTable; first += rowsPerBlock) {
    std::string heading(placeColumns, ' ');
    for (int row = first; row < first + rowsPerBlock; ++row)
      heading += padded(" n = " + std::to_string(row + kFirstRowLabel), width + 1);
    grid += withoutTrailingBlanks(heading);
    for (int place = 0; place < kNumbersPerRow; ++place) {
      std::string line = "X" + std::to_string(place + 1) + " ";
      for (int row = first; row < first + rowsPerBlock; ++row) {
        std::size_t k = static_cast<std::size_t>(row) * kNumbersPerRow + place;
        line += padded(k < cells.size() ? cells[k] : "", width + 1);
      }
      grid += withoutTrailingBlanks(line);
    }
  }
  return grid;
}

const char* noFileWords(FileKind kind, const Words& words) {
  switch (kind) {
    case FileKind::NamedPipe: return words.say("a named pipe");
    case FileKind::Device: return words.say("a device");
    case FileKind::Socket: return words.say("a socket");
    default: return words.say("something else");
  }
}

std::string titleOf(const CheckedTable& table, int fileNumber, const Words& words) {
  const std::string name = kTableNames[fileNumber];
  if (heldNoFile(table))
    return filled(words.say("%s: %s, not a file: not opened, as a run may wait at it"),
                  {name, noFileWords(table.kind, words)}) +
           "\n";
  if (table.kind == FileKind::Folder && table.stop)
    return filled(words.say("%s: a folder, not a file (error %s at %s)"),
                  {name, std::to_string(table.stop->errorNumber),
                   std::to_string(locationNumber(table.stop->where))}) +
           "\n";
  if (table.stop) return whatStoppedInWords(*table.stop, words) + "\n";
  const std::size_t count = table.fields.size();
  return filled(words.sayPlural("%s: %s number", "%s: %s numbers", count),
                {name, std::to_string(count)}) +
         "\n";
}

std::string followingWords(const CheckedTable& table, const Words& words) {
  if (table.fields.size() < kTableNumbers) return "";
  if (table.moreFollows)
    return std::string(words.say("More follows its 28th number, which a run never reads.")) + "\n";
  return std::string(words.say("Nothing follows its 28th number.")) + "\n";
}

// The words of one table; `marked` counts its marked numbers.
std::string tableText(const CheckedTable& table, int fileNumber, int& marked, const Words& words) {
  std::string text = "\n" + titleOf(table, fileNumber, words);
  if (table.fields.empty()) return text;
  TableNotes notes = notesOf(table, words);
  marked += static_cast<int>(std::count(notes.marked.begin(), notes.marked.end(), true));
  text += numberGrid(table, notes);
  for (const std::string& line : notes.lines) text += wrapped(line, "  ");
  for (const std::string& line : notes.held) text += wrapped(line, "  ");
  return text + followingWords(table, words);
}

int noFilesOf(const CheckedTables& checked) {
  return static_cast<int>(std::count_if(checked.tables.begin(), checked.tables.end(),
                                        [](const CheckedTable& t) { return heldNoFile(t); }));
}

// The last line when no table stops a run: how many tables read, how many
// are no file and how many numbers are marked.
std::string countsText(int noFiles, int marked, const Words& words) {
  std::string line =
      noFiles == 0
          ? words.say("All six tables read: 28 numbers each")
          : filled(words.sayPlural("%s of six tables read, 28 numbers each; %s is not a file",
                                   "%s of six tables read, 28 numbers each; %s are not files",
                                   static_cast<unsigned long>(noFiles)),
                   {std::to_string(kTableCount - noFiles), std::to_string(noFiles)});
  if (marked > 0)
    line += filled(words.sayPlural("; %s number marked *", "; %s numbers marked *",
                                   static_cast<unsigned long>(marked)),
                   {std::to_string(marked)});
  return "\n" + line + ".\n";
}

// What the check writes, as it goes: a script that reads it, or a user who
// waits for it, gets each table's words once that table is read.
class CheckText {
 public:
  CheckText(Terminal& terminal, const Words& words) : terminal_(terminal), words_(words) {}

  void write(const std::string& text) {
    if (lost_) return;
    StreamWrite written = terminal_.writeOutput(text);
    if (written.written) return;
    lost_ = true;
    terminal_.writeError(outputLostInWords(words_.say("the check"), written.failure, words_));
  }
  bool lost() const { return lost_; }

 private:
  Terminal& terminal_;
  const Words& words_;
  bool lost_ = false;
};

}  // namespace

bool heldNoFile(const CheckedTable& table) {
  switch (table.kind) {
    case FileKind::NamedPipe:
    case FileKind::Device:
    case FileKind::Socket:
    case FileKind::Other: return true;
    case FileKind::File:
    case FileKind::Folder:
    case FileKind::Unknown: return false;
  }
  return false;
}

void checkSixTables(Tables& tables, CheckedTables& checked,
                    const std::function<void(int fileNumber)>& tableRead) {
  Checker checker(tables, checked);
  checker.run(tableRead);
}

int checkTables(const Host& host, const Words& words) {
  beginProgram();
  CheckText out(host.terminal, words);
  out.write(headingOf(host.facts.tablesPlace, words));
  CheckedTables checked;
  int marked = 0;
  try {
    checkSixTables(host.tables, checked, [&](int fileNumber) {
      out.write(tableText(checked.tables[fileNumber - 1], fileNumber, marked, words));
    });
  } catch (ProgramEnd&) {
    return kExitBreak;
  }
  const int noFiles = noFilesOf(checked);
  if (checked.firstStop)
    out.write("\n" + std::string(words.say("The first error, as a run reports it:")) + "\n" +
              errorStopInWords(*checked.firstStop, words) +
              tableSearchInWords(host.tables, host.facts, *checked.firstStop, words));
  else
    out.write(countsText(noFiles, marked, words));
  if (out.lost()) return kExitStreamFailed;
  if (checked.firstStop) return checked.firstStop->errorNumber;
  return marked == 0 && noFiles == 0 ? kExitNormal : kExitCheckMarked;
}
