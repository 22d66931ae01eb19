#include "app/given_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "app/run.h"
#include "tests/support/example_tables.h"
#include "tests/support/test_host.h"
#include "tests/support/typed_run.h"

namespace {

struct Outcome {
  int status;
  std::string output;
  std::string error;
  std::size_t keysTaken;
};

Outcome runWith(const char* typed, std::vector<const char*> arguments) {
  TestHost host;
  examples::loadTables(host.files);
  host.type(typed);
  arguments.insert(arguments.begin(), "whist");
  int status = runProgram(host.seam(), static_cast<int>(arguments.size()), arguments.data(), "");
  return {status, host.output(), host.error(), host.keysTaken()};
}

// An answer given is typed: the final screen, the words and the status are
// those of typing it, errors and odd texts among them, and only the
// questions without an answer take keys.
TEST(GivenAnswersTest, AnAnswerGivenIsTheAnswerTyped) {
  struct Case {
    std::vector<const char*> arguments;
    const char* keysLeft;  // typed for the questions not answered
    const char* typed;     // the same run by keys alone
    int status;
  } cases[] = {
      {{"--k", "0,5", "--system", "2"}, "", "0,5\r2\r", 0},
      {{"--k=0", "--system=1"}, "", "0\r1\r", 0},
      {{"--k", "-1", "--system", "3"}, "", "-1\r3\r", 0},
      {{"--k", "1E39", "--system", "1"}, "", "1E39\r1\r", 6},
      {{"--k", " &H1 ", "--system", "1"}, "", " &H1 \r1\r", 0},
      {{"--k", "0.5"}, "1\r", "0.5\r1\r", 0},
      {{"--system", "2"}, "0.25\r", "0.25\r2\r", 0},
      // The end of the keys before the question without an answer.
      {{"--k", "0.5"}, "", "0.5\r", 130},
  };
  for (const Case& c : cases) {
    const std::string name = c.arguments[0] + std::string(" ") + c.arguments[1];
    Outcome given = runWith(c.keysLeft, c.arguments);
    Outcome typed = runWith(c.typed, {});
    EXPECT_EQ(given.status, c.status) << name;
    EXPECT_EQ(given.status, typed.status) << name;
    EXPECT_EQ(given.output, typed.output) << name;
    EXPECT_EQ(given.error, typed.error) << name;
    EXPECT_EQ(given.keysTaken, std::string(c.keysLeft).size()) << name;
  }
}

// Whatever text an answer holds, its keys are those of typing it: the
// screen and the end are the same, also for texts that the command line
// refuses to hand in.
TEST(GivenAnswersTest, AnyTextIsTypedAsItsKeys) {
  struct Case {
    const char* coefficient;
    const char* system;
    const char* typed;
    EndReason reason;
    int errorNumber;
  } cases[] = {
      {"0", "4", "0\r4\r", EndReason::Error, 54},
      {"", "1.25", "\r1.25\r", EndReason::Error, 62},
      {"ж1", "1",
       "\xA6"
       "1\r1\r",
       EndReason::Normal, 0},
      {"12abc", "1.5", "12abc\r1.5\r", EndReason::Normal, 0},
  };
  for (const Case& c : cases) {
    TestHost givenHost;
    examples::loadTables(givenHost.files);
    givenHost.beginRun();
    ::Run given(givenHost, givenHost.files);
    giveAnswers(given.console, c.coefficient, c.system);
    const ProgramEnd givenEnd = runWhist(given);
    TypedRun typed;
    examples::loadTables(typed.host.files);
    const ProgramEnd typedEnd = typed.run(c.typed);
    EXPECT_EQ(givenEnd.reason, c.reason) << c.typed;
    EXPECT_EQ(givenEnd.reason, typedEnd.reason) << c.typed;
    EXPECT_EQ(givenEnd.errorNumber, c.errorNumber) << c.typed;
    EXPECT_EQ(givenEnd.errorNumber, typedEnd.errorNumber) << c.typed;
    for (int row = 1; row <= 25; ++row)
      EXPECT_EQ(screenRowText(given.console.screen, row), typed.row(row)) << c.typed << row;
    EXPECT_EQ(givenHost.keysTaken(), 0u) << c.typed;
  }
}

TEST(GivenAnswersTest, TheKeysOfAText) {
  struct Case {
    const char* text;
    std::vector<KeyCode> keys;
  } cases[] = {
      {"0,5", {'0', ',', '5'}},
      {"Ж ё", {0x86, ' ', 0xF1}},
      // A character the code page lacks, the no-break space, and bytes
      // that are no UTF-8: each one key without a character.
      {"€\u00A0", {kKeyOther, kKeyOther}},
      {"\xFF"
       "1\xD0",
       {kKeyOther, '1', kKeyOther}},
  };
  for (const Case& c : cases) EXPECT_EQ(keysOfText(c.text), c.keys) << c.text;
}

// The break request comes as the run begins, before any key.
class BreakingHost : public TestHost {
 public:
  void beginRun() override {
    TestHost::beginRun();
    requestBreak();
  }
};

TEST(GivenAnswersTest, ABreakRequestWinsOverTheKeysOfAnAnswer) {
  BreakingHost host;
  examples::loadTables(host.files);
  const char* arguments[] = {"whist", "--k", "0", "--system", "1"};
  EXPECT_EQ(runProgram(host.seam(), 5, arguments, ""), 130);
  EXPECT_TRUE(host.finishedAfterBreak());
}

}  // namespace

// The answers given change only the keys: a table found only in other
// letter case is named the same either way.
TEST(GivenAnswersTest, ATableInOtherLetterCaseIsNamedTheSameEitherWay) {
  auto run = [](std::vector<const char*> arguments, const char* typed) {
    TestHost host;
    host.files.add("S4.DAT", examples::madeUpTable(1));
    host.files.add("s3.dat", examples::madeUpTable(2));
    host.type(typed);
    arguments.insert(arguments.begin(), "whist");
    runProgram(host.seam(), static_cast<int>(arguments.size()), arguments.data(), "");
    return host.error();
  };
  const std::string given = run({"--k", "0.5", "--system", "1"}, "");
  EXPECT_NE(given.find("found s3.dat, but table names are upper case: S3.DAT"), std::string::npos)
      << given;
  EXPECT_EQ(given, run({}, "0.5\r1\r"));
}
