/*
 * Runs the check of the six tables against a host held in memory and compares what it keeps and
 * writes with pinned results. The first group calls checkSixTables, mostly through a fixture that
 * does the whole check while it is constructed, and looks at the kept fields, stops and file
 * history. The second group calls checkTables and reads its text, error stream and exit status
 * back from the host. In both, the example tables are loaded first and a case then alters single
 * files, so what differs from a plain pass comes from that alteration. One test also sends the
 * same altered tables through runProgram, to hold the check's last words to those of a real run.
 */
#include "app/table_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/table_files.h"
#include "app/words.h"
#include "numbers/parse_number.h"
#include "numbers/shortest_decimal.h"
#include "tests/support/example_tables.h"
#include "tests/support/stop_report.h"
#include "tests/support/test_host.h"
#include "tests/support/text_lines.h"

namespace {

// The separator follows every number, the last too: numbers(1, 3) gives "1 2 3 ". Callers rely on
// this when they append further fields directly, as in numbers(1, 5) + "1E39 ".
std::string numbers(int from, int count, const char* separator = " ") {
  std::string text;
  for (int n = from; n < from + count; ++n) text += std::to_string(n) + separator;
  return text;
}

// The check is over when the constructor returns, so a test only looks at the results. A break
// leaves checkSixTables as an exception and would leave this constructor too, which is why the
// test of a break calls checkSixTables itself.
struct Check {
  // The six example tables, then `change`.
  explicit Check(const std::function<void(MemoryFiles&)>& change = nullptr) {
    examples::loadTables(host.files);
    // Comes after the loading, so that a file added here stands in place of the example of the
    // same name.
    if (change) change(host.files);
    checkSixTables(host.files, checked);
  }
  // Takes the file number as the program counts it, 1 ... 6, while the array counts from 0:
  // table(2) is S3.DAT at index 1.
  const CheckedTable& table(int fileNumber) const { return checked.tables[fileNumber - 1]; }
  // The empty string stands for "no stop", so that a test can compare both outcomes as text.
  std::string firstStop() const { return checked.firstStop ? endText(*checked.firstStop) : ""; }

