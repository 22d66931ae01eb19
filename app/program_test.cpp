#include "app/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/words.h"
#include "tests/support/example_tables.h"
#include "tests/support/test_host.h"

namespace {

// The whole program on a test host with the six example tables.
struct ProgramRun {
  explicit ProgramRun(const char* typed) {
    examples::loadTables(host.files);
    host.type(typed);
  }
  int run(std::vector<const char*> arguments = {}) {
    arguments.insert(arguments.begin(), "whist");
    return runProgram(host, static_cast<int>(arguments.size()), arguments.data(), "whist 9.9\n");
  }
  TestHost host;
};

TEST(ProgramTest, OneStatusForEachKindOfEnd) {
  struct Case {
    const char* typed;
    const char* missing;  // a table that is not there
    int status;
  } cases[] = {
      {"0\r1\r", nullptr, 0},   {"0\r", nullptr, 130},  // the end of the keys before S
      {"0\r1\r", "R3.DAT", 53}, {"0\r4\r", nullptr, 54}, {"1E39\r1\r", nullptr, 6},
  };
  for (const Case& c : cases) {
    ProgramRun program(c.typed);
    if (c.missing) program.host.files.failOpen(c.missing, FileFailure::NotFound);
    EXPECT_EQ(program.run(), c.status) << c.typed;
    EXPECT_TRUE(program.host.finished()) << c.typed;
    // Only a break tells the host to drop the keys typed after it.
    EXPECT_EQ(program.host.finishedAfterBreak(), c.status == 130) << c.typed;
    // The final screen as text, 25 lines, whatever the end.
    EXPECT_EQ(std::count(program.host.output().begin(), program.host.output().end(), '\n'), 25)
        << c.typed;
  }
}

TEST(ProgramTest, TheWordsOfAnErrorStopFollowOnStandardError) {
  ProgramRun program("0\r1\r");
  program.host.files.failOpen("R3.DAT", FileFailure::NotFound);
  program.run();
  EXPECT_EQ(program.host.error(), "whist: R3.DAT: table file not found (error 53 at 204)\n");
  ProgramRun normal("0\r1\r");
  normal.run();
  EXPECT_EQ(normal.host.error(), "");
}

TEST(ProgramTest, AFinalScreenThatIsLostOutweighsHowTheRunEnded) {
  for (const char* typed : {"0\r1\r", "0\r", "0\r4\r"}) {
    ProgramRun program(typed);
    program.host.failOutput("No space left on device");
    EXPECT_EQ(program.run(), 1) << typed;
    const std::string lost =
        "whist: cannot write the final screen to standard output: No space left on device\n";
    EXPECT_EQ(program.host.error().substr(0, lost.size()), lost) << typed;
  }
}

TEST(ProgramTest, TheCommandLineIsAnsweredWithoutARun) {
  struct Case {
    std::vector<const char*> arguments;
    int status;
    std::string output;
    std::string error;
  } cases[] = {
      {{"--version"}, 0, "whist 9.9\n", ""},
      {{"--help"}, 0, helpText(Words()), ""},
      {{"-h"}, 0, helpText(Words()), ""},
      // The first of --help and --version answers, as in GNU programs.
      {{"--help", "--version"}, 0, helpText(Words()), ""},
      {{"--version", "--chek"}, 0, "whist 9.9\n", ""},
      {{"--he"}, 0, helpText(Words()), ""},
      {{"--colour"}, 2, "", std::string("whist: unknown option '--colour'\n") + usageLine(Words())},
      {{"--chek"}, 2, "", std::string("whist: unknown option '--chek'\n") + usageLine(Words())},
      {{"--chek=1", "--help"},
       2,
       "",
       std::string("whist: unknown option '--chek'\n") + usageLine(Words())},
      {{"-x"}, 2, "", std::string("whist: unknown option '-x'\n") + usageLine(Words())},
      {{"--check", "S4.DAT"},
       2,
       "",
       std::string("whist: unexpected argument 'S4.DAT'\n") + usageLine(Words())},
      {{"--", "--help"},
       2,
       "",
       std::string("whist: unexpected argument '--help'\n") + usageLine(Words())},
      {{"--check=yes"},
       2,
       "",
       std::string("whist: option '--check' takes no value\n") + usageLine(Words())},
      {{"--k"}, 2, "", std::string("whist: option '--k' needs a value\n") + usageLine(Words())},
      {{"--format", "xml"},
       2,
       "",
       std::string("whist: '--format' takes csv or json, not 'xml'\n") + usageLine(Words())},
      {{"--check", "--k", "1"},
       2,
       "",
       std::string("whist: '--check' takes no answers and no format\n") + usageLine(Words())},
      {{"--sys=1\n2"},
       2,
       "",
       std::string("whist: the answer of '--system' holds a control character\n") +
           usageLine(Words())},
  };
  for (const Case& c : cases) {
    ProgramRun program("0\r1\r");
    EXPECT_EQ(program.run(c.arguments), c.status) << c.arguments[0];
    EXPECT_EQ(program.host.output(), c.output) << c.arguments[0];
    EXPECT_EQ(program.host.error(), c.error) << c.arguments[0];
    EXPECT_EQ(program.host.keysTaken(), 0u) << "no run: " << c.arguments[0];
  }
  ProgramRun lost("");
  lost.host.failOutput("Broken pipe");
  EXPECT_EQ(lost.run({"--help"}), 1);
  EXPECT_EQ(lost.host.error(), "whist: cannot write the help to standard output: Broken pipe\n");
}

TEST(ProgramTest, TheWordsAreInTheLanguageTheHostNames) {
  struct Case {
    const char* languages;
    std::vector<const char*> arguments;
    const char* typed;
    const char* error;
  } cases[] = {
      {"ru_RU.UTF-8", {"--colour"}, "", "whist: неизвестный параметр '--colour'\n"},
      {"de:ru", {"--colour"}, "", "whist: неизвестный параметр '--colour'\n"},
      {"en_GB", {"--colour"}, "", "whist: unknown option '--colour'\n"},
      {"ru", {}, "0\r1\r", "whist: S4.DAT: файл таблицы не найден (ошибка 53 в точке 201)\n"},
      {"", {}, "0\r1\r", "whist: S4.DAT: table file not found (error 53 at 201)\n"},
  };
  for (const Case& c : cases) {
    ProgramRun program(c.typed);
    program.host.wantedLanguages = c.languages;
    program.host.files.failOpen("S4.DAT", FileFailure::NotFound);
    program.run(c.arguments);
    EXPECT_EQ(program.host.error().substr(0, std::string(c.error).size()), c.error) << c.languages;
  }
  ProgramRun help("");
  help.host.wantedLanguages = "ru";
  EXPECT_EQ(help.run({"--help"}), 0);
  EXPECT_EQ(help.host.output(), helpText(wordsFor("ru")));
  EXPECT_EQ(help.host.output().rfind("Вызов: whist", 0), 0u);
}

TEST(ProgramTest, CheckReadsTheTablesAndAnswersWithoutARun) {
  for (const char* missing : {static_cast<const char*>(nullptr), "R3.DAT"}) {
    ProgramRun program("0\r1\r");
    if (missing) program.host.files.failOpen(missing, FileFailure::NotFound);
    EXPECT_EQ(program.run({"--check"}), missing ? 53 : 0);
    EXPECT_EQ(program.host.output().rfind("The six tables of the current directory", 0), 0u);
    EXPECT_EQ(program.host.keysTaken(), 0u);
    EXPECT_FALSE(program.host.finished()) << "no run";
    EXPECT_EQ(program.host.error(), "");
  }
}

}  // namespace
