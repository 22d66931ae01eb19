#include "app/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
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
    return runProgram(host.seam(), static_cast<int>(arguments.size()), arguments.data(),
                      "whist 9.9\n");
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

// A table not found: the folder it was looked for in, and where the
// example tables of an install are when they hold that table, as far as
// the host can name them; nothing of them after any other stop.
TEST(ProgramTest, ATableNotFoundNamesTheFolderAndTheExamples) {
  const std::string notFound = "whist: R3.DAT: table file not found (error 53 at 204)\n";
  const std::string lookedIn = "whist: R3.DAT was looked for in /home/ann/whist\n";
  const std::string examples = "whist: the example tables are in /usr/share/doc/whist/examples\n";
  struct Case {
    const char* folder;
    const char* examplesFolder;
    bool examplesHoldIt;  // the examples folder holds R3.DAT
    FileFailure failure;
    std::string words;
  } cases[] = {
      {"/home/ann/whist", "/usr/share/doc/whist/examples", true, FileFailure::NotFound,
       notFound + lookedIn + examples},
      {"/home/ann/whist", "/usr/share/doc/whist/examples", false, FileFailure::NotFound,
       notFound + lookedIn},
      {"/home/ann/whist", "", false, FileFailure::NotFound, notFound + lookedIn},
      // The page names no folder.
      {"", "", false, FileFailure::NotFound, notFound},
      {"/home/ann/whist", "/usr/share/doc/whist/examples", true, FileFailure::AccessDenied,
       "whist: R3.DAT: access denied: not readable, or a directory (error 75 at 204)\n"},
  };
  for (const Case& c : cases) {
    for (bool given : {false, true}) {
      ProgramRun program(given ? "" : "0\r1\r");
      program.host.files.failOpen("R3.DAT", c.failure);
      program.host.facts.tablesFolder = c.folder;
      program.host.facts.examplesFolder = c.examplesFolder;
      if (c.examplesHoldIt)
        program.host.files.add(std::string(c.examplesFolder) + "/R3.DAT", "1 2 3 4 5 6 7\r\n");
      if (given) {
        program.run({"--k", "0", "--system", "1"});
      } else {
        program.run();
      }
      EXPECT_EQ(program.host.error(), c.words) << c.folder << " " << c.examplesFolder;
    }
  }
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
    program.host.facts.languages = c.languages;
    program.host.files.failOpen("S4.DAT", FileFailure::NotFound);
    program.run(c.arguments);
    EXPECT_EQ(program.host.error().substr(0, std::string(c.error).size()), c.error) << c.languages;
  }
  ProgramRun help("");
  help.host.facts.languages = "ru";
  EXPECT_EQ(help.run({"--help"}), 0);
  EXPECT_EQ(help.host.output(), helpText(wordsFor("ru")));
  EXPECT_EQ(help.host.output().rfind("Вызов: whist", 0), 0u);
}

// A value of --k or --system is an answer only when the entry would read
// all of it (blanks around it aside): the run then is that of typing it.
// Any other value is refused before a run, with the option and what it
// takes.
TEST(ProgramTest, AnAnswerOnTheCommandLineIsTakenWholeOrRefused) {
  const std::string longest(255, '0');
  const std::string tooLong(256, '0');
  struct Case {
    std::string k;
    std::string system;
    const char* refusal;  // null: taken, with the status of typing it
  } cases[] = {
      {"0", "1", nullptr},
      {" 0,5 ", " 2", nullptr},
      {"-1", "3 ", nullptr},
      {"1E-3", "1.0", nullptr},
      {"&H2", "&H3", nullptr},
      {".5", "02", nullptr},
      {"1E39", "1", nullptr},  // read whole; beyond the single range, as typed
      {longest, "1", nullptr},
      {"abc", "1", "'--k' takes a number (as 0.5, 0,5, -1 or 1E-3), not 'abc'"},
      {"0.5x", "1", "'--k' takes a number (as 0.5, 0,5, -1 or 1E-3), not '0.5x'"},
      {"", "1", "'--k' takes a number (as 0.5, 0,5, -1 or 1E-3), not ''"},
      {"1,5,3", "1", "'--k' takes a number (as 0.5, 0,5, -1 or 1E-3), not '1,5,3'"},
      {"1 2", "1", "'--k' takes a number (as 0.5, 0,5, -1 or 1E-3), not '1 2'"},
      {"1E", "1", "'--k' takes a number (as 0.5, 0,5, -1 or 1E-3), not '1E'"},
      {"&H10000", "1", "'--k' takes a number (as 0.5, 0,5, -1 or 1E-3), not '&H10000'"},
      {"\u0436", "1", "'--k' takes a number (as 0.5, 0,5, -1 or 1E-3), not '\u0436'"},
      {tooLong, "1", "'--k' takes at most 255 characters (an entry's room), not 256"},
      {"0", "1.5", "'--system' takes 1, 2 or 3, not '1.5'"},
      {"0", "4", "'--system' takes 1, 2 or 3, not '4'"},
      {"0", "0", "'--system' takes 1, 2 or 3, not '0'"},
      {"0", "-1", "'--system' takes 1, 2 or 3, not '-1'"},
      {"0", "1x", "'--system' takes 1, 2 or 3, not '1x'"},
      {"0", "", "'--system' takes 1, 2 or 3, not ''"},
      {"0", "2.0000001", "'--system' takes 1, 2 or 3, not '2.0000001'"},
      {"0", tooLong, "'--system' takes at most 255 characters (an entry's room), not 256"},
  };
  for (const Case& c : cases) {
    ProgramRun given("");
    const int status = given.run({"--k", c.k.c_str(), "--system", c.system.c_str()});
    if (c.refusal != nullptr) {
      EXPECT_EQ(status, 2) << c.k << " " << c.system;
      EXPECT_EQ(given.host.error(), std::string("whist: ") + c.refusal + "\n" + usageLine(Words()));
      EXPECT_EQ(given.host.output(), "");
      EXPECT_FALSE(given.host.finished()) << "no run: " << c.k << " " << c.system;
      continue;
    }
    ProgramRun typed((c.k + "\r" + c.system + "\r").c_str());
    EXPECT_EQ(status, typed.run()) << c.k << " " << c.system;
    EXPECT_EQ(given.host.output(), typed.host.output()) << c.k << " " << c.system;
    EXPECT_EQ(given.host.error(), typed.host.error()) << c.k << " " << c.system;
  }
}