  TestHost host;
  CheckedTables checked;
};

TEST(TableCheckReadingTest, TheSixAreOpenedThenReadThenClosedAsInARun) {
  Check check;
  // The names stand in the order of the file numbers 1 ... 6, which the other tests use: S4.DAT is
  // 1, S3.DAT 2, R4.DAT 3, R3.DAT 4, S4N.DAT 5 and S3N.DAT 6. The last open comes before the first
  // close, so the six tables are open together.
  EXPECT_EQ(check.host.files.history(),
            "+S4.DAT +S3.DAT +R4.DAT +R3.DAT +S4N.DAT +S3N.DAT "
            "-S4.DAT -S3.DAT -R4.DAT -R3.DAT -S4N.DAT -S3N.DAT");
  EXPECT_EQ(check.firstStop(), "");
  for (int n = 1; n <= kTableCount; ++n) {
    EXPECT_EQ(check.table(n).fields.size(), 28u) << kTableNames[n];
    EXPECT_FALSE(check.table(n).stop) << kTableNames[n];
  }
  // Nothing of the run's terminal or keys.
  EXPECT_EQ(check.host.shows(), 0);
  EXPECT_EQ(check.host.keysTaken(), 0u);
}

TEST(TableCheckReadingTest, EveryTableIsCheckedAndTheFirstStopIsTheOneARunMeetsFirst) {
  // The number after "pgm-ctr:" tells which step stopped: here 204 and 206 are opens, 230 is the
  // reading of a row and 271 a close. Cases with two faults show that the order of the steps
  // decides which stop is first, not the order of the tables.
  struct Case {
    const char* what;
    std::function<void(MemoryFiles&)> change;
    std::string firstStop;
    int fileNumber;     // of the first stop
    int stoppedTables;  // tables with a stop of their own
  } cases[] = {
      {"R3.DAT missing", [](MemoryFiles& f) { f.failOpen("R3.DAT", FileFailure::NotFound); },
       "Error 53  at pgm-ctr: 204 ", 4, 1},
      // Every open comes before every read.
      {"S3.DAT short, S3N.DAT missing",
       [](MemoryFiles& f) {
         // S3.DAT lacks its 28th number, but that shows only when it is read. The open of S3N.DAT,
         // the sixth table, has failed by then, so error 75 is the first stop and error 62 is kept
         // only as S3.DAT's own.
         f.add("S3.DAT", numbers(1, 27));
         f.failOpen("S3N.DAT", FileFailure::AccessDenied);
       },
       "Error 75  at pgm-ctr: 206 ", 6, 2},
      {"S3.DAT short, R4.DAT too large",
       [](MemoryFiles& f) {
         f.add("S3.DAT", numbers(1, 27));
         // Both faults appear while reading, so here the table number decides: S3.DAT is read as
         // table 2 and runs out of data before table 3 reaches -1E39, which no single can hold.
         f.add("R4.DAT", "-1E39 " + numbers(1, 27));
       },
       "Error 62  at pgm-ctr: 230 ", 2, 2},
      // Every read comes before every close.
      {"S4.DAT fails to close, R3.DAT to read",
       [](MemoryFiles& f) {
         f.failClose("S4.DAT", FileFailure::DeviceIo);
         // 200 digits without a separator are one field that goes on past the first block. The
         // open has already read that block, so the failing second read falls in the reading
         // phase, at 230, before the close of S4.DAT fails at 271.
         f.add("R3.DAT", std::string(200, '1'));
         f.failRead("R3.DAT", 2, FileFailure::DeviceIo);
       },
       "Error 72  at pgm-ctr: 230 ", 4, 2},
      {"S4.DAT fails to close",
       [](MemoryFiles& f) { f.failClose("S4.DAT", FileFailure::DeviceIo); },
       "Error 72  at pgm-ctr: 271 ", 1, 1},
  };
  for (const Case& c : cases) {
    Check check(c.change);
    EXPECT_EQ(check.firstStop(), c.firstStop) << c.what;
    ASSERT_TRUE(check.checked.firstStop) << c.what;
    EXPECT_EQ(check.checked.firstStop->fileNumber, c.fileNumber) << c.what;
    // Counts the stops kept per table: after one table's stop the check goes on with the others,
    // so two faulty tables give two.
    int stopped = 0;
    for (const CheckedTable& table : check.checked.tables) stopped += table.stop.has_value();
    EXPECT_EQ(stopped, c.stoppedTables) << c.what;
    // The checker closes what is still open when it is destroyed, before checkSixTables returns,
    // so a failed read or close leaves no handle either.
    EXPECT_EQ(check.host.files.openHandles(), 0) << c.what;
  }
}

TEST(TableCheckReadingTest, ATableThatEndsEarlyKeepsWhatItReadAndItsStop) {
  // A tab does not end a field. The first twenty numbers with their tabs are therefore one field,
  // ended by the blank, and 21 ... 24 make four more. The sixth read finds the end of the data,
  // hence field number 6 in the stop and five fields kept.
  Check check([](MemoryFiles& f) { f.add("S3.DAT", numbers(1, 20, "\t") + " " + numbers(21, 4)); });
  const CheckedTable& table = check.table(2);
  ASSERT_TRUE(table.stop);
  EXPECT_EQ(endText(*table.stop), "Error 62  at pgm-ctr: 230 ");
  EXPECT_EQ(table.stop->fieldNumber, 6);
  EXPECT_TRUE(table.stop->tableHeldTabOrSemicolon);
  ASSERT_EQ(table.fields.size(), 5u);
  EXPECT_EQ(table.fields[0].text, numbers(1, 20, "\t"));
  // The number ends at the first tab, so the long field counts as 1.
  EXPECT_EQ(table.fields[0].stored, 1);
  EXPECT_EQ(table.fields[4].stored, 24);
  // What follows is looked for only after 28 fields, so a table that stopped earlier keeps the
  // default.
  EXPECT_FALSE(table.moreFollows);
}

TEST(TableCheckReadingTest, AValueBeyondTheRangeStopsARunButTheCheckReadsOn) {
  Check check(
      [](MemoryFiles& f) { f.add("R4.DAT", numbers(1, 5) + "1E39 -1E40 " + numbers(8, 21)); });
  const CheckedTable& table = check.table(3);
  ASSERT_TRUE(table.stop);
  EXPECT_EQ(endText(*table.stop), "Error 6  at pgm-ctr: 230 ");
  // Fields 6 and 7 both overflow, but a table keeps only its first stop, so the stop names field
  // 6.
  EXPECT_EQ(table.stop->fieldNumber, 6);
  ASSERT_EQ(table.fields.size(), 28u);
  EXPECT_TRUE(table.fields[5].beyondRange);
  EXPECT_TRUE(table.fields[6].beyondRange);
  EXPECT_FALSE(table.fields[7].beyondRange);
  // The value is kept in the wider type as it was parsed, 1E39, although it could not be stored:
  // the largest single is about 3.4E38.
  EXPECT_GT(table.fields[5].value, 3.5e38L);
  EXPECT_EQ(table.fields[27].stored, 28);
}

TEST(TableCheckReadingTest, EachFieldKnowsItsLineAndHowItEnded) {
  Check check([](MemoryFiles& f) {
    f.add("S4.DAT", "1 2,3\r\n\r\n4\n5\r6\n\n\n7 ,\r\n" + numbers(8, 21));
  });
  const std::vector<CheckedField>& fields = check.table(1).fields;
  struct Expected {
    const char* text;
    int line;
    FieldEnd end;
  } expected[] = {
      {"1", 1, FieldEnd::Blanks},  {"2", 1, FieldEnd::Comma},   {"3", 1, FieldEnd::LineEnd},
      {"", 2, FieldEnd::LineEnd},  {"4", 3, FieldEnd::LineEnd}, {"5", 4, FieldEnd::LineEnd},
      {"6", 5, FieldEnd::LineEnd}, {"7", 8, FieldEnd::Comma},   {"", 8, FieldEnd::LineEnd},
      {"8", 9, FieldEnd::Blanks},
  };
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    EXPECT_EQ(fields[k].text, expected[k].text) << k;
    EXPECT_EQ(fields[k].line, expected[k].line) << k;
    EXPECT_EQ(fields[k].end, expected[k].end) << k;
  }
}

