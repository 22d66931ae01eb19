/*
 * Runs the check on tables held in memory and compares what it keeps (fields, lines, stops) with
 * what a run would meet. A test passes a function that alters the example tables; Check loads
 * them, applies it and runs the check inside its constructor, so the test body only looks at the
 * outcome. Tables are numbered from 1 in the order they are opened: S4, S3, R4, R3, S4N, S3N. The
 * break is tested without Check, since it leaves checkSixTables as an exception.
 */
#include "app/checked_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/example_tables.h"
#include "tests/support/stop_report.h"
#include "tests/support/test_host.h"

namespace {

// The separator also follows the last number, so a text appended to the result starts a new field:
// numbers(1, 5) + "1E39" holds six.
std::string numbers(int from, int count, const char* separator = " ") {
  std::string text;
  for (int n = from; n < from + count; ++n) text += std::to_string(n) + separator;
  return text;
}

struct Check {
  // The six example tables, then `change`.
  explicit Check(const std::function<void(MemoryFiles&)>& change = nullptr) {
    examples::loadTables(host.files);
    if (change) change(host.files);
    checkSixTables(host.files, checked);
  }
  const CheckedTable& table(int fileNumber) const { return checked.tables[fileNumber - 1]; }
  // An empty text stands for a check without any stop.
  std::string firstStop() const { return checked.firstStop ? endText(*checked.firstStop) : ""; }

  TestHost host;
  CheckedTables checked;
};

TEST(CheckedTableTest, TheSixAreOpenedThenReadThenClosedAsInARun) {
  Check check;
  // An open is marked + and a close -; reads leave no mark in the history.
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

TEST(CheckedTableTest, EveryTableIsCheckedAndTheFirstStopIsTheOneARunMeetsFirst) {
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
         // With 27 numbers the read of the 28th meets the end of the data, error 62. It belongs to
         // table 2, yet the failed open of table 6 comes first.
         f.add("S3.DAT", numbers(1, 27));
         f.failOpen("S3N.DAT", FileFailure::AccessDenied);
       },
       "Error 75  at pgm-ctr: 206 ", 6, 2},
      {"S3.DAT short, R4.DAT too large",
       [](MemoryFiles& f) {
         f.add("S3.DAT", numbers(1, 27));
         // Here the table has its full 28 fields, so its only stop is the overflow of the first.
         // Table 2 is read before table 3, and its error 62 wins.
         f.add("R4.DAT", "-1E39 " + numbers(1, 27));
       },
       "Error 62  at pgm-ctr: 230 ", 2, 2},
      // Every read comes before every close.
      {"S4.DAT fails to close, R3.DAT to read",
       [](MemoryFiles& f) {
         f.failClose("S4.DAT", FileFailure::DeviceIo);
         // Digits without a separator are one long field, so the failing read falls within the
         // first number. Both failures are error 72: only the place (230 for a read, 271 for a
         // close) and the file number tell which came first.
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
    int stopped = 0;
    for (const CheckedTable& table : check.checked.tables) stopped += table.stop.has_value();
    EXPECT_EQ(stopped, c.stoppedTables) << c.what;
    EXPECT_EQ(check.host.files.openHandles(), 0) << c.what;
  }
}

TEST(CheckedTableTest, ATableThatEndsEarlyKeepsWhatItReadAndItsStop) {
  // Tabs do not separate, so 1 to 20 with their tabs are a single field of value 1, ended by the
  // blank. Then 21 to 24 make fields 2 to 5, and the sixth read meets the end.
  Check check([](MemoryFiles& f) { f.add("S3.DAT", numbers(1, 20, "\t") + " " + numbers(21, 4)); });
  const CheckedTable& table = check.table(2);
  ASSERT_TRUE(table.stop);
  EXPECT_EQ(endText(*table.stop), "Error 62  at pgm-ctr: 230 ");
  EXPECT_EQ(table.stop->fieldNumber, 6);
  EXPECT_TRUE(table.stop->tableHeldTabOrSemicolon);
  ASSERT_EQ(table.fields.size(), 5u);
  EXPECT_EQ(table.fields[0].text, numbers(1, 20, "\t"));
  EXPECT_EQ(table.fields[0].stored, 1);
  EXPECT_EQ(table.fields[4].stored, 24);
  // The check looks for more only after 28 fields have been read, so a short table leaves this
  // false.
  EXPECT_FALSE(table.moreFollows);
}

TEST(CheckedTableTest, AValueBeyondTheRangeStopsARunButTheCheckReadsOn) {
  Check check(
      [](MemoryFiles& f) { f.add("R4.DAT", numbers(1, 5) + "1E39 -1E40 " + numbers(8, 21)); });
  const CheckedTable& table = check.table(3);
  ASSERT_TRUE(table.stop);
  EXPECT_EQ(endText(*table.stop), "Error 6  at pgm-ctr: 230 ");
  // Fields 6 and 7 are both beyond the range; the table keeps the stop of the earlier one.
  EXPECT_EQ(table.stop->fieldNumber, 6);
  ASSERT_EQ(table.fields.size(), 28u);
  EXPECT_TRUE(table.fields[5].beyondRange);
  EXPECT_TRUE(table.fields[6].beyondRange);
  EXPECT_FALSE(table.fields[7].beyondRange);
  EXPECT_GT(table.fields[5].value, 3.5e38L);
  EXPECT_EQ(table.fields[27].stored, 28);
}

TEST(CheckedTableTest, EachFieldKnowsItsLineAndHowItEnded) {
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

TEST(CheckedTableTest, WhatFollowsTheTwentyEighthNumber) {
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
    // Looking past the 28th number may run into the end of the data, which must not be kept as a
    // stop.
    EXPECT_FALSE(check.checked.firstStop) << testing::PrintToString(c.after);
  }
  // However many empty lines follow, the check looks past a few of them only.
  Check endless(
      [](MemoryFiles& f) { f.add("S4.DAT", numbers(1, 28) + std::string(1 << 20, ',')); });
  // After 64 empty fields the check gives up and answers true, though it has found no text.
  EXPECT_TRUE(endless.table(1).moreFollows);
  EXPECT_LT(endless.host.files.reads("S4.DAT"), 4);
}

TEST(CheckedTableTest, ABreakWhileATableWaitsEndsTheCheck) {
  TestHost host;
  examples::loadTables(host.files);
  host.files.failOpen("R4.DAT", FileFailure::Interrupted);
  CheckedTables checked;
  EXPECT_EQ(stopReport([&] { checkSixTables(host.files, checked); }), "break");
  // Two tables were open when the third was interrupted; the break must not leave them open.
  EXPECT_EQ(host.files.openHandles(), 0);
}

}  // namespace
