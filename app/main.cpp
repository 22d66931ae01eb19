// The whist program: the command line, then one run on the host's
// keyboard, screen and files.

#include "app/command_line.h"
#include "app/run_whist.h"
#include "app/table_files.h"
#include "host/standard_streams.h"
#include "runtime/program_end.h"
#if defined(_WIN32)
#include "host/windows/session.h"
#else
#include "host/posix/session.h"
#endif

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
  installFileServices(&host.files());
  ProgramEnd end = runWhist(host.keys());
  host.finish(end.reason);
  // The exit status is 0 after every end, normal, by error or by break.
  return 0;
}
