#pragma once
// The command line, in the GNU style: long options, each value after "=" or
// as the next argument, unambiguous beginnings of a name accepted, "--"
// ends the options. The program takes no other arguments.
//
//   whist [--k K] [--system S] [--format csv|json]
//   whist --check | --help | --version

#include <string>

#include "app/run_results.h"

class Words;

enum class CommandLineAction { Run, Help, Version, Check, Refuse };

struct CommandLine {
  CommandLineAction action = CommandLineAction::Run;
  // The answers given for K and S, typed for the run; null: asked as ever.
  const char* coefficient = nullptr;
  const char* system = nullptr;
  ResultFormat format = ResultFormat::Screen;
  // For Refuse: what is wrong, as one line with its line end, before the
  // usage line ("" when the usage line says it all).
  std::string refusal;
};

// The refusal is in the language of `words`.
CommandLine readCommandLine(int argc, const char* const* argv, const Words& words);

// The text of --help and the line after a refusal, in that language.
const char* helpText(const Words& words);
const char* usageLine(const Words& words);
