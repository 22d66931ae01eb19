#include "app/program.h"

#include "app/command_line.h"
#include "app/end_of_run.h"
#include "app/run.h"
#include "app/table_check.h"

namespace {

int answerCommandLine(Host& host, CommandLineAction action, std::string_view versionLine) {
  switch (action) {
    case CommandLineAction::Help: return answer(host, kHelpText, "the help");
    case CommandLineAction::Version: return answer(host, versionLine, "the version");
    case CommandLineAction::Check: return checkTables(host);
    case CommandLineAction::Refuse: host.writeError(kUsageLine); return kExitUsage;
    case CommandLineAction::Run: break;
  }
  return kExitNormal;
}

int runOnce(Host& host) {
  host.beginRun();
  ProgramEnd end;
  StreamWrite screenText;
  {
    Run run(host);
    end = runWhist(run);
    screenText = host.finishRun(run.console.screen.image(), end.reason == EndReason::Break);
  }
  // The words come after the terminal is given back and the screen's text
  // is out, so they stand below it.
  if (!screenText.written)
    host.writeError(outputLostInWords("the final screen", screenText.failure));
  host.writeError(errorStopInWords(end));
  return exitStatusOf(end, screenText.written);
}

}  // namespace

int runProgram(Host& host, int argc, const char* const* argv, std::string_view versionLine) {
  CommandLineAction action = readCommandLine(argc, argv);
  if (action != CommandLineAction::Run) return answerCommandLine(host, action, versionLine);
  return runOnce(host);
}
