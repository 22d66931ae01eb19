/*
 * Tests the text forms of a run's results, from single numbers up to whole program runs. The lower
 * tests check the shortest decimal of a single and the trimming of a screen field. The upper ones
 * run the program on example tables with typed answers and read its output. They form a chain: the
 * CSV is held against the screen, then the JSON against the CSV.
 */
#include "app/result_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "tests/support/example_tables.h"
#include "tests/support/test_host.h"
#include "tests/support/text_lines.h"

namespace {

TEST(ResultTextTest, TheShortestDecimalReadsBackToTheSameSingle) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{0.1f, "0.1"},     {66.47f, "66.47"},        {-0.25f, "-0.25"},
               {0.0f, "0"},       {1e20f, "1e+20"},         {36.780235f, "36.780235"},
               {1e-45f, "1e-45"}, {16777216.0f, "16777216"}};
  for (const Case& c : cases) {
    // The digit count also picks the notation: 16777216 needs eight digits and stays fixed, while
    // 1e20f needs one and turns to an exponent.
    EXPECT_EQ(shortestDecimal(c.value), c.text);
    EXPECT_EQ(std::strtof(shortestDecimal(c.value).c_str(), nullptr), c.value) << c.text;
  }
}

TEST(ResultTextTest, AFieldIsKeptAsThePictureWroteIt) {
  struct Case {
    const char* piece;
    const char* shown;
  } cases[] = {{" 0.6909       ", "0.6909"},
               {"-0.2500       ", "-0.2500"},
               {"%123.4000015258789        ", "%123.4000015258789"},
               {"%-12.5        ", "%-12.5"}};
  for (const Case& c : cases) {
    Piece piece;
    // The length counts the trailing blanks too, so the expected text shows that they are dropped.
    piece.length = static_cast<int>(std::string(c.piece).size());
    std::copy_n(c.piece, piece.length, piece.text);
    // The stored 1.5 matches none of the texts, so the view has to come from the piece and not
    // from the number.
    EXPECT_EQ(RunResults::shown(1.5f, piece).view(), c.shown);
  }
}

// The fields of a line of CSV that quotes none.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  // An empty line gives no fields at all, and an empty last field is dropped.
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

struct FormatRun {
  explicit FormatRun(const char* format, const char* typed = "0\r1\r") {
    // The tables and the typed answers must be in place before the program runs, K first and then
    // S.
    examples::loadTables(host.files);
    host.type(typed);
    const char* arguments[] = {"whist", "--format", format};
    status = runProgram(host, 3, arguments, "");
  }
  TestHost host;
  int status;
};

// Each line's shown P and E stand on the screen, in the row and half of it
// that the line names: the results are the screen's own.
TEST(ResultTextTest, CsvHoldsTheScreensDigits) {
  TestHost screenHost;
  examples::loadTables(screenHost.files);
  screenHost.type("0\r1\r");
  const char* plain[] = {"whist"};
  ASSERT_EQ(runProgram(screenHost, 1, plain, ""), 0);
  const std::vector<std::string> screen = linesOf(screenHost.output());
  FormatRun csv("csv");
  ASSERT_EQ(csv.status, 0);
  EXPECT_EQ(csv.host.error(), "");
  const std::vector<std::string> lines = linesOf(csv.host.output());
  // The header, then two tables of two whists with four rows each: 1 + 2 * 2 * 4 = 17.
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[0], "table,players,whist,n,P,E,P_stored,E_stored");
  // Searching backwards from position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(lines[1].rfind("S4.DAT,4,responsible,7,", 0), 0u);
  EXPECT_EQ(lines[16].rfind("S3.DAT,3,semi-responsible,10,", 0), 0u);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = fieldsOf(lines[i]);
    ASSERT_EQ(f.size(), 8u) << lines[i];
    const int n = std::stoi(f[3]);
    // Rows count from 0: n = 7 ... 10 stand in rows 7 ... 10 for responsible and 15 ... 18 for
    // semi-responsible.
    const std::size_t row = (f[2] == "responsible" ? 7 : 15) + static_cast<std::size_t>(n) - 7;
    const std::size_t column = f[1] == "4" ? 9 : 43;
    // Each field is seven columns, right-aligned, and seven blanks follow it.
    const std::string cells = screen[row].substr(column, 21);
    EXPECT_EQ(cells, std::string(7 - f[4].size(), ' ') + f[4] + std::string(7, ' ') +
                         std::string(7 - f[5].size(), ' ') + f[5])
        << lines[i];
    // Reading the field and shortening it again must give the same text.
    EXPECT_EQ(shortestDecimal(std::strtof(f[6].c_str(), nullptr)), f[6]);
  }
}

TEST(ResultTextTest, NothingOfTheResultsAfterAnError) {
  for (const char* format : {"csv", "json"}) {
    FormatRun run(format, "0\r4\r");
    // The exit status is the error's number.
    EXPECT_EQ(run.status, 54);
    EXPECT_EQ(run.host.output(), "");
    EXPECT_EQ(run.host.error(),
              "whist: S names no table (1, 2 and 3 name the systems) "
              "(error 54 at 230)\n");
  }
}

TEST(ResultTextTest, JsonHoldsTheSameRows) {
  FormatRun json("json");
  FormatRun csv("csv");
  ASSERT_EQ(json.status, 0);
  const std::string& text = json.host.output();
  EXPECT_EQ(text.rfind("{\n  \"tables\": [\n    {\n      \"table\": \"S4.DAT\",\n", 0), 0u);
  for (const std::string& line : linesOf(csv.host.output())) {
    const std::vector<std::string> f = fieldsOf(line);
    // Skips blank lines and the CSV header.
    if (f.empty() || f[0] == "table") continue;
    const std::string row = "{\"n\": " + f[3] + ", \"P\": \"" + f[4] + "\", \"E\": \"" + f[5] +
                            "\", \"P_stored\": " + f[6] + ", \"E_stored\": " + f[7] + "}";
    EXPECT_NE(text.find(row), std::string::npos) << row;
  }
}

}  // namespace