TEST(ProgramTest, CheckReadsTheTablesAndAnswersWithoutARun) {
  // The null pointer stands for the case with all tables present. A table that cannot be opened
  // changes the status to 53, but standard error stays empty.
  for (const char* missing : {static_cast<const char*>(nullptr), "R3.DAT"}) {
    ProgramRun program("0\r1\r");
    if (missing) program.host.files.failOpen(missing, FileFailure::NotFound);
    EXPECT_EQ(program.run({"--check"}), missing ? 53 : 0);
    // rfind with position 0 can match only at the start, so this tests how the report begins and
    // leaves the rest open.
    EXPECT_EQ(program.host.output().rfind("The six tables of the current directory", 0), 0u);
    EXPECT_EQ(program.host.keysTaken(), 0u);
    EXPECT_FALSE(program.host.finished()) << "no run";
    EXPECT_EQ(program.host.error(), "");
  }
}

// A host that shows the results beside its screen, as the page does.
class ResultsHost : public TestHost {
 public:
  explicit ResultsHost(bool shows = true) { facts.showsResults = shows; }
  void showResults(std::string_view json) override { shown.emplace_back(json); }
  std::vector<std::string> shown;
};

TEST(ProgramTest, AHostThatShowsResultsTakesThoseOfEachRunThatMadeAny) {
  struct Case {
    const char* typed;
    const char* missing;     // a table that is not there
    const char* shortTable;  // a table that ends after its first number
    std::vector<const char*> arguments;
    int status;
    int tables;  // of the results handed over; -1 for none
  } cases[] = {
      {"0\r1\r", nullptr, nullptr, {}, 0, 2},
      // The right table ends too soon: the left one's results are handed
      // over, though the error report is written over them on the screen.
      {"0\r1\r", nullptr, "S3.DAT", {}, 62, 1},
      {"0\r1\r", "S4.DAT", nullptr, {}, 53, -1},
      {"0\r", nullptr, nullptr, {}, 130, -1},
      // With a format on standard output too.
      {"0\r1\r", nullptr, nullptr, {"--format", "csv"}, 0, 2},
  };
  for (const Case& c : cases) {
    ResultsHost host;
    examples::loadTables(host.files);
    if (c.missing) host.files.failOpen(c.missing, FileFailure::NotFound);
    if (c.shortTable) host.files.add(c.shortTable, "1\r\n");
    host.type(c.typed);
    std::vector<const char*> arguments = c.arguments;
    arguments.insert(arguments.begin(), "whist");
    EXPECT_EQ(runProgram(host.seam(), static_cast<int>(arguments.size()), arguments.data(),
                         "whist 9.9\n"),
              c.status)
        << c.typed;
    ASSERT_EQ(host.shown.size(), c.tables < 0 ? 0u : 1u) << c.typed;
    if (c.tables < 0) continue;
    const std::string& json = host.shown[0];
    EXPECT_EQ(json.rfind("{", 0), 0u) << json;
    std::size_t count = 0;
    for (std::size_t at = json.find("\"table\": "); at != std::string::npos;
         at = json.find("\"table\": ", at + 1))
      ++count;
    EXPECT_EQ(count, static_cast<std::size_t>(c.tables)) << json;
    EXPECT_NE(json.find("\"P_stored\": "), std::string::npos) << json;
  }
}

// A host that shows no results beside its screen is handed none.
TEST(ProgramTest, AHostThatShowsNoResultsIsGivenNone) {
  ResultsHost host(false);
  examples::loadTables(host.files);
  host.type("0\r1\r");
  const char* arguments[] = {"whist"};
  EXPECT_EQ(runProgram(host.seam(), 1, arguments, "whist 9.9\n"), 0);
  EXPECT_TRUE(host.shown.empty());
}

}  // namespace
