#include "app/end_of_run.h"

#include "app/run.h"
#include "app/table_files.h"
#include "console/error_report.h"
#include "runtime/errors.h"

namespace {

bool isTableNumber(int fileNumber) { return fileNumber >= 1 && fileNumber <= kTableCount; }

bool isRowResult(Location where) { return where >= Location::RowPr && where <= Location::RowEs; }

bool isTableLoop(Location where) {
  return where >= Location::PassTimesTwo && where <= Location::PassNextTable;
}

// 1st, 2nd, 3rd, 4th ... 11th, 12th, 13th ... 21st, 22nd.
std::string ordinal(int n) {
  const char* suffix = "th";
  if (n % 100 < 11 || n % 100 > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

// What a failure of the host's file services means, by its error number.
const char* fileFailureWords(int number) {
  switch (number) {
    case kErrorNoMemory: return "not enough memory";
    case kErrorNoRoom: return "no room for another table file";
    case kErrorFileNotFound: return "table file not found";
    case kErrorFileOpenAlready: return "opened twice";
    case kErrorDeviceFault: return "device failure";
    case kErrorTooManyFiles: return "too many open files";
    case kErrorWriteProtected: return "the medium is write-protected";
    case kErrorNotReady: return "the drive is not ready";
    case kErrorDeviceIo: return "read error of the device";
    case kErrorAccessDenied: return "access denied: not readable, or a directory";
    case kErrorPathNotFound: return "path not found";
    default: return "a failure of the system";
  }
}

// "S3.DAT: ", "S3.DAT, row n = 8: ", or "" when no table file is involved.
std::string tablePrefix(const ProgramEnd& end, bool withRow) {
  if (!isTableNumber(end.fileNumber)) return "";
  std::string prefix = kTableNames[end.fileNumber];
  if (withRow && end.fieldNumber > 0)
    prefix += ", row n = " + std::to_string(rowLabelOf(end.fieldNumber));
  return prefix + ": ";
}

// The value's sign is not known here, and a negative value beyond the range
// fails as a positive one does: the words fit both.
std::string overflowWords(const ProgramEnd& end) {
  const Location where = end.where;
  if (where == Location::DialogueEnterK) return "K is out of range (beyond ±3.4E38)";
  if (where == Location::DialogueEnterS) return "S is out of range (beyond ±3.4E38)";
  if (isTableLoop(where)) return "S is out of range (twice S is beyond ±3.4E38)";
  if (isRowResult(where)) return tablePrefix(end, true) + "a result is beyond ±3.4E38";
  if (where == Location::RowRead && end.fieldNumber > 0)
    return tablePrefix(end, false) + "its " + ordinal(end.fieldNumber) +
           " number is beyond ±3.4E38";
  // The table of a pass is 2S - 1 and 2S: beyond -32768 ... 32767 there is none.
  if (where == Location::RowRead) return "S is out of range: it names no table";
  return "a number is beyond ±3.4E38";
}

std::string whatFailed(const ProgramEnd& end) {
  switch (end.errorNumber) {
    case kErrorBadArgument: return "a colour or screen position out of range";
    case kErrorOverflow: return overflowWords(end);
    case kErrorDivisionByZero:
      return tablePrefix(end, isRowResult(end.where)) + "a denominator is zero";
    case kErrorFileNotOpen: return "S names no table (1, 2 and 3 name the systems)";
    case kErrorEndOfData:
      return tablePrefix(end, false) + "ends before its " + ordinal(end.fieldNumber) + " number";
    default: return tablePrefix(end, false) + fileFailureWords(end.errorNumber);
  }
}

}  // namespace

namespace {

// The words of a run whose keys ended at an empty answer, with the question.
constexpr char kInputEndedAtK[] =
    "whist: the input ended at the question for K, before an answer\n";
constexpr char kInputEndedAtS[] =
    "whist: the input ended at the question for S, before an answer\n";
constexpr char kInputEnded[] = "whist: the input ended before an answer\n";

// The lines after a table not found: "whist: S4.DAT was looked for in
// /home/ann/whist", "whist: the example tables are in /usr/share/...".
constexpr char kLookedForIn[] = " was looked for in ";
constexpr char kExamplesAreIn[] = "whist: the example tables are in ";

std::string inputEndedInWords(const ProgramEnd& end) {
  if (end.where == Location::DialogueEnterK) return kInputEndedAtK;
  if (end.where == Location::DialogueEnterS) return kInputEndedAtS;
  return kInputEnded;
}

}  // namespace

const char kSeparatorHint[] =
    "whist: tabs and semicolons separate no numbers: blanks, commas and line ends do\n";

void showEnd(Run& run, const ProgramEnd& end) {
  if (end.reason == EndReason::Error)
    showErrorReport(run.console.screen, end.errorNumber, end.where);
  run.tables.closeAll();
  run.console.screen.restoreCursor();
}

std::string whatStoppedInWords(const ProgramEnd& end) {
  return whatFailed(end) + " (error " + std::to_string(end.errorNumber) + " at " +
         std::to_string(locationNumber(end.where)) + ")";
}

std::string errorStopInWords(const ProgramEnd& end) {
  if (end.reason == EndReason::InputLost)
    return std::string("whist: cannot read the keys from standard input: ") + end.why + "\n";
  if (end.reason == EndReason::Break && end.inputEnded) return inputEndedInWords(end);
  if (end.reason != EndReason::Error) return "";
  std::string words = "whist: " + whatStoppedInWords(end) + "\n";
  if (end.errorNumber == kErrorEndOfData && end.tableHeldTabOrSemicolon) words += kSeparatorHint;
  if (end.errorNumber == kErrorFileNotFound && end.tableFoundAs[0] != '\0' &&
      isTableNumber(end.fileNumber))
    words += std::string("whist: found ") + end.tableFoundAs +
             ", but table names are upper case: " + kTableNames[end.fileNumber] + "\n";
  return words;
}

std::string tableSearchInWords(Host& host, const ProgramEnd& end) {
  if (end.reason != EndReason::Error || end.errorNumber != kErrorFileNotFound ||
      !isTableNumber(end.fileNumber))
    return "";
  const char* name = kTableNames[end.fileNumber];
  std::string words;
  const std::string_view folder = host.tablesFolder();
  if (!folder.empty())
    words += "whist: " + std::string(name) + kLookedForIn + std::string(folder) + "\n";
  const std::string_view examples = host.examplesFolder(name);
  if (!examples.empty()) words += kExamplesAreIn + std::string(examples) + "\n";
  return words;
}

std::string outputLostInWords(const char* what, const char* why) {
  return std::string("whist: cannot write ") + what + " to standard output: " + why + "\n";
}

int answer(Host& host, std::string_view text, const char* what) {
  StreamWrite written = host.writeOutput(text);
  if (written.written) return kExitNormal;
  host.writeError(outputLostInWords(what, written.failure));
  return kExitStreamFailed;
}

int exitStatusOf(const ProgramEnd& end, bool outputWritten) {
  if (!outputWritten) return kExitStreamFailed;
  switch (end.reason) {
    case EndReason::Normal: return kExitNormal;
    case EndReason::Break: return kExitBreak;
    case EndReason::Error: return end.errorNumber;
    case EndReason::InputLost: return kExitStreamFailed;
  }
  return kExitNormal;
}
