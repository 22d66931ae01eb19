/*
 * Turns the program's arguments into a CommandLine, or into a refusal that says what is wrong.
 * Reader walks the arguments once: take() splits an option from its value and finds it in
 * kOptions, apply() stores the result, and finished() judges whether the options go together. The
 * first fault ends the reading, and its refusal replaces all that was gathered before.
 */
#include "app/command_line.h"

#include <array>
#include <string_view>

#include "app/words.h"
#include "console/entry_line.h"

// The option names and values are written out by hand: a change to kOptions, kSystems or
// takeFormat() needs one here and in usageLine().
const char* helpText(const Words& words) {
  return words.say(
      "Usage: whist [--k K] [--system S] [--format csv|json]\n"
      "       whist --check | --help | --version\n"
      "\n"
      "Tabulates whisting coefficients. Asks for the whisting coefficient K (0 for\n"
      "the optimal one) and the scoring system S (1, 2 or 3), opens the six tables\n"
      "S4.DAT, S3.DAT, R4.DAT, R3.DAT, S4N.DAT and S3N.DAT of the current directory\n"
      "(all must be there), reads the two of system S and shows the ratio P and the\n"
      "weighted value E of the responsible and semi-responsible whist, n = 7 ... 10.\n"
      "Keys: Backspace or Left arrow erases a character, Esc the entry, Enter ends\n"
      "it; Ctrl+C ends the program at once. A comma in K or S is a decimal point.\n"
      "Without a terminal on standard output the final screen is printed as text:\n"
      "  printf '0\\n1\\n' | whist      or      whist --k 0 --system 1 > tables.txt\n"
      "Exit status: 0 when the tables were shown, the error number after an error\n"
      "(standard error says what failed), 130 after Ctrl+C or the input's end at an\n"
      "empty answer, 1 when the output could not be written or the keys not read,\n"
      "2 for a bad command line. NO_COLOR: no colours.\n"
      "  --k K, --system S  answer K (a number, read whole) or S (1, 2 or 3) as if\n"
      "                     typed (--k=K too); a question without one is asked\n"
      "  --format csv|json  print the results, not the screen: K and S, then n, P and\n"
      "                     E of each table and whist, shown and stored; none on errors\n"
      "  --check            show how the six tables read, marking * what a run may\n"
      "                     misread: status 0 when nothing is, 3 when something is,\n"
      "                     else the first error's; pipes and devices stay unopened\n"
      "  --help, --version  show this text or the version, and exit\n");
}

// One line, so that a script's log keeps it whole.
const char* usageLine(const Words& words) {
  return words.say(
      "usage: whist [--k K] [--system S] [--format csv|json] | --check|--help|--version\n");
}

