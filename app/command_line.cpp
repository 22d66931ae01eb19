/*
 * Maps the command line to one action and holds the two texts that describe it. At most one
 * argument is accepted and it must match an option exactly; everything else is refused, so a
 * mistyped option never starts a run.
 */
#include "app/command_line.h"

#include <cstring>

// The exit statuses listed here repeat what exitStatusOf returns, so a change there has to be made
// in this text too. The doubled backslashes print as single ones, so that the printf example can
// be copied into a shell.
const char kHelpText[] =
    "Usage: whist [--check | --help | --version]\n"
    "\n"
    "Tabulates whisting coefficients. Asks for the whisting coefficient K (0 for\n"
    "the optimal one) and the scoring system S (1, 2 or 3), reads the two tables\n"
    "of that system from the current directory (S4.DAT, S3.DAT, R4.DAT, R3.DAT,\n"
    "S4N.DAT, S3N.DAT) and shows the ratio P and the weighted value E of the\n"
    "responsible and the semi-responsible whist for n = 7 ... 10.\n"
    "\n"
    "Keys: Backspace or Left arrow erases a character, Esc the whole entry,\n"
    "Enter ends it; Ctrl+C ends the program at once. A comma in K or S is a\n"
    "decimal point (0,5 is 0.5).\n"
    "When standard output is not a terminal, the final screen is printed as\n"
    "25 lines of text, e.g.  printf '0\\n1\\n' | whist\n"
    "Exit status: 0 when the tables were shown, the error number after an\n"
    "error (a line on standard error says what failed), 130 after Ctrl+C or the\n"
    "end of the input at an empty answer, 1 when the output could not be written\n"
    "or the keys not read, 2 for a bad command line. NO_COLOR: no colours.\n"
    "\n"
    "  --check    read the six tables as a run reads them and show their numbers,\n"
    "             what a run may not read as meant (an empty field, text after a\n"
    "             number) and the first error a run would stop with, whose number\n"
    "             is the exit status (0: all six read)\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

const char kUsageLine[] = "usage: whist [--check | --help | --version]\n";

// The count is settled first because argv[1] may be read only when argc is 2. An argc of 0 also
// means Run, and two options together are refused even if each is valid.
CommandLineAction readCommandLine(int argc, const char* const* argv) {
  if (argc <= 1) return CommandLineAction::Run;
  if (argc > 2) return CommandLineAction::Refuse;
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)
    return CommandLineAction::Help;
  if (std::strcmp(argv[1], "--version") == 0) return CommandLineAction::Version;
  if (std::strcmp(argv[1], "--check") == 0) return CommandLineAction::Check;
  return CommandLineAction::Refuse;
}
