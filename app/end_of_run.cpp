#include "app/end_of_run.h"

#include "app/run.h"
#include "app/table_files.h"
#include "app/words.h"
#include "console/error_report.h"
#include "runtime/program_end.h"

namespace {

bool isTableNumber(int fileNumber) { return fileNumber >= 1 && fileNumber <= kTableCount; }

// This and isTableLoop compare enumerators by order, so a Location inserted or moved within either
// range changes which words are chosen.
bool isRowResult(Location where) { return where >= Location::RowPr && where <= Location::RowEs; }

bool isTableLoop(Location where) {
  return where >= Location::PassTimesTwo && where <= Location::PassNextTable;
}

// 1st, 2nd, 3rd, 4th ... 11th, 12th, 13th ... 21st, 22nd; in another
// language as its catalogue writes the four.
std::string ordinal(int n, const Words& words) {
  // TRANSLATORS: an ordinal number such as 4th, in "its %s number"; where a
  // language has one form for all four (th, st, nd, rd), the four
  // translations are the same.
  const char* form = words.say("%sth");
  if (n % 100 < 11 || n % 100 > 13) {
    if (n % 10 == 1) form = words.say("%sst");
    if (n % 10 == 2) form = words.say("%snd");
    if (n % 10 == 3) form = words.say("%srd");
  }
  return filled(form, {std::to_string(n)});
}

// What a failure of the host's file services means, by its error number.
const char* fileFailureWords(int number, const Words& words) {
  switch (number) {
    case kErrorNoMemory: return words.say("not enough memory");
    case kErrorNoRoom: return words.say("no room for another table file");
    case kErrorFileNotFound: return words.say("table file not found");
    case kErrorFileOpenAlready: return words.say("opened twice");
    case kErrorDeviceFault: return words.say("device failure");
    case kErrorTooManyFiles: return words.say("too many open files");
    case kErrorWriteProtected: return words.say("the medium is write-protected");
    case kErrorNotReady: return words.say("the drive is not ready");
    case kErrorDeviceIo: return words.say("read error of the device");
    case kErrorAccessDenied: return words.say("access denied: not readable, or a directory");
    case kErrorPathNotFound: return words.say("path not found");
    default: return words.say("a failure of the system");
  }
}

// "S3.DAT: ", "S3.DAT, row n = 8: ", or "" when no table file is involved.
std::string tablePrefix(const ProgramEnd& end, bool withRow, const Words& words) {
  if (!isTableNumber(end.fileNumber)) return "";
  std::string prefix = kTableNames[end.fileNumber];
  if (withRow && end.fieldNumber > 0)
    prefix += filled(words.say(", row n = %s"), {std::to_string(rowLabelOf(end.fieldNumber))});
  return prefix + ": ";
}

// The value's sign is not known here, and a negative value beyond the range
// fails as a positive one does: the words fit both.
std::string overflowWords(const ProgramEnd& end, const Words& words) {
  const Location where = end.where;
  if (where == Location::DialogueEnterK) return words.say("K is out of range (beyond ±3.4E38)");
  if (where == Location::DialogueEnterS) return words.say("S is out of range (beyond ±3.4E38)");
  if (isTableLoop(where)) return words.say("S is out of range (twice S is beyond ±3.4E38)");
  if (isRowResult(where))
    return tablePrefix(end, true, words) + words.say("a result is beyond ±3.4E38");
  if (where == Location::RowRead && end.fieldNumber > 0)
    return tablePrefix(end, false, words) +
           filled(words.say("its %s number is beyond ±3.4E38"), {ordinal(end.fieldNumber, words)});
  // The table of a pass is 2S - 1 and 2S: beyond -32768 ... 32767 there is none.
  if (where == Location::RowRead) return words.say("S is out of range: it names no table");
  return words.say("a number is beyond ±3.4E38");
}

std::string whatFailed(const ProgramEnd& end, const Words& words) {
  switch (end.errorNumber) {
    case kErrorBadArgument: return words.say("a colour or screen position out of range");
    case kErrorOverflow: return overflowWords(end, words);
    case kErrorDivisionByZero:
      return tablePrefix(end, isRowResult(end.where), words) + words.say("a denominator is zero");
    case kErrorFileNotOpen: return words.say("S names no table (1, 2 and 3 name the systems)");
    case kErrorEndOfData:
      return tablePrefix(end, false, words) +
             filled(words.say("ends before its %s number"), {ordinal(end.fieldNumber, words)});
    default: return tablePrefix(end, false, words) + fileFailureWords(end.errorNumber, words);
  }
}

}  // namespace