namespace {

// A value for K or S is taken only as the entry would read all of it:
// the number syntax, blanks around it aside.
constexpr int kSystems[] = {1, 2, 3};

enum class OptionName { Check, Format, Help, K, System, Version };

struct Option {
  // Without the leading dashes.
  std::string_view name;
  OptionName id;
  bool takesValue;
};

// The names all begin with different letters, so one letter is enough: --s is --system. A new name
// with a beginning in common makes that beginning ambiguous.
constexpr std::array<Option, 6> kOptions = {{
    {"check", OptionName::Check, false},
    {"format", OptionName::Format, true},
    {"help", OptionName::Help, false},
    {"k", OptionName::K, true},
    {"system", OptionName::System, true},
    {"version", OptionName::Version, false},
}};

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

CommandLine refused(const std::string& what) {
  CommandLine line;
  line.action = CommandLineAction::Refuse;
  line.refusal = "whist: " + what + "\n";
  return line;
}

// The option `name` stands for: its whole name, or the only one it begins.
const Option* optionNamed(std::string_view name, bool& ambiguous) {
  const Option* found = nullptr;
  int beginnings = 0;
  for (const Option& option : kOptions) {
    // A whole name wins even if it also begins a longer one. `ambiguous` is not set on this path,
    // so the caller must start it as false.
    if (option.name == name) return &option;
    // An empty name, as in "--=5", would begin every option; it is left to count as unknown.
    if (!name.empty() && option.name.substr(0, name.size()) == name) {
      found = &option;
      ++beginnings;
    }
  }
  ambiguous = beginnings > 1;
  return beginnings == 1 ? found : nullptr;
}

// An answer is typed as one line: a control character would be a key of
// its own (Enter, Esc, Backspace), not part of it.
bool holdsControlCharacter(std::string_view text) {
  // As plain char, the bytes of UTF-8 from 0x80 up could be negative and pass for control
  // characters.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

// The characters of UTF-8 text, each a key of its own when typed.
std::size_t charactersOf(std::string_view text) {
  std::size_t count = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted: "é", the bytes C3 A9, is
  // 1.
  for (unsigned char byte : text) count += (byte & 0xC0) != 0x80;
  return count;
}

// Compares the value, not the text, so "2.0" names system 2 as well as "2" does.
bool namesASystem(const EntryReading& reading) {
  for (int system : kSystems)
    if (reading.whole && reading.value == Extended(system)) return true;
  return false;
}

class Reader {
 public:
  Reader(int argc, const char* const* argv, const Words& words)
      : argc_(argc), argv_(argv), words_(words) {}

  CommandLine read() {
    bool optionsEnded = false;
    // The position is a member because take() moves it on when a value is the next argument.
    for (at_ = 1; at_ < argc_; ++at_) {
      std::string_view argument = argv_[at_];
      // Only the first "--" is skipped. Whatever follows it is refused below, even a second "--",
      // since the program takes no plain arguments.
      if (!optionsEnded && argument == "--") {
        optionsEnded = true;
        continue;
      }
      if (optionsEnded || argument.size() < 2 || argument[0] != '-')
        return refused(filled(words_.say("unexpected argument %s"), {quoted(argument)}));
      if (argument == "-h") return answered(CommandLineAction::Help);
      if (argument.substr(0, 2) != "--")
        return refused(filled(words_.say("unknown option %s"), {quoted(argument)}));
      if (!take(argument)) return line_;
      // Help and version end the reading at once: "--help --bogus" shows the help, while "--bogus
      // --help" is refused. Nor does finished() see a --check given before them.
      if (line_.action == CommandLineAction::Help || line_.action == CommandLineAction::Version)
        return line_;
    }
    return finished();
  }

 private:
  CommandLine answered(CommandLineAction action) {
    CommandLine line;
    line.action = action;
    return line;
  }

  // One option and its value; false when the line is refused.
  bool take(std::string_view argument) {
    const std::size_t equals = argument.find('=');
    // For "--k=0.5" the sign is at 3 and the name is 1 character long. Without a sign `equals` is
    // npos, and the huge count takes the rest of the argument.
    const std::string_view name = argument.substr(2, equals - 2);
    bool ambiguous = false;
    const Option* option = optionNamed(name, ambiguous);
    if (option == nullptr) {
      std::string_view given = argument.substr(0, equals);
      return refuse(
          filled(ambiguous ? words_.say("option %s is ambiguous") : words_.say("unknown option %s"),
                 {quoted(given)}));
    }
    // Messages about a known option give its full name, even when only a beginning was typed.
    const std::string full = "--" + std::string(option->name);
    const char* value = nullptr;
    if (equals != std::string_view::npos) {
      if (!option->takesValue)
        return refuse(filled(words_.say("option %s takes no value"), {quoted(full)}));
      // Points into the argument itself, so the value stays null-terminated. "--k=" gives an empty
      // value, not a missing one.
      value = argv_[at_] + equals + 1;
    } else if (option->takesValue) {
      if (at_ + 1 >= argc_)
        return refuse(filled(words_.say("option %s needs a value"), {quoted(full)}));
      // The next argument is the value whatever it looks like, so that "--k -1" works; "--k
      // --check" likewise takes "--check" as the answer, which is then refused as no number.
      value = argv_[++at_];
    }
    return apply(*option, full, value);
  }

  // `value` is null for the options that take none; only the cases that take one may use it.
  bool apply(const Option& option, const std::string& full, const char* value) {
    switch (option.id) {
      case OptionName::Help: line_.action = CommandLineAction::Help; return true;
      case OptionName::Version: line_.action = CommandLineAction::Version; return true;
      // Kept apart from the action until finished(), so that the order of the options does not
      // matter.
      case OptionName::Check: check_ = true; return true;
      case OptionName::Format: return takeFormat(value);
      case OptionName::K:
      case OptionName::System: return takeAnswer(option.id, full, value);
    }
    return true;
  }

  // Checks the answer as the entry would read it but stores the text, not the number, because the
  // run has it typed.
  bool takeAnswer(OptionName id, const std::string& full, const char* value) {
    if (holdsControlCharacter(value))
      return refuse(
          filled(words_.say("the answer of %s holds a control character"), {quoted(full)}));
    const std::size_t characters = charactersOf(value);
    // Counts characters, not bytes, as each is one key. The message spells out the 255, so it must
    // change together with kMaxEntryLength.
    if (characters > kMaxEntryLength)
      return refuse(filled(words_.say("%s takes at most 255 characters (an entry's room), not %s"),
                           {quoted(full), std::to_string(characters)}));
    const EntryReading reading = readEntryText(value);
    if (id == OptionName::K) {
      if (!reading.whole)
        return refuse(filled(words_.say("%s takes a number (as 0.5, 0,5, -1 or 1E-3), not %s"),
                             {quoted(full), quoted(value)}));
      // An option given again replaces the earlier answer: "--k 1 --k 2" leaves 2.
      line_.coefficient = value;
      return true;
    }
    if (!namesASystem(reading))
      return refuse(
          filled(words_.say("%s takes 1, 2 or 3, not %s"), {quoted(full), quoted(value)}));
    line_.system = value;
    return true;
  }

  bool takeFormat(std::string_view value) {
    if (value == "csv") {
      line_.format = ResultFormat::Csv;
    } else if (value == "json") {
      line_.format = ResultFormat::Json;
    } else {
      return refuse(filled(words_.say("'--format' takes csv or json, not %s"), {quoted(value)}));
    }
    return true;
  }

  // Returns false so that a caller can refuse and leave in one statement; read() then returns
  // line_ as it stands.
  bool refuse(const std::string& what) {
    line_ = refused(what);
    return false;
  }

  // Runs only when every argument was accepted. A format other than Screen shows that --format was
  // given, as takeFormat() never sets Screen.
  CommandLine finished() {
    if (!check_) return line_;
    if (line_.coefficient || line_.system || line_.format != ResultFormat::Screen)
      return refused(words_.say("'--check' takes no answers and no format"));
    return answered(CommandLineAction::Check);
  }

  int argc_;
  const char* const* argv_;
  const Words& words_;
  int at_ = 1;
  bool check_ = false;
  CommandLine line_;
};

}  // namespace

// The answers in the result point into `argv`, which must outlive it.
CommandLine readCommandLine(int argc, const char* const* argv, const Words& words) {
  return Reader(argc, argv, words).read();
}