TEST(TableCheckReadingTest, WhatFollowsTheTwentyEighthNumber) {
  // The 28 numbers end with a blank, which takes a following line end with it; further line ends
  // are empty fields and count as nothing. In the last case 1Ah ends the data, so the 29 behind it
  // is never seen. Its literal is in two parts because "\x1A29" would be read as one longer
  // hexadecimal escape.
  struct Case {
    std::string after;
    bool moreFollows;
  } cases[] = {
      {"", false},
      {"\r\n", false},
      {"   \r\n\r\n\r\n", false},
      {"\n\n\n", false},
      {"29", true},
      {"\r\n\r\n   ,\r\nthe end", true},
      {"\x1A"
       "29",
       false},
  };
  for (const Case& c : cases) {
    Check check([&](MemoryFiles& f) { f.add("S4.DAT", numbers(1, 28) + c.after); });
    EXPECT_EQ(check.table(1).moreFollows, c.moreFollows) << testing::PrintToString(c.after);
    // Running out of data while looking past the 28th number is an error inside the reader, but it
    // must not become a stop, since a run reads no further.
    EXPECT_FALSE(check.checked.firstStop) << testing::PrintToString(c.after);
  }
  // However many empty lines follow, the check looks past a few of them only.
  Check endless(
      [](MemoryFiles& f) { f.add("S4.DAT", numbers(1, 28) + std::string(1 << 20, ',')); });
  // After 64 empty fields the check gives up and answers that more follows. The numbers and those
  // commas are about 140 bytes of more than a million, so a few block reads must do.
  EXPECT_TRUE(endless.table(1).moreFollows);
  EXPECT_LT(endless.host.files.reads("S4.DAT"), 4);
}

TEST(TableCheckReadingTest, ABreakWhileATableWaitsEndsTheCheck) {
  TestHost host;
  examples::loadTables(host.files);
  // R4.DAT is the third table to be opened, so the break comes while S4.DAT and S3.DAT are already
  // open.
  host.files.failOpen("R4.DAT", FileFailure::Interrupted);
  CheckedTables checked;
  EXPECT_EQ(stopReport([&] { checkSixTables(host.files, checked); }), "break");
  // The break passes through checkSixTables as an exception, and the checker's destructor closes
  // the two open tables on the way.
  EXPECT_EQ(host.files.openHandles(), 0);
}