namespace {

// The words of a run whose keys ended at an empty answer, with the question.
std::string inputEndedInWords(const ProgramEnd& end, const Words& words) {
  const char* text = words.say("the input ended before an answer");
  if (end.where == Location::DialogueEnterK)
    text = words.say("the input ended at the question for K, before an answer");
  if (end.where == Location::DialogueEnterS)
    text = words.say("the input ended at the question for S, before an answer");
  return "whist: " + std::string(text) + "\n";
}

}  // namespace

std::string separatorHint(const Words& words) {
  return std::string("whist: ") +
         words.say("tabs and semicolons separate no numbers: blanks, commas and line ends do") +
         "\n";
}

void showEnd(Run& run, const ProgramEnd& end) {
  if (end.reason == EndReason::Error)
    showErrorReport(run.console.screen, end.errorNumber, end.where);
  run.tables.closeAllTables();
  run.console.screen.restoreCursor();
}

std::string whatStoppedInWords(const ProgramEnd& end, const Words& words) {
  return filled(words.say("%s (error %s at %s)"),
                {whatFailed(end, words), std::to_string(end.errorNumber),
                 std::to_string(locationNumber(end.where))});
}

std::string errorStopInWords(const ProgramEnd& end, const Words& words) {
  if (end.reason == EndReason::InputLost)
    return "whist: " +
           filled(words.say("cannot read the keys from standard input: %s"), {end.why}) + "\n";
  if (end.reason == EndReason::Break && end.inputEnded) return inputEndedInWords(end, words);
  if (end.reason != EndReason::Error) return "";
  std::string text = "whist: " + whatStoppedInWords(end, words) + "\n";
  if (end.errorNumber == kErrorEndOfData && end.tableHeldTabOrSemicolon)
    text += separatorHint(words);
  if (end.errorNumber == kErrorFileNotFound && end.tableFoundAs[0] != '\0' &&
      isTableNumber(end.fileNumber))
    text += "whist: " +
            filled(words.say("found %s, but table names are upper case: %s"),
                   {end.tableFoundAs, kTableNames[end.fileNumber]}) +
            "\n";
  return text;
}

std::string tableSearchInWords(Tables& tables, const HostFacts& facts, const ProgramEnd& end,
                               const Words& words) {
  if (end.reason != EndReason::Error || end.errorNumber != kErrorFileNotFound ||
      !isTableNumber(end.fileNumber))
    return "";
  const char* name = kTableNames[end.fileNumber];
  std::string text;
  if (!facts.tablesFolder.empty())
    text +=
        "whist: " + filled(words.say("%s was looked for in %s"), {name, facts.tablesFolder}) + "\n";
  // The examples are named only where they hold the table not found.
  const std::string& examples = facts.examplesFolder;
  if (examples.empty()) return text;
  const std::string example = examples + facts.pathSeparator + name;
  if (tables.fileKind(example.c_str()) == FileKind::File)
    text += "whist: " + filled(words.say("the example tables are in %s"), {examples}) + "\n";
  return text;
}

std::string outputLostInWords(const char* what, const char* why, const Words& words) {
  // TRANSLATORS: the first %s is what was to be written ("the help", "the
  // results"), translated on its own for this place; the second the
  // system's own words.
  return "whist: " + filled(words.say("cannot write %s to standard output: %s"), {what, why}) +
         "\n";
}

int answer(Terminal& terminal, std::string_view text, const char* what, const Words& words) {
  StreamWrite written = terminal.writeOutput(text);
  if (written.written) return kExitNormal;
  terminal.writeError(outputLostInWords(what, written.failure, words));
  return kExitStreamFailed;
}

int exitStatusOf(const ProgramEnd& end, bool outputWritten) {
  // Lost output outranks the end itself: a run stopped by error 53 whose screen could not be
  // written returns 1, not 53.
  if (!outputWritten) return kExitStreamFailed;
  switch (end.reason) {
    case EndReason::Normal: return kExitNormal;
    case EndReason::Break: return kExitBreak;
    case EndReason::Error: return end.errorNumber;
    case EndReason::InputLost: return kExitStreamFailed;
  }
  // Each reason above returns, so this is reached only by a value outside the enumeration's names.
  return kExitNormal;
}
