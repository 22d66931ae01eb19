/*
 * Puts short pieces of table text through the real check and compares the notes on them, word for
 * word, with the expected ones. Each case gives the start of S4.DAT; checkedTable fills it up and
 * checks it, and expectNotes passes the result to notesOf and compares lines and marks. The cases
 * are grouped by cause: empty fields, fields that hold more or less than a number, and commas
 * between digits. The last test calls quotedField directly, without a table.
 */
#include "app/table_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/words.h"
#include "tests/support/example_tables.h"
#include "tests/support/memory_files.h"

namespace {

// Expected as the last line of each empty-field case, whatever made the field empty.
const char kEmptyRule[] =
    "An empty field takes a number's place, and every later number moves one on.";
const char kCommaRule[] = "A comma always separates numbers: a decimal point is written \".\".";
// One rule serves tabs and semicolons alike, so either kind of note brings the same line.
const char kTabRule[] = "Tabs and semicolons separate no numbers: blanks, commas and line ends do.";

// S4.DAT as `start` and then enough numbers for 28 fields, as the check reads it.
CheckedTable checkedTable(const std::string& start) {
  std::string text = start;
  // 28 numbers fill four rows of seven even when `start` gives no field of its own. The blank
  // before each number also ends the last field of `start`, so "12abc" stays a field apart from
  // the 1 after it.
  for (int n = 1; n <= 28; ++n) text += " " + std::to_string(n);
  MemoryFiles files;
  examples::loadTables(files);
  // Added after loadTables, so that the text of the case is what S4.DAT holds when the check runs.
  files.add("S4.DAT", text);
  CheckedTables checked;
  checkSixTables(files, checked);
  return checked.tables[0];
}

struct Case {
  std::string start;
  std::vector<std::string> lines;
  // Field k stands in row n = 7 + k / 7 at place X(k % 7 + 1), so 8 is n = 8, X2.
  std::vector<int> marked;  // the fields with a mark, from 0
};

void expectNotes(const Case& c) {
  TableNotes notes = notesOf(checkedTable(c.start), Words());
  // The whole list is compared, so an extra note, a repeated rule or another order fails too, and
  // an empty list demands silence. PrintToString shows CR, LF and tabs as escapes in the failure
  // message.
  EXPECT_EQ(notes.lines, c.lines) << testing::PrintToString(c.start);
  // The marks become field numbers, so a failure names the fields instead of showing a row of
  // booleans.
  std::vector<int> marked;
  for (std::size_t k = 0; k < notes.marked.size(); ++k)
    if (notes.marked[k]) marked.push_back(static_cast<int>(k));
  EXPECT_EQ(marked, c.marked) << testing::PrintToString(c.start);
}

TEST(TableNotesTest, EveryEmptyFieldIsNamedWithWhatMadeIt) {
  const Case cases[] = {
      {"1,,2",
       {"line 1, n = 7, X2: two commas in a row make an empty field, read as 0", kEmptyRule},
       {1}},
      {"1 , ,2",
       {"line 1, n = 7, X2: two commas in a row make an empty field, read as 0", kEmptyRule},
       {1}},
      {"1,\r\n2",
       {"line 1, n = 7, X2: a comma at the end of the line makes an empty field, read as 0",
        kEmptyRule},
       {1}},
      {"1\r\n\r\n2",
       {"line 2, n = 7, X2: an empty line between CR LF (or CR) line ends makes an empty field, "
        "read as 0",
        kEmptyRule},
       {1}},
      {"1\r\r2",
       {"line 2, n = 7, X2: an empty line between CR LF (or CR) line ends makes an empty field, "
        "read as 0",
        kEmptyRule},
       {1}},
      {"1\n   \n2",
       {"line 2, n = 7, X2: a line of blanks alone makes an empty field, read as 0", kEmptyRule},
       {1}},
      {"\r\n1",
       {"line 1, n = 7, X1: an empty line at the start of the table makes an empty field, read as "
        "0",
        kEmptyRule},
       {0}},
      {",1",
       {"line 1, n = 7, X1: a comma at the start of the table makes an empty field, read as 0",
        kEmptyRule},
       {0}},
      {"1\r\n,2",
       {"line 2, n = 7, X2: a comma at the start of the line makes an empty field, read as 0",
        kEmptyRule},
       {1}},
      {"1 2 3 4 5 6 7\r\n8,,9",
       {"line 2, n = 8, X2: two commas in a row make an empty field, read as 0", kEmptyRule},
       {8}},
      // Empty lines vanish between LF line ends.
      {"1\n\n\n2", {}, {}},
  };
  for (const Case& c : cases) expectNotes(c);
}

TEST(TableNotesTest, AFieldThatHoldsMoreOrLessThanItsNumber) {
  // One more digit makes 256 characters, so the field splits after the 255th. The first part is a
  // number of 255 digits, far beyond 3.4E38, hence two notes and two marks.
  const std::string full(255, '1');
  // The literal "\xEF\xBB\xBF" is kept apart from "2" because a hexadecimal escape takes in every
  // hexadecimal digit that follows. &H10000 is 65536, the first value that needs a 17th bit.
  const Case cases[] = {
      {"12abc", {"line 1, n = 7, X1: “12abc” reads as 12; “abc” after it is ignored"}, {0}},
      {"5.5.5", {"line 1, n = 7, X1: “5.5.5” reads as 5.5; “.5” after it is ignored"}, {0}},
      {"12\t34",
       {"line 1, n = 7, X1: “12<tab>34” reads as 12; “<tab>34” after it is ignored (a tab "
        "separates no numbers)",
        kTabRule},
       {0}},
      {"60;5",
       {"line 1, n = 7, X1: “60;5” reads as 60; “;5” after it is ignored (a semicolon separates "
        "no numbers)",
        kTabRule},
       {0}},
      {"\"58\"", {"line 1, n = 7, X1: “\"58\"” is no number: read as 0"}, {0}},
      {"\t5",
       {"line 1, n = 7, X1: “<tab>5” is no number, read as 0: the tab before it hides it",
        kTabRule},
       {0}},
      {"1 \xC3\xA9", {"line 1, n = 7, X2: “<C3><A9>” is no number: read as 0"}, {1}},
      {"1 \xEF\xBB\xBF"
       "2",
       {"line 1, n = 7, X2: “<EF><BB><BF>2” is no number: read as 0"},
       {1}},
      // A number is read by its value, whatever its count of digits.
      {"1234567890123456789 0000000000000000000060", {}, {}},
      {"1E-50",
       {"line 1, n = 7, X1: “1E-50” reads as 0: it is below the smallest number, 1.4E-45"},
       {0}},
      {"&H10000",
       {"line 1, n = 7, X1: “&H10000” reads as 0: more than 16 bits make no number"},
       {0}},
      {"12each",
       {"line 1, n = 7, X1: “12each” reads as 0: an E or D after the digits needs an exponent"},
       {0}},
      {"1E400", {"line 1, n = 7, X1: “1E400” is beyond ±3.4E38: a run stops here"}, {0}},
      {"-1E39", {"line 1, n = 7, X1: “-1E39” is beyond ±3.4E38: a run stops here"}, {0}},
      // A field of more than 255 characters is split.
      {full + "2",
       {"line 1, n = 7, X1: “111111111111111111111111...” is beyond ±3.4E38: a run stops here",
        "line 1, n = 7, X2: “2” is the rest of a field of more than 255 characters, read on its "
        "own"},
       {0, 1}},
      // Numbers as written.
      {"&H1F 1.5E2 -0.25 0 00 +.5 5. 1d3", {}, {}},
  };
  for (const Case& c : cases) expectNotes(c);
}

TEST(TableNotesTest, ACommaBetweenDigitsWhereBlanksSeparateTheOtherNumbers) {
  const Case cases[] = {
      {"60,5 40",
       {"line 1, n = 7, X1: “60,5” is two numbers, 60 and 5: a comma separates them", kCommaRule},
       {0, 1}},
      {"1 2\r\n60,5",
       {"line 2, n = 7, X3: “60,5” is two numbers, 60 and 5: a comma separates them", kCommaRule},
       {2, 3}},
      // A table written with commas alone, or with blanks after them.
      {"70,25,24,27,20,70,45\r\n", {}, {}},
      {"1, 2, 3", {}, {}},
  };
  for (const Case& c : cases) expectNotes(c);
}

TEST(TableNotesTest, AQuotedTextShowsEveryByteAndStopsAfter24Characters) {
  EXPECT_EQ(quotedField("12abc"), "“12abc”");
  EXPECT_EQ(quotedField("1\t2\x01\xFF"), "“1<tab>2<01><FF>”");
  // Exactly 24 characters are shown whole; the 25th in the next check brings the dots.
  EXPECT_EQ(quotedField(std::string(24, '7')), "“" + std::string(24, '7') + "”");
  EXPECT_EQ(quotedField(std::string(25, '7')), "“" + std::string(24, '7') + "...”");
  // A <tab> counts as the five characters shown and is never cut: four make 20, the fifth reaches
  // 25, and the rest gives way to the dots.
  EXPECT_EQ(quotedField(std::string(9, '\t')), "“<tab><tab><tab><tab><tab>...”");
}

}  // namespace
