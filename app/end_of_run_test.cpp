/*
 * Checks the words that an ended run puts on standard error. Most checks go through one list of
 * cases: each case loads six good tables, spoils what it needs to, types its keys into a run of
 * its own and compares the words for the resulting end, character for character. Two ends are
 * tested apart from the list: one is filled in by hand, without a run, and the other comes from
 * the interrupt key. The expected texts are the English ones of a default Words, error number and
 * place included, so a change of wording or of a place number shows up here.
 */
#include "app/end_of_run.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/table_files.h"
#include "app/words.h"
#include "runtime/program_end.h"
#include "tests/support/text_lines.h"
#include "tests/support/typed_run.h"

namespace {

// In the optimal mode a row of these numbers has the denominators
// 10 - 4 - 2 = 4; the second one has X1 - X3 - X5 = 4 - 2 - 2 = 0.
const char kRow[] = "10 2 4 2 2 10 2\r\n";
// Rows are reported from n = 7 on, so this row, put second in a table, is expected as n = 8, and a
// bad fourth row as n = 10.
const char kZeroRow[] = "4 1 2 1 2 4 1\r\n";

// A row of a table exported with tabs between its numbers.
const char kTabRow[] = "10\t2\t4\t2\t2\t10\t2\r\n";

// Each row ends its own line, so a case can append a partial row directly: rows(3) + "1 2 3 4 5 6"
// holds 21 + 6 = 27 numbers, one short of the 28 in four rows. A count of 0 gives an empty text.
std::string rows(int count, const char* row = kRow) {
  std::string text;
  for (int i = 0; i < count; ++i) text += row;
  return text;
}

// One run and the words expected after it. The cases fill the fields by position, so a new field
// belongs at the end or in every case.
struct Case {
  const char* what;
  // The keys for K, then for S: \r enters an answer and \x1b erases what stands in the entry. Text
  // that stops early ends the keys at that question.
  const char* typed;
  std::function<void(MemoryFiles&)> tables;  // applied to six good tables
  // The whole expected text with its line ends, "" when nothing is to be said. A std::string, so
  // that a case can join separatorHint() to its first line.
  std::string words;
};

// The run and its files are made anew for each case, so a failure set for one table cannot reach
// the next case.
std::string wordsAfter(const Case& c) {
  TypedRun typed;
  MemoryFiles& files = typed.host.files;
  // Table names count from 1. Four rows of seven numbers make the 28 that a first pass reads, so a
  // table left alone causes no early end there.
  for (int n = 1; n <= kTableCount; ++n) files.add(kTableNames[n], rows(4));
  // Must follow the good tables, since a case replaces or removes some of them. A case with
  // nullptr leaves the function empty, and calling an empty std::function would throw.
  if (c.tables) c.tables(files);
  return errorStopInWords(typed.run(c.typed), Words());
}

// A table not found that its folder holds in other letter case: the host
// names it, and a second line says so, the first staying as it is.
TEST(EndOfRunTest, ATableInOtherLetterCaseIsNamedOnASecondLine) {
  // Filled in by hand, so the test depends on no host that looks for other letter case. The file
  // number selects the name in the words, the place the number after "at": 4 gives R3.DAT and 204.
  ProgramEnd end;
  end.reason = EndReason::Error;
  end.errorNumber = kErrorFileNotFound;
  end.where = kTableOpenPlaces[4];
  end.fileNumber = 4;
  EXPECT_EQ(errorStopInWords(end, Words()),
            "whist: R3.DAT: table file not found (error 53 at 204)\n");
  // The name found is the only change between the two checks, so the second line can come from
  // nothing else. strcpy checks no length: the array must hold the name and its closing null, 7
  // bytes here.
  std::strcpy(end.tableFoundAs, "r3.dat");
  EXPECT_EQ(errorStopInWords(end, Words()),
            "whist: R3.DAT: table file not found (error 53 at 204)\n"
            "whist: found r3.dat, but table names are upper case: R3.DAT\n");
  // Asked while the other name is still set, which shows that this form leaves the second line
  // out.
  EXPECT_EQ(whatStoppedInWords(end, Words()), "R3.DAT: table file not found (error 53 at 204)");
}

// The interrupt key ends a run without words: the user knows why.
TEST(EndOfRunTest, ABreakHasNoWords) {
  TestHost host;
  host.type("0\r");
  host.pressBreak();
  // Comes before the Run is made, the order that runOnce in app/program.cpp keeps too.
  host.beginRun();
  ::Run run(host, host.files);
  const ProgramEnd end = runWhist(run);
  // Checked first because a normal end has no words either: without it, the empty text below would
  // also pass for a run that the key never stopped.
  EXPECT_EQ(end.reason, EndReason::Break);
  EXPECT_EQ(errorStopInWords(end, Words()), "");
}

// Numbers are counted through the whole table, not per row. A tab or semicolon directly after a
// digit does not part two numbers, so four rows of kTabRow count as four numbers and the 5th is
// missing; in "1 2 3 4 5\t6" after three rows, 21 + 5 = 26 are read and the 27th is missing.
TEST(EndOfRunTest, AnErrorStopNamesWhatFailedAndTheTableAndRowInvolved) {
  const Case cases[] = {
      {"normal end", "-1\r1\r", nullptr, ""},
      // The keys end at an empty answer: which question was left open.
      {"end of the keys at K", "", nullptr,
       "whist: the input ended at the question for K, before an answer\n"},
      {"end of the keys at S", "-1\r", nullptr,
       "whist: the input ended at the question for S, before an answer\n"},
      {"end of the keys at S, K entered by it", "-1", nullptr,
       "whist: the input ended at the question for S, before an answer\n"},
      {"end of the keys after an erased S", "-1\r12\x1b", nullptr,
       "whist: the input ended at the question for S, before an answer\n"},
      {"missing table", "0\r1\r", [](MemoryFiles& f) { f = MemoryFiles{}; },
       "whist: S4.DAT: table file not found (error 53 at 201)\n"},
      {"missing R3", "0\r1\r", [](MemoryFiles& f) { f.failOpen("R3.DAT", FileFailure::NotFound); },
       "whist: R3.DAT: table file not found (error 53 at 204)\n"},
      {"no rights", "0\r1\r",
       [](MemoryFiles& f) { f.failOpen("R4.DAT", FileFailure::AccessDenied); },
       "whist: R4.DAT: access denied: not readable, or a directory (error 75 at 203)\n"},
      {"path", "0\r1\r", [](MemoryFiles& f) { f.failOpen("S3N.DAT", FileFailure::PathNotFound); },
       "whist: S3N.DAT: path not found (error 76 at 206)\n"},
      {"descriptors", "0\r1\r",
       [](MemoryFiles& f) { f.failOpen("S4N.DAT", FileFailure::TooManyFiles); },
       "whist: S4N.DAT: too many open files (error 67 at 205)\n"},
      {"read fault", "0\r2\r",
       [](MemoryFiles& f) { f.failRead("R3.DAT", 1, FileFailure::DeviceIo); },
       "whist: R3.DAT: read error of the device (error 72 at 204)\n"},
      {"27 numbers", "0\r1\r", [](MemoryFiles& f) { f.add("S4.DAT", rows(3) + "1 2 3 4 5 6"); },
       "whist: S4.DAT: ends before its 28th number (error 62 at 230)\n"},
      {"empty", "0\r1\r", [](MemoryFiles& f) { f.add("S3.DAT", ""); },
       "whist: S3.DAT: ends before its 1st number (error 62 at 230)\n"},
      {"second pass of S = 1.25", "0\r1.25\r", nullptr,
       "whist: S3.DAT: ends before its 29th number (error 62 at 230)\n"},
      {"zero denominator", "-1\r1\r",
       [](MemoryFiles& f) { f.add("S3.DAT", rows(1) + rows(1, kZeroRow) + rows(2)); },
       "whist: S3.DAT, row n = 8: a denominator is zero (error 11 at 240)\n"},
      {"zero denominator, semi-responsible", "-1\r3\r",
       [](MemoryFiles& f) { f.add("S4N.DAT", rows(3) + "10 2 4 2 2 6 1\r\n"); },
       "whist: S4N.DAT, row n = 10: a denominator is zero (error 11 at 241)\n"},
      {"huge number", "0\r2\r", [](MemoryFiles& f) { f.add("R4.DAT", "1 2 1E39 " + rows(4)); },
       "whist: R4.DAT: its 3rd number is beyond ±3.4E38 (error 6 at 230)\n"},
      {"huge negative number", "0\r2\r",
       [](MemoryFiles& f) { f.add("R4.DAT", "1 2 -1E39 " + rows(4)); },
       "whist: R4.DAT: its 3rd number is beyond ±3.4E38 (error 6 at 230)\n"},
      // Pr = (1 + 1E-30 + 1E10) / (1 - 1 + 1E-30), far beyond single range.
      {"huge result", "0\r1\r",
       [](MemoryFiles& f) { f.add("S4.DAT", "1 0 1 -1E10 -1E-30 10 2\r\n" + rows(3)); },
       "whist: S4.DAT, row n = 7: a result is beyond ±3.4E38 (error 6 at 240)\n"},
      // Pr = (1 + 1E-30 - 1E10) / (1 - 1 + 1E-30), as far below.
      {"huge negative result", "0\r1\r",
       [](MemoryFiles& f) { f.add("S4.DAT", "1 0 1 1E10 -1E-30 10 2\r\n" + rows(3)); },
       "whist: S4.DAT, row n = 7: a result is beyond ±3.4E38 (error 6 at 240)\n"},
      // A value beyond the range of numbers, whatever its sign.
      {"K too large", "1E39\r1\r", nullptr,
       "whist: K is out of range (beyond ±3.4E38) (error 6 at 113)\n"},
      {"K too small", "-1E39\r1\r", nullptr,
       "whist: K is out of range (beyond ±3.4E38) (error 6 at 113)\n"},
      {"S too large", "0\r1E39\r", nullptr,
       "whist: S is out of range (beyond ±3.4E38) (error 6 at 115)\n"},
      {"S too small", "0\r-1E39\r", nullptr,
       "whist: S is out of range (beyond ±3.4E38) (error 6 at 115)\n"},
      {"2S too large", "0\r3E38\r", nullptr,
       "whist: S is out of range (twice S is beyond ±3.4E38) (error 6 at 220)\n"},
      {"2S too small", "0\r-3E38\r", nullptr,
       "whist: S is out of range (twice S is beyond ±3.4E38) (error 6 at 220)\n"},
      {"S beyond every file number", "0\r20000\r", nullptr,
       "whist: S is out of range: it names no table (error 6 at 230)\n"},
      {"S below every file number", "0\r-20000\r", nullptr,
       "whist: S is out of range: it names no table (error 6 at 230)\n"},
      {"S = 4", "0\r4\r", nullptr,
       "whist: S names no table (1, 2 and 3 name the systems) (error 54 at 230)\n"},
      // A table that ends early and holds tabs or semicolons: a second line
      // says why it ended.
      {"tab-separated", "0\r1\r", [](MemoryFiles& f) { f.add("S4.DAT", rows(4, kTabRow)); },
       "whist: S4.DAT: ends before its 5th number (error 62 at 230)\n" + separatorHint(Words())},
      {"semicolon-separated", "0\r2\r",
       [](MemoryFiles& f) { f.add("R3.DAT", rows(4, "10;2;4;2;2;10;2\r\n")); },
       "whist: R3.DAT: ends before its 5th number (error 62 at 230)\n" + separatorHint(Words())},
      {"one tab among 27 numbers", "0\r1\r",
       [](MemoryFiles& f) { f.add("S3.DAT", rows(3) + "1 2 3 4 5\t6"); },
       "whist: S3.DAT: ends before its 27th number (error 62 at 230)\n" + separatorHint(Words())},
      // A tab after a blank belongs to the separator.
      {"tabs among the blanks", "0\r1\r",
       [](MemoryFiles& f) { f.add("S4.DAT", rows(3) + "1 \t2 \t3 4 5 6"); },
       "whist: S4.DAT: ends before its 28th number (error 62 at 230)\n"},
      // The longest words of their kind.
      {"longest table number", "0\r3\r",
       [](MemoryFiles& f) { f.add("S4N.DAT", rows(3) + "1 2 3 4 5 6 -1E39"); },
       "whist: S4N.DAT: its 28th number is beyond ±3.4E38 (error 6 at 230)\n"},
      {"longest result", "0\r3\r",
       [](MemoryFiles& f) { f.add("S4N.DAT", rows(3) + "1 0 1 1E10 -1E-30 10 2\r\n"); },
       "whist: S4N.DAT, row n = 10: a result is beyond ±3.4E38 (error 6 at 240)\n"},
      {"longest end of data", "0\r3\r",
       [](MemoryFiles& f) { f.add("S3N.DAT", rows(3) + "1 2 3 4 5\t6"); },
       "whist: S3N.DAT: ends before its 27th number (error 62 at 230)\n" + separatorHint(Words())},
  };
  for (const Case& c : cases) {
    std::string words = wordsAfter(c);
    // EXPECT rather than ASSERT, so one wrong text does not hide the cases after it; the label
    // tells which case failed.
    EXPECT_EQ(words, c.words) << c.what;
    // Each line fits a terminal of 80 columns.
    for (const std::string& line : linesOf(words)) EXPECT_LE(columnsOf(line), 80) << c.what;
  }
}

}  // namespace