// The first `count` numbers of a table whose rows have no zero denominator.
std::string firstNumbers(int count) {
  // The row repeats every seven numbers, so any count gives the start of the same table:
  // firstNumbers(27) lacks only the last place of the fourth row.
  const char* row[] = {"10", "2", "4", "2", "2", "10", "2"};
  std::string text;
  for (int n = 0; n < count; ++n) text += std::string(row[n % 7]) + " ";
  return text;
}

// The test host, counting the runs begun: the check begins none.
class CheckHost : public TestHost {
 public:
  // Counts first, then lets the test host begin the run as usual, so that only the count is added
  // to its behaviour.
  void beginRun() override {
    ++runsBegun;
    TestHost::beginRun();
  }
  int runsBegun = 0;
};

bool endsWith(const std::string& text, const std::string& end) {
  // The sizes are compared first because the subtraction is unsigned: with a text shorter than the
  // end it would wrap, and compare would throw for a position beyond the text.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A number as a run stores it, as the shortest decimal that reads back to it.
std::string held(std::string_view text) {
  // Takes the same steps as the check, parse, store as a single, shortest decimal, but leaves out
  // the sign position, since gridLine drops blanks. The text must be within single range, or
  // storeSingle stops.
  return shortestDecimal(
      storeSingle(parseNumber(text.data(), static_cast<int>(text.size())), Location::RowRead));
}

// The fields of `text` split as a run splits them.
std::vector<std::string> fieldsOf(const std::string& text) {
  TextBytes bytes(text);
  TableField field;
  std::vector<std::string> fields;
  while (readTableField(bytes, field)) fields.emplace_back(field.view());
  return fields;
}

// The words of the grid's line "X<place>" under the title of `table`.
std::vector<std::string> gridLine(const std::string& output, const char* table, int place) {
  // The line feed before the name and the colon after it pick out the table's title. The search
  // for the label goes on from there, so it finds this table's line, in the first block when the
  // grid has two. If the title is missing, both searches give npos, at + 1 wraps to 0 and the
  // words are those of the output's first line, which no test expects.
  std::size_t at = output.find(std::string("\n") + table + ": ");
  at = output.find("\nX" + std::to_string(place) + " ", at);
  std::string line = output.substr(at + 1, output.find('\n', at + 1) - at - 1);
  std::vector<std::string> words;
  for (std::size_t from = 0, end; from < line.size(); from = end + 1) {
    // The last word has no blank after it, so its end is capped at the line's end. Runs of blanks
    // give empty words, which are left out; the label stays as word 0 and the first number is word
    // 1.
    end = std::min(line.find(' ', from), line.size());
    if (end > from) words.push_back(line.substr(from, end - from));
  }
  return words;
}

TEST(TableCheckTest, TheExamplesReadWholeAndEveryNumberShowsAsARunHoldsIt) {
  CheckHost host;
  // The numbers pinned further down belong to these very tables, so the test ends here if the
  // loading reports another source.
  ASSERT_EQ(examples::loadTables(host.files), "examples/");
  EXPECT_EQ(checkTables(host.seam(), Words()), 0);
  const std::string& output = host.output();
  for (int n = 1; n <= kTableCount; ++n) {
    const std::string name = kTableNames[n];
    EXPECT_NE(output.find("\n" + name + ": 28 numbers\n"), std::string::npos) << name;
    bool fromExamples = false;
    std::vector<std::string> fields = fieldsOf(examples::tableText(n, fromExamples));
    ASSERT_EQ(fields.size(), 28u) << name;
    for (int place = 1; place <= 7; ++place) {
      std::vector<std::string> expected = {"X" + std::to_string(place)};
      // The file holds the numbers row by row, the grid shows a row as a column: X3 under n = 9 is
      // row 2, place 3, hence fields[2 * 7 + 3 - 1] = fields[16].
      for (int row = 0; row < 4; ++row) expected.push_back(held(fields[row * 7 + place - 1]));
      EXPECT_EQ(gridLine(output, kTableNames[n], place), expected) << name;
    }
  }
  // A few lines as written out: 66.47 in S4.DAT held as a single is
  // 66.470001220703125, shown as the 66.47 that reads back to it, as the
  // table writes it.
  struct Pinned {
    const char* table;
    int place;
    std::vector<std::string> line;
  } pinned[] = {
      {"S4.DAT", 1, {"X1", "66.47", "46.91", "51.43", "62.25"}},
      {"S4.DAT", 2, {"X2", "43.99", "13", "29.32", "32.1"}},
      {"S3.DAT", 3, {"X3", "23.51", "9.21", "10.17", "9.5"}},
  };
  for (const Pinned& p : pinned) EXPECT_EQ(gridLine(output, p.table, p.place), p.line) << p.table;
  EXPECT_TRUE(endsWith(output, "\nAll six tables read: 28 numbers each.\n"));
  EXPECT_EQ(host.error(), "");
  // Plain text for any host: no terminal, no key, no screen.
  EXPECT_EQ(host.runsBegun, 0);
  EXPECT_EQ(host.keysTaken(), 0u);
  EXPECT_EQ(host.shows(), 0);
  EXPECT_EQ(host.files.openHandles(), 0);
}

TEST(TableCheckTest, ItsFirstWordsNameWhereTheHostHoldsTheTables) {
  const std::pair<TablesPlace, const char*> places[] = {
      {TablesPlace::CurrentDirectory, "the current directory"}, {TablesPlace::Page, "this page"}};
  for (const auto& [where, place] : places) {
    CheckHost host;
    host.facts.tablesPlace = where;
    ASSERT_EQ(examples::loadTables(host.files), "examples/");
    EXPECT_EQ(checkTables(host.seam(), Words()), 0);
    // Searching backwards from position 0 can match only at the start, so the result 0 means that
    // the output begins with this text.
    EXPECT_EQ(
        host.output().rfind(
            std::string("The six tables of ") + place + ", read as a run reads them. Each\n", 0),
        0u)
        << place;
  }
}

TEST(TableCheckTest, TheGridHasTheRowsAcrossAndThePlacesDown) {
  CheckHost host;
  examples::loadTables(host.files);
  // Every cell is shorter than the heading " n = 10", so the columns are 7 + 1 wide. 3 + 4 * 8 =
  // 35 columns fit in 80, and the four rows stand side by side in one block.
  host.files.add("S4.DAT",
                 "-1abc 2 3 4 5 6 7\r\n8 9 10 11 12 13 14\r\n"
                 "15 16 17 18 19 20 21\r\n22 23 24 25 26 27 28\r\n");
  EXPECT_EQ(checkTables(host.seam(), Words()), 3);
  const std::string output = host.output();
  // A blank between the label and the sign position: X1 -1, not X1-1.
  const std::string grid =
      "\nS4.DAT: 28 numbers\n"
      "    n = 7   n = 8   n = 9   n = 10\n"
      "X1 -1*      8       15      22\n"
      "X2  2       9       16      23\n"
      "X3  3       10      17      24\n"
      "X4  4       11      18      25\n"
      "X5  5       12      19      26\n"
      "X6  6       13      20      27\n"
      "X7  7       14      21      28\n"
      "  line 1, n = 7, X1: “-1abc” reads as -1; “abc” after it is ignored\n"
      "Nothing follows its 28th number.\n";
  EXPECT_NE(output.find(grid), std::string::npos) << output;
  EXPECT_TRUE(endsWith(output, "\nAll six tables read: 28 numbers each; 1 number marked *.\n"))
      << output;
}

// A number whose written digits a single does not hold shows as the one a
// run holds, and a line below its table says so, without a mark: the run
// reads it as the check shows it. A number written with no more than the
// single holds (trailing zeros, an exponent, a radix) has no such line.
TEST(TableCheckTest, ANumberWrittenWithMoreDigitsThanHeldIsSaidSo) {
  struct Case {
    const char* written;
    const char* shown;
    const char* words;  // "": none
  } cases[] = {
      {"66.47", "66.47", ""},
      {"66.4700", "66.47", ""},
      {"+0.5E1", "5", ""},
      {"1E-45", "1e-45", ""},
      {"&H1F", "31", ""},
      {"-0", "-0", ""},
      {"16777216", "16777216", ""},
      {"0.123456789", "0.12345679",
       "  line 1, n = 7, X1: “0.123456789” is held as 0.12345679: a run holds a number\n"
       "    to about seven digits\n"},
      {"16777217", "16777216",
       "  line 1, n = 7, X1: “16777217” is held as 16777216: a run holds a number to\n"
       "    about seven digits\n"},
      {"66.470001", "66.47",
       "  line 1, n = 7, X1: “66.470001” is held as 66.47: a run holds a number to about\n"
       "    seven digits\n"},
      {"-1.00000001x", "-1*",
       "  line 1, n = 7, X1: “-1.00000001x” reads as -1.00000001; “x” after it is\n"
       "    ignored\n"
       "  line 1, n = 7, X1: “-1.00000001” is held as -1: a run holds a number to about\n"
       "    seven digits\n"},
  };
  for (const Case& c : cases) {
    CheckHost host;
    examples::loadTables(host.files);
    // The written number becomes the first field, n = 7 and X1, and 27 plain ones complete the
    // table, so that nothing else in it gives a mark or a line.
    host.files.add("S3.DAT", std::string(c.written) + " " + firstNumbers(27));
    const int status = checkTables(host.seam(), Words());
    // A number held with fewer digits is explained but not marked, so it leaves the status at 0.
    // Only the case with text after its number has the mark, and with it status 3.
    EXPECT_EQ(status, std::string(c.shown).back() == '*' ? 3 : 0) << c.written;
    const std::string& output = host.output();
    EXPECT_EQ(gridLine(output, "S3.DAT", 1)[1], c.shown) << output;
    const std::size_t table = output.find("\nS3.DAT: ");
    const std::size_t grid = output.find("\nX7 ", table);
    const std::size_t end = output.find("Nothing follows", grid);
    // The notes stand between the line of X7 and the words on what follows the 28th number.
    // Cutting out just that stretch lets "" prove that no line was written.
    const std::size_t lines = output.find('\n', grid + 1) + 1;
    EXPECT_EQ(output.substr(lines, end - lines), c.words) << c.written;
  }
}

// A number beyond the range shows as the table writes it, with its mark,
// never as a value no one wrote; a run stops at it.
TEST(TableCheckTest, ANumberBeyondTheRangeShowsAsWritten) {
  // The text after a number is dropped, as the x of -1D400x. The last case has 33 characters, more
  // than the 24 allowed, so its first 21 and three dots are shown.
  struct Case {
    const char* written;
    const char* shown;
  } cases[] = {{"1E400", "1E400*"},
               {"-1D400x", "-1D400*"},
               {"1E4000", "1E4000*"},
               {"3.5E38", "3.5E38*"},
               {"123456789012345678901234567890E300", "123456789012345678901...*"}};
  for (const Case& c : cases) {
    CheckHost host;
    examples::loadTables(host.files);
    host.files.add("S3.DAT", std::string(c.written) + " " + firstNumbers(27));
    // Status 6 is the number of the overflow error: a stop outranks the status for marked numbers.
    EXPECT_EQ(checkTables(host.seam(), Words()), 6) << c.written;
    EXPECT_EQ(gridLine(host.output(), "S3.DAT", 1)[1], c.shown) << host.output();
  }
}

// The last line counts what is marked, and the status tells a script that
// something is: 3, not 0.
TEST(TableCheckTest, MarkedNumbersAreCountedAndGiveStatusThree) {
  // "1,5" is two fields, 1 and 5, and both are expected to be marked, which makes two numbers for
  // one decimal comma. The extra field pushes the last number out to the 29th place, which is not
  // part of the 28 that are counted.
  struct Case {
    const char* what;
    std::function<void(MemoryFiles&)> change;
    int status;
    const char* lastLine;
  } cases[] = {
      {"nothing marked", [](MemoryFiles&) {}, 0, "All six tables read: 28 numbers each."},
      {"decimal commas", [](MemoryFiles& f) { f.add("S4.DAT", "1,5 2 " + firstNumbers(26)); }, 3,
       "All six tables read: 28 numbers each; 2 numbers marked *."},
      {"empty fields in two tables",
       [](MemoryFiles& f) {
         f.add("S4.DAT", ",," + firstNumbers(26));
         f.add("R4.DAT", "1,,2 " + firstNumbers(26));
       },
       3, "All six tables read: 28 numbers each; 3 numbers marked *."},
      {"a named pipe", [](MemoryFiles& f) { f.setKind("R4.DAT", FileKind::NamedPipe); }, 3,
       "5 of six tables read, 28 numbers each; 1 is not a file."},
      {"a device and a mark",
       [](MemoryFiles& f) {
         // Two names without a file leave 6 - 2 = 4 tables read. The mark comes from S3.DAT, which
         // is still read, so both counts appear in the last line.
         f.setKind("S3N.DAT", FileKind::Device);
         f.setKind("S4.DAT", FileKind::Socket);
         f.add("S3.DAT", "x " + firstNumbers(27));
       },
       3, "4 of six tables read, 28 numbers each; 2 are not files; 1 number marked *."},
  };
  for (const Case& c : cases) {
    CheckHost host;
    examples::loadTables(host.files);
    c.change(host.files);
    EXPECT_EQ(checkTables(host.seam(), Words()), c.status) << c.what;
    // The line feed in front makes sure that the expected words are the whole last line, not just
    // its end.
    EXPECT_TRUE(endsWith(host.output(), std::string("\n") + c.lastLine + "\n")) << c.what << "\n"
                                                                                << host.output();
  }
}

// A table that is no file is said to be one and never opened: a named pipe
// without a writer would make the open wait for good. A folder is the
// stop a run's open meets.
TEST(TableCheckTest, ATableThatIsNoFileIsNeverOpened) {
  struct Case {
    FileKind kind;
    const char* title;
    int status;
  } cases[] = {
      {FileKind::NamedPipe, "R3.DAT: a named pipe, not a file: not opened, as a run may wait at it",
       3},
      {FileKind::Device, "R3.DAT: a device, not a file: not opened, as a run may wait at it", 3},
      {FileKind::Other, "R3.DAT: something else, not a file: not opened, as a run may wait at it",
       3},
      {FileKind::Folder, "R3.DAT: a folder, not a file (error 75 at 204)", 75},
  };
  for (const Case& c : cases) {
    CheckHost host;
    examples::loadTables(host.files);
    host.files.setKind("R3.DAT", c.kind);
    EXPECT_EQ(checkTables(host.seam(), Words()), c.status) << c.title;
    EXPECT_NE(host.output().find(std::string("\n") + c.title + "\n"), std::string::npos)
        << host.output();
    // Holds for the folder too: the check records the stop of an open, error 75 at 204, without
    // asking the host to open it.
    EXPECT_EQ(host.files.opens("R3.DAT"), 0) << c.title;
    EXPECT_EQ(host.output().find("R3.DAT: 28 numbers"), std::string::npos) << c.title;
  }
  CheckHost folder;
  examples::loadTables(folder.files);
  folder.files.setKind("R3.DAT", FileKind::Folder);
  checkTables(folder.seam(), Words());
  // The table's title can say "a folder" because the check asked for the kind of file. The closing
  // line keeps a run's words for error 75, which cover both a folder and a file that may not be
  // read.
  EXPECT_TRUE(endsWith(folder.output(),
                       "\nThe first error, as a run reports it:\nwhist: R3.DAT: "
                       "access denied: not readable, or a directory (error 75 at "
                       "204)\n"))
      << folder.output();
}

// The test host, noting at each write how often S3N.DAT was read so far.
class StreamingHost : public CheckHost {
 public:
  StreamWrite writeOutput(std::string_view text) override {
    // Noted before the text is passed on, one entry for each write: entry 0 belongs to the
    // heading, entries 1 ... 6 to the tables and entry 7 to the last line.
    readsAtWrite.push_back(files.reads("S3N.DAT"));
    return CheckHost::writeOutput(text);
  }
  std::vector<int> readsAtWrite;
};

// Each table's words are out once that table is read: a script (or a
// user) sees the first tables before the last is read.
TEST(TableCheckTest, EachTableIsWrittenOnceItIsRead) {
  StreamingHost host;
  examples::loadTables(host.files);
  // Three blocks: the open reads the first, the check of the table the rest.
  std::string spread;
  // Each number is one digit from 2 to 8, never 0, with ten blanks that count as a single
  // separator: 28 * 11 = 308 bytes for only 28 fields.
  for (int n = 1; n <= 28; ++n) spread += std::to_string(n % 7 + 2) + std::string(10, ' ');
  host.files.add("S3N.DAT", spread);
  EXPECT_EQ(checkTables(host.seam(), Words()), 0);
  // The heading, six tables, the last line.
  ASSERT_EQ(host.readsAtWrite.size(), 8u);
  // The one read so far is that of the open, since all six tables are opened before the first is
  // read. The count may rise only with the words of S3N.DAT itself.
  EXPECT_EQ(host.readsAtWrite[1], 1) << "S4.DAT's words before S3N.DAT is read";
  EXPECT_EQ(host.readsAtWrite[5], 1) << "S4N.DAT's words before S3N.DAT is read";
  EXPECT_GT(host.readsAtWrite[6], 1);
}

// The check ends with the words that a run which meets the same error
// writes on standard error, and its status is that run's.
TEST(TableCheckTest, ItEndsWithTheFirstErrorInTheWordsOfTheRunThatMeetsIt) {
  struct Case {
    const char* what;
    std::function<void(MemoryFiles&)> change;
    const char* typed;  // the answers of a run that meets the error
    int status;
  } cases[] = {
      {"R3.DAT missing", [](MemoryFiles& f) { f.failOpen("R3.DAT", FileFailure::NotFound); },
       "0\r1\r", 53},
      {"S4.DAT with tabs", [](MemoryFiles& f) { f.add("S4.DAT", "1\t2\t3\t4\t5\t6\t7\r\n"); },
       "0\r1\r", 62},
      {"S3.DAT of 27 numbers", [](MemoryFiles& f) { f.add("S3.DAT", firstNumbers(27)); }, "0\r1\r",
       62},
      {"R4.DAT beyond the range",
       [](MemoryFiles& f) {
         // The fourth number cannot be stored. The check reads on to the 28th, yet it must end
         // with the same error 6 as the run, which stops there.
         f.add("R4.DAT",
               "1 2 3 -1E39 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28");
       },
       "0\r2\r", 6},
      {"S3N.DAT unreadable",
       [](MemoryFiles& f) { f.failRead("S3N.DAT", 1, FileFailure::DeviceIo); }, "0\r3\r", 72},
  };
  for (const Case& c : cases) {
    CheckHost check;
    examples::loadTables(check.files);
    c.change(check.files);
    EXPECT_EQ(checkTables(check.seam(), Words()), c.status) << c.what;

    // A second host gets the same change, so that reads counted for the check and text it wrote do
    // not reach the run.
    TestHost run;
    examples::loadTables(run.files);
    c.change(run.files);
    run.type(c.typed);
    const char* argv[] = {"whist"};
    EXPECT_EQ(runProgram(run.seam(), 1, argv, "whist 9.9\n"), c.status) << c.what;
    // Without this, a run and a check that both wrote no words for the error would count as
    // agreeing.
    ASSERT_FALSE(run.error().empty()) << c.what;
    EXPECT_TRUE(endsWith(check.output(), "\nThe first error, as a run reports it:\n" + run.error()))
        << c.what << "\n"
        << check.output() << "\nand\n"
        << run.error();
    // The check gives the error as part of its own text, so its standard error stays empty, unlike
    // that of the run.
    EXPECT_EQ(check.error(), "") << c.what;
  }
}

TEST(TableCheckTest, EveryLineFitsEightyColumns) {
  CheckHost host;
  examples::loadTables(host.files);
  // The tables are made to give long lines: a field with tabs in it, 300 digits in a row, empty
  // and quoted fields, numbers with text after them and one beyond the range.
  host.files.add("S4.DAT",
                 "66.47\t43.99\t23.5\t26.81\t32.26\t64.47\t55.67\r\n" + std::string(300, '9'));
  host.files.add("S3.DAT", "1,,2,\r\n\r\n\t3 \"4\" 1E39 12each 1234567890123456789 60,5 7 8;9\r\n");
  host.files.add("S3N.DAT", std::string(28 * 256, '\0'));
  host.files.failOpen("R3.DAT", FileFailure::AccessDenied);
  // Several tables have faults of their own, but the refused open of R3.DAT comes before any table
  // is read, so its error 75 is the status.
  EXPECT_EQ(checkTables(host.seam(), Words()), 75);
  // Counts columns and not bytes: the curly quotes in the notes take three bytes each in UTF-8 but
  // one column.
  for (const std::string& line : linesOf(host.output())) EXPECT_LE(columnsOf(line), 80) << line;
}

TEST(TableCheckTest, TextThatCannotBeWrittenIsStatusOne) {
  CheckHost host;
  examples::loadTables(host.files);
  host.failOutput("No space left on device");
  // The tables are good, so only the lost output can give status 1; it outranks what the check
  // found.
  EXPECT_EQ(checkTables(host.seam(), Words()), 1);
  // The whole error text is compared, so the loss is reported once: after the first failed write
  // the later ones are skipped.
  EXPECT_EQ(host.error(),
            "whist: cannot write the check to standard output: No space left on device\n");
}

}  // namespace
