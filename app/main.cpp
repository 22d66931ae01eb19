// The whist program: the command line, then one run on the host's
// keyboard, screen and files, and an exit status that tells how it ended.

#include "app/command_line.h"
#include "app/exit_status.h"
#include "app/run_whist.h"
#include "app/stop_words.h"
#include "app/table_files.h"
#include "host/standard_streams.h"
#include "runtime/program_end.h"
#if defined(_WIN32)
#include "host/windows/session.h"
#elif defined(__EMSCRIPTEN__)
#include "host/web/session.h"
#else
#include "host/posix/session.h"
#endif

namespace {

int answer(std::string_view text, const char* what) {
  StreamWrite written = writeStandardOutput(text);
  if (written.written) return kExitNormal;
  writeStandardError(outputLostInWords(what, written.failure));
  return kExitOutputLost;
}

int answerCommandLine(CommandLineAction action) {
  switch (action) {
    case CommandLineAction::Help: return answer(kHelpText, "the help");
    case CommandLineAction::Version: return answer("whist " WHIST_VERSION "\n", "the version");
    case CommandLineAction::Refuse:
      writeStandardError(kUsageLine);
      return kExitUsage;
    case CommandLineAction::Run: break;
  }
  return kExitNormal;
}

}  // namespace

int main(int argc, char** argv) {
  openClosedStandardStreams();
  CommandLineAction action = readCommandLine(argc, argv);
  if (action != CommandLineAction::Run) return answerCommandLine(action);
  // Static: the session's buffers are larger than a small stack.
  static HostSession host;
  installFileServices(&host.files());
  ProgramEnd end = runWhist(host.keys());
  // The words come after the terminal is given back and the screen's text
  // is out, so they stand below it.
  StreamWrite screenText = host.finish(end.reason);
  if (!screenText.written)
    writeStandardError(outputLostInWords("the final screen", screenText.failure));
  writeStandardError(errorStopInWords(end));
  return exitStatusOf(end, screenText.written);
}
