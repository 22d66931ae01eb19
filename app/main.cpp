// The whist program: the dialogue, the table pass and nothing else.

#include "app/command_line.h"
#include "app/dialogue.h"
#include "host/session.h"
#include "host/standard_streams.h"
#include "runtime/program_end.h"

namespace {
constexpr int kExitUsage = 2;

int answerCommandLine(CommandLineAction action) {
  switch (action) {
    case CommandLineAction::Help:
      writeStandardOutput(kHelpText);
      return 0;
    case CommandLineAction::Version:
      writeStandardOutput("whist " WHIST_VERSION "\n");
      return 0;
    case CommandLineAction::Refuse:
      writeStandardError(kUsageLine);
      return kExitUsage;
    case CommandLineAction::Run:
      break;
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  CommandLineAction action = readCommandLine(argc, argv);
  if (action != CommandLineAction::Run) return answerCommandLine(action);
  HostSession host;
  // Every end of a run, normal, by error or by break, arrives here; the
  // exit status is 0 after each of them.
  try {
    runProgram(host.keys());
  } catch (const ProgramEnd& end) {
    host.finish(end.reason);
  }
  return 0;
}
