#include "app/program.h"

#include "app/command_line.h"
#include "app/end_of_run.h"
#include "app/given_answers.h"
#include "app/result_text.h"
#include "app/run.h"
#include "app/table_check.h"

namespace {

int answerCommandLine(Host& host, const CommandLine& line, std::string_view versionLine) {
  switch (line.action) {
    case CommandLineAction::Help: return answer(host, kHelpText, "the help");
    case CommandLineAction::Version: return answer(host, versionLine, "the version");
    case CommandLineAction::Check: return checkTables(host);
    case CommandLineAction::Refuse: host.writeError(line.refusal + kUsageLine); return kExitUsage;
    case CommandLineAction::Run: break;
  }
  return kExitNormal;
}

// One run on `host`, with the answers the command line gives typed into it.
// With a result format the results take the place of the screen's text on
// standard output, once the run has ended normally: after any other end
// nothing of them is written.
int runOnce(Host& host, const CommandLine& line) {
  GivenAnswers keyboard(host, line.coefficient, line.system);
  const bool resultsOnly = line.format != ResultFormat::Screen;
  keyboard.beginRun();
  ProgramEnd end;
  StreamWrite screenText;
  std::string results;
  {
    Run run(keyboard);
    end = runWhist(run);
    screenText = keyboard.finishRun(run.console.screen.image(), end.reason == EndReason::Break,
                                    resultsOnly ? ScreenText::Replaced : ScreenText::Follows);
    if (resultsOnly && end.reason == EndReason::Normal)
      results = resultText(run.results, line.format);
    if (host.showsResults() && run.results.passCount > 0)
      host.showResults(resultText(run.results, ResultFormat::Json));
  }
  // The words come after the terminal is given back and the screen's text
  // is out, so they stand below it.
  if (!screenText.written)
    host.writeError(outputLostInWords("the final screen", screenText.failure));
  if (!results.empty() && answer(host, results, "the results") != kExitNormal)
    return kExitStreamFailed;
  host.writeError(errorStopInWords(end) + tableSearchInWords(host, end));
  return exitStatusOf(end, screenText.written);
}

}  // namespace

int runProgram(Host& host, int argc, const char* const* argv, std::string_view versionLine) {
  CommandLine line = readCommandLine(argc, argv);
  if (line.action != CommandLineAction::Run) return answerCommandLine(host, line, versionLine);
  return runOnce(host, line);
}
