#pragma once
// The end of a run in the three forms a user meets it: the report on the
// screen, the words on standard error, and the exit status.
//
//   0         a normal end
//   5 ... 76  an error stop: the error number itself (5, 6, 7, 11, ... 76)
//   1         the final screen (or --help, --version) could not be written,
//             or the keys could not be read from standard input
//   2         a bad command line
//   3         --check: the tables read, but some of their numbers are marked,
//             or a table is no file
//   130       a break: the interrupt key, or the end of piped input before
//             the answers, as shells report an interrupted program
//
// Every error number the program can raise lies in 1 ... 125, clear of the
// statuses that shells give to programs ended by a signal, and none is 1,
// 2 or 3.

#include <string>
#include <string_view>

#include "runtime/program_end.h"
#include "seam/host.h"

struct Run;
class Words;

constexpr int kExitNormal = 0;
constexpr int kExitStreamFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitCheckMarked = 3;
constexpr int kExitBreak = 130;

// What every end of a run does on the screen: an error's report, then the
// tables still open closed (a failure ignored), then the cursor restored.
void showEnd(Run& run, const ProgramEnd& end);

// The line on standard error for an error stop, with its line end, e.g.
//
//   whist: R3.DAT: table file not found (error 53 at 204)
//   whist: S3.DAT, row n = 8: a denominator is zero (error 11 at 240)
//
// and for keys that cannot be read, or that ended at an empty answer
//
//   whist: cannot read the keys from standard input: Is a directory
//   whist: the input ended at the question for S, before an answer
//
// and "" for an end of another kind (the interrupt key's among them), all
// in the language of `words`. The screen's report stays as it is; this
// line only tells a user (or a script's log) what the numbers mean.
// A table that ended before its numbers were all read, and that held a tab
// or a semicolon, is most likely one whose numbers they were meant to
// separate: a second line, separatorHint(), says that they do not. One line
// could not hold both within 80 columns, and the first one stays as it is
// for every table, so that a script that looks for it still finds it. So
// too for a table not found that its folder holds in other letter case:
//
//   whist: R3.DAT: table file not found (error 53 at 204)
//   whist: found r3.dat, but table names are upper case: R3.DAT
std::string errorStopInWords(const ProgramEnd& end, const Words& words);
std::string separatorHint(const Words& words);

// After a table not found, the lines that name the folder it was looked
// for in and the folder of the example tables that came with an installed
// program when it holds that table, as far as the host's `facts` name them
// and its `tables` tell; "" after any other end:
//
//   whist: S4.DAT was looked for in /home/ann/whist
//   whist: the example tables are in /usr/share/doc/whist/examples
std::string tableSearchInWords(Tables& tables, const HostFacts& facts, const ProgramEnd& end,
                               const Words& words);

// The words of an error stop alone, without the program's name, a line end
// or the hint, e.g. "R3.DAT: table file not found (error 53 at 204)".
std::string whatStoppedInWords(const ProgramEnd& end, const Words& words);

// The line on standard error when `what` (in the words' language) could
// not be written to standard output, with the system's words `why`. Each
// `what` ("the help", "the final screen") is translated as the object of
// "cannot write %s to standard output".
std::string outputLostInWords(const char* what, const char* why, const Words& words);

// Writes `text`, the whole of an answer that is not a run (the help, the
// version, the check), to standard output and returns its status:
// kExitNormal, or kExitStreamFailed with the words of outputLostInWords
// about `what` on standard error.
int answer(Terminal& terminal, std::string_view text, const char* what, const Words& words);

// The status after the run `end`; `outputWritten` false when what was meant
// for standard output did not get there, which a script must not miss.
int exitStatusOf(const ProgramEnd& end, bool outputWritten);
