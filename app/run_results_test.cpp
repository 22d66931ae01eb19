#include "app/run_results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "numbers/shortest_decimal.h"
#include "tests/support/example_tables.h"
#include "tests/support/test_host.h"
#include "tests/support/text_lines.h"

namespace {

// The text comes from the piece alone, so 1.5 can stand as the stored value beside every field.
// The cases cover a leading blank, a minus sign in its place, and overflow texts, whose % sign is
// kept.
TEST(RunResultsTest, AFieldIsKeptAsThePictureWroteIt) {
  struct Case {
    const char* piece;
    const char* shown;
  } cases[] = {{" 0.6909       ", "0.6909"},
               {"-0.2500       ", "-0.2500"},
               {"%123.4000015258789        ", "%123.4000015258789"},
               {"%-12.5        ", "%-12.5"}};
  for (const Case& c : cases) {
    Piece piece;
    piece.length = static_cast<int>(std::string(c.piece).size());
    std::copy_n(c.piece, piece.length, piece.text);
    EXPECT_EQ(RunResults::shown(1.5f, piece).view(), c.shown);
  }
}

// The fields of a line of CSV that quotes none.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  // Splitting is at every comma, so a quoted "0,5" would fall into two fields and shift the
  // columns after it. An empty line gives no fields at all.
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

// One complete run with the given format. The tables and the typed keys must be in the host before
// runProgram() starts, as the run has ended when the constructor returns. The default keys answer
// 0 for K and 1 for S, each closed by a carriage return.
struct FormatRun {
  explicit FormatRun(const char* format, const char* typed = "0\r1\r") {
    examples::loadTables(host.files);
    host.type(typed);
    const char* arguments[] = {"whist", "--format", format};
    status = runProgram(host.seam(), 3, arguments, "");
  }
  TestHost host;
  int status;
};

constexpr const char* kCsvHeader =
    "K,K_read,S,S_read,system,table,players,whist,n,P,E,P_stored,E_stored";
constexpr std::size_t kCsvColumns = 13;

// Each line's shown P and E stand on the screen, in the row and half of it
// that the line names: the results are the screen's own.
TEST(RunResultsTest, CsvHoldsTheScreensDigits) {
  TestHost screenHost;
  examples::loadTables(screenHost.files);
  screenHost.type("0\r1\r");
  const char* plain[] = {"whist"};
  ASSERT_EQ(runProgram(screenHost.seam(), 1, plain, ""), 0);
  const std::vector<std::string> screen = linesOf(screenHost.output());
  FormatRun csv("csv");
  ASSERT_EQ(csv.status, 0);
  EXPECT_EQ(csv.host.error(), "");
  const std::vector<std::string> lines = linesOf(csv.host.output());
  // One header, then 2 tables with 2 whists of 4 rows each: 1 + 16 lines.
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[0], kCsvHeader);
  // rfind() with position 0 can match only at the start, so a result of 0 means that the line
  // begins with this text.
  EXPECT_EQ(lines[1].rfind("0,0,1,1,1,S4.DAT,4,responsible,7,", 0), 0u);
  EXPECT_EQ(lines[16].rfind("0,0,1,1,1,S3.DAT,3,semi-responsible,10,", 0), 0u);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = fieldsOf(lines[i]);
    ASSERT_EQ(f.size(), kCsvColumns) << lines[i];
    const int n = std::stoi(f[8]);
    // Index into the screen's lines, counted from 0: responsible rows lie at 7 to 10 and
    // semi-responsible ones at 15 to 18. For semi-responsible and n = 10 it is 15 + 10 - 7 = 18.
    const std::size_t row = (f[7] == "responsible" ? 7 : 15) + static_cast<std::size_t>(n) - 7;
    // The first eight lines are the left table's.
    const std::size_t column = i <= 8 ? 9 : 43;
    // Each field is seven columns, right-aligned, and seven blanks follow it.
    const std::string cells = screen[row].substr(column, 21);
    // The padding relies on values of at most seven characters, since 7 - size() is unsigned and
    // would wrap for a longer one. "0.6909" gets one blank in front and "36.7802" none.
    EXPECT_EQ(cells, std::string(7 - f[9].size(), ' ') + f[9] + std::string(7, ' ') +
                         std::string(7 - f[10].size(), ' ') + f[10])
        << lines[i];
    // Reading the stored P as a single and writing it again must give the same text, which shows
    // that no digit needed to restore the single was lost.
    EXPECT_EQ(shortestDecimal(std::strtof(f[11].c_str(), nullptr)), f[11]);
  }
}

