#include "app/program.h"

#include "app/command_line.h"
#include "app/end_of_run.h"
#include "app/given_answers.h"
#include "app/run.h"
#include "app/run_results.h"
#include "app/table_check.h"
#include "app/words.h"

namespace {

int answerCommandLine(const Host& host, const CommandLine& line, std::string_view versionLine,
                      const Words& words) {
  Terminal& terminal = host.terminal;
  switch (line.action) {
    case CommandLineAction::Help:
      return answer(terminal, helpText(words), words.say("the help"), words);
    case CommandLineAction::Version:
      return answer(terminal, versionLine, words.say("the version"), words);
    case CommandLineAction::Check: return checkTables(host, words);
    case CommandLineAction::Refuse:
      terminal.writeError(line.refusal + usageLine(words));
      return kExitUsage;
    case CommandLineAction::Run: break;
  }
  return kExitNormal;
}

// One run on `host`, with the answers the command line gives typed into it.
// With a result format the results take the place of the screen's text on
// standard output, once the run has ended normally: after any other end
// nothing of them is written.
int runOnce(const Host& host, const CommandLine& line, const Words& words) {
  Terminal& terminal = host.terminal;
  const bool resultsOnly = line.format != ResultFormat::Screen;
  terminal.beginRun();
  ProgramEnd end;
  StreamWrite screenText;
  std::string results;
  {
    Run run(terminal, host.tables);
    giveAnswers(run.console, line.coefficient, line.system);
    end = runWhist(run);
    screenText = terminal.finishRun(run.console.screen.image(), end.reason == EndReason::Break,
                                    resultsOnly ? ScreenText::Replaced : ScreenText::Follows);
    if (resultsOnly && end.reason == EndReason::Normal)
      results = resultText(run.results, line.format);
    if (host.facts.showsResults && run.results.passCount > 0)
      terminal.showResults(resultText(run.results, ResultFormat::Json));
  }
  // The words come after the terminal is restored and the screen's text
  // is out, so they stand below it.
  if (!screenText.written)
    terminal.writeError(
        outputLostInWords(words.say("the final screen"), screenText.failure, words));
  if (!results.empty() && answer(terminal, results, words.say("the results"), words) != kExitNormal)
    return kExitStreamFailed;
  terminal.writeError(errorStopInWords(end, words) +
                      tableSearchInWords(host.tables, host.facts, end, words));
  return exitStatusOf(end, screenText.written);
}

}  // namespace

int runProgram(const Host& host, int argc, const char* const* argv, std::string_view versionLine) {
  const Words words = wordsFor(host.facts.languages);
  CommandLine line = readCommandLine(argc, argv, words);
  if (line.action != CommandLineAction::Run)
    return answerCommandLine(host, line, versionLine, words);
  return runOnce(host, line, words);
}
