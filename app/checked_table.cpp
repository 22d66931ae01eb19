#include "app/checked_table.h"

#include "numbers/parse_number.h"
#include "runtime/arithmetic.h"
#include "runtime/errors.h"

namespace {

// Empty fields after the 28th (trailing empty lines) are looked past up to
// this many: a bound, so that a table without end is never read to its end.
constexpr int kFieldsLookedPast = 64;

class Checker {
 public:
  Checker(Tables& tables, CheckedTables& checked)
      : tables_(tables), files_(tables), checked_(checked) {}
  ~Checker() { files_.closeAll(); }

  void run(const std::function<void(int)>& tableRead) {
    for (int n = 1; n <= kTableCount; ++n) attempt(n, [&] { open(n); });
    for (int n = 1; n <= kTableCount; ++n) {
      read(n);
      if (tableRead) tableRead(n);
    }
    for (int n = 1; n <= kTableCount; ++n)
      attempt(n, [&] { files_.close(n, kTableClosePlaces[n]); });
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
    files_.open(n, kTableNames[n], kTableOpenPlaces[n]);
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
  TableFiles files_;
  CheckedTables& checked_;
  TableField field_;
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