// A table's system and players are its own, whichever half of the screen
// it stands in: a fractional S puts a three-player table on the left.
TEST(RunResultsTest, EachTableNamesItsOwnSystemAndPlayers) {
  // The expected pairs fit one sequence, S4, S3, R4, R3, S4N, S3N, from which S takes places 2S -
  // 1 and 2S. S = 1.5 takes places 2 and 3: S3 with three players on the left, R4 with four on the
  // right, and so two different systems.
  struct Case {
    const char* typed;
    const char* left;  // system,table,players
    const char* right;
  } cases[] = {{"0\r1\r", "1,S4.DAT,4", "1,S3.DAT,3"},
               {"0\r3\r", "3,S4N.DAT,4", "3,S3N.DAT,3"},
               {"0\r1.5\r", "1,S3.DAT,3", "2,R4.DAT,4"},
               {"0\r2.5\r", "2,R3.DAT,3", "3,S4N.DAT,4"},
               {"0\r2\r", "2,R4.DAT,4", "2,R3.DAT,3"}};
  for (const Case& c : cases) {
    FormatRun csv("csv", c.typed);
    ASSERT_EQ(csv.status, 0) << c.typed << csv.host.error();
    const std::vector<std::string> lines = linesOf(csv.host.output());
    ASSERT_EQ(lines.size(), 17u) << c.typed;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::vector<std::string> f = fieldsOf(lines[i]);
      ASSERT_EQ(f.size(), kCsvColumns) << lines[i];
      EXPECT_EQ(f[4] + "," + f[5] + "," + f[6], i <= 8 ? c.left : c.right) << c.typed;
    }
    FormatRun json("json", c.typed);
    const std::string left = c.left;
    const std::string right = c.right;
    // The expected text splits into system, table and players, which are then put in the order of
    // the JSON members. The search proves that the object is there, not which of the two comes
    // first.
    for (const std::string& table : {left, right}) {
      const std::vector<std::string> f = fieldsOf(table);
      const std::string object = "\"table\": \"" + f[1] + "\",\n      \"system\": " + f[0] +
                                 ",\n      \"system_name\": \"" +
                                 std::string(f[0] == "1"   ? "СОЧИ/ЛЕНИНГРАД"
                                             : f[0] == "2" ? "РОСТОВ"
                                                           : "СОЧИ С НД.ГОРОЙ") +
                                 "\",\n      \"players\": " + f[2] + ",";
      EXPECT_NE(json.host.output().find(object), std::string::npos) << c.typed << object;
    }
  }
}

// K and S come first, as entered (whole, blanks and all) and as read.
TEST(RunResultsTest, TheAnswersAsEnteredAndAsRead) {
  // The carriage return ends an entry and is no part of the given text. What is read can differ
  // from it: a comma serves as the decimal point, text after a number is passed over, &H1 reads as
  // 1, and a text that is no number reads as 0. For -0 the sign survives in both forms.
  struct Case {
    const char* typed;
    const char* csv;   // the first four columns of every line
    const char* json;  // the first two members
  } cases[] = {
      {"0,5\r1\r", "\"0,5\",0.5,1,1",
       "  \"K\": {\"given\": \"0,5\", \"read\": 0.5},\n"
       "  \"S\": {\"given\": \"1\", \"read\": 1},\n"},
      {" 66.47x\r1 \r", "\" 66.47x\",66.47,\"1 \",1",
       "  \"K\": {\"given\": \" 66.47x\", \"read\": 66.47},\n"
       "  \"S\": {\"given\": \"1 \", \"read\": 1},\n"},
      {"\"q\\\r&H1\r", "\"\"\"q\\\",0,&H1,1",
       "  \"K\": {\"given\": \"\\\"q\\\\\", \"read\": 0},\n"
       "  \"S\": {\"given\": \"&H1\", \"read\": 1},\n"},
      {"-0\r1\r", "-0,-0,1,1", "  \"K\": {\"given\": \"-0\", \"read\": -0},\n"},
  };
  for (const Case& c : cases) {
    FormatRun csv("csv", c.typed);
    ASSERT_EQ(csv.status, 0) << c.typed << csv.host.error();
    const std::vector<std::string> lines = linesOf(csv.host.output());
    ASSERT_EQ(lines.size(), 17u) << c.typed;
    // Whole prefixes are compared here instead of split fields, because the quoted answers may
    // hold commas themselves.
    for (std::size_t i = 1; i < lines.size(); ++i)
      EXPECT_EQ(lines[i].rfind(std::string(c.csv) + (i <= 8 ? ",1,S4.DAT," : ",1,S3.DAT,"), 0), 0u)
          << lines[i];
    FormatRun json("json", c.typed);
    EXPECT_EQ(json.host.output().rfind(std::string("{\n") + c.json, 0), 0u)
        << json.host.output().substr(0, 120);
  }
}

// S = 4 ends the run with error 54. Standard output must then stay empty, without even a CSV
// header or an opening brace, while the message goes to the error output and the status carries
// the error's number.
TEST(RunResultsTest, NothingOfTheResultsAfterAnError) {
  for (const char* format : {"csv", "json"}) {
    FormatRun run(format, "0\r4\r");
    EXPECT_EQ(run.status, 54);
    EXPECT_EQ(run.host.output(), "");
    EXPECT_EQ(run.host.error(),
              "whist: S names no table (1, 2 and 3 name the systems) "
              "(error 54 at 230)\n");
  }
}

TEST(RunResultsTest, JsonHoldsTheSameRows) {
  FormatRun json("json");
  FormatRun csv("csv");
  ASSERT_EQ(json.status, 0);
  const std::string& text = json.host.output();
  EXPECT_EQ(text.rfind("{\n  \"K\": {\"given\": \"0\", \"read\": 0},\n"
                       "  \"S\": {\"given\": \"1\", \"read\": 1},\n"
                       "  \"tables\": [\n    {\n      \"table\": \"S4.DAT\",\n",
                       0),
            0u);
  for (const std::string& line : linesOf(csv.host.output())) {
    const std::vector<std::string> f = fieldsOf(line);
    // The header line is recognised by its first field, K; in the data lines that field is the
    // answer 0.
    if (f.empty() || f[0] == "K") continue;
    // Fields 8 to 12 are n, the shown P and E, and the stored P and E. Only the shown pair is
    // quoted, as in the JSON rows.
    const std::string row = "{\"n\": " + f[8] + ", \"P\": \"" + f[9] + "\", \"E\": \"" + f[10] +
                            "\", \"P_stored\": " + f[11] + ", \"E_stored\": " + f[12] + "}";
    // A row is looked for anywhere in the text, so this compares the values and not the table or
    // whist they stand under.
    EXPECT_NE(text.find(row), std::string::npos) << row;
  }
}

}  // namespace
