#include "app/table_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/table_files.h"
#include "numbers/parse_number.h"
#include "numbers/plain_form.h"
#include "tests/support/example_tables.h"
#include "tests/support/test_host.h"
#include "tests/support/text_lines.h"

namespace {

// The first `count` numbers of a table whose rows have no zero denominator.
std::string firstNumbers(int count) {
  const char* row[] = {"10", "2", "4", "2", "2", "10", "2"};
  std::string text;
  for (int n = 0; n < count; ++n) text += std::string(row[n % 7]) + " ";
  return text;
}

// The test host, counting the runs begun: the check begins none.
class CheckHost : public TestHost {
 public:
  void beginRun() override {
    ++runsBegun;
    TestHost::beginRun();
  }
  int runsBegun = 0;
};

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The plain form of a number as a run stores it, without its blanks.
std::string plain(std::string_view text) {
  PlainText form = formatPlain(
      storeSingle(parseNumber(text.data(), static_cast<int>(text.size())), Location::RowRead),
      Location::RowRead);
  std::string shown(form.view());
  return shown.substr(1, shown.size() - 2);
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
  std::size_t at = output.find(std::string("\n") + table + ": ");
  at = output.find("\nX" + std::to_string(place) + " ", at);
  std::string line = output.substr(at + 1, output.find('\n', at + 1) - at - 1);
  std::vector<std::string> words;
  for (std::size_t from = 0, end; from < line.size(); from = end + 1) {
    end = std::min(line.find(' ', from), line.size());
    if (end > from) words.push_back(line.substr(from, end - from));
  }
  return words;
}

TEST(TableCheckTest, TheExamplesReadWholeAndEveryNumberShowsAsARunHoldsIt) {
  CheckHost host;
  ASSERT_EQ(examples::loadTables(host.files), "examples/");
  EXPECT_EQ(checkTables(host), 0);
  const std::string& output = host.output();
  for (int n = 1; n <= kTableCount; ++n) {
    const std::string name = kTableNames[n];
    EXPECT_NE(output.find("\n" + name + ": 28 numbers\n"), std::string::npos) << name;
    bool fromExamples = false;
    std::vector<std::string> fields = fieldsOf(examples::tableText(n, fromExamples));
    ASSERT_EQ(fields.size(), 28u) << name;
    for (int place = 1; place <= 7; ++place) {
      std::vector<std::string> expected = {"X" + std::to_string(place)};
      for (int row = 0; row < 4; ++row) expected.push_back(plain(fields[row * 7 + place - 1]));
      EXPECT_EQ(gridLine(output, kTableNames[n], place), expected) << name;
    }
  }
  // A few lines as written out: 66.47 in S4.DAT held as a single is
  // 66.470001220703125, shown to 16 digits.
  struct Pinned {
    const char* table;
    int place;
    std::vector<std::string> line;
  } pinned[] = {
      {"S4.DAT", 1, {"X1", "66.47000122070312", "46.90999984741211", "51.43000030517578", "62.25"}},
      {"S4.DAT", 2, {"X2", "43.9900016784668", "13", "29.31999969482422", "32.09999847412109"}},
      {"S3.DAT", 3, {"X3", "23.51000022888184", "9.210000038146973", "10.17000007629395", "9.5"}},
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

TEST(TableCheckTest, TheGridHasTheRowsAcrossAndThePlacesDown) {
  CheckHost host;
  examples::loadTables(host.files);
  host.files.add("S4.DAT",
                 "-1abc 2 3 4 5 6 7\r\n8 9 10 11 12 13 14\r\n"
                 "15 16 17 18 19 20 21\r\n22 23 24 25 26 27 28\r\n");
  checkTables(host);
  const std::string output = host.output();
  const std::string grid =
      "\nS4.DAT: 28 numbers\n"
      "   n = 7   n = 8   n = 9   n = 10\n"
      "X1-1*      8       15      22\n"
      "X2 2       9       16      23\n"
      "X3 3       10      17      24\n"
      "X4 4       11      18      25\n"
      "X5 5       12      19      26\n"
      "X6 6       13      20      27\n"
      "X7 7       14      21      28\n"
      "  line 1, n = 7, X1: “-1abc” reads as -1; “abc” after it is ignored\n"
      "Nothing follows its 28th number.\n";
  EXPECT_NE(output.find(grid), std::string::npos) << output;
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
    EXPECT_EQ(checkTables(check), c.status) << c.what;

    TestHost run;
    examples::loadTables(run.files);
    c.change(run.files);
    run.type(c.typed);
    const char* argv[] = {"whist"};
    EXPECT_EQ(runProgram(run, 1, argv, "whist 9.9\n"), c.status) << c.what;
    ASSERT_FALSE(run.error().empty()) << c.what;
    EXPECT_TRUE(endsWith(check.output(), "\nThe first error, as a run reports it:\n" + run.error()))
        << c.what << "\n"
        << check.output() << "\nand\n"
        << run.error();
    EXPECT_EQ(check.error(), "") << c.what;
  }
}

TEST(TableCheckTest, EveryLineFitsEightyColumns) {
  CheckHost host;
  examples::loadTables(host.files);
  host.files.add("S4.DAT",
                 "66.47\t43.99\t23.5\t26.81\t32.26\t64.47\t55.67\r\n" + std::string(300, '9'));
  host.files.add("S3.DAT", "1,,2,\r\n\r\n\t3 \"4\" 1E39 12each 1234567890123456789 60,5 7 8;9\r\n");
  host.files.add("S3N.DAT", std::string(28 * 256, '\0'));
  host.files.failOpen("R3.DAT", FileFailure::AccessDenied);
  EXPECT_EQ(checkTables(host), 75);
  for (const std::string& line : linesOf(host.output())) EXPECT_LE(columnsOf(line), 80) << line;
}

TEST(TableCheckTest, TextThatCannotBeWrittenIsStatusOne) {
  CheckHost host;
  examples::loadTables(host.files);
  host.failOutput("No space left on device");
  EXPECT_EQ(checkTables(host), 1);
  EXPECT_EQ(host.error(),
            "whist: cannot write the check to standard output: No space left on device\n");
}

}  // namespace
