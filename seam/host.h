#pragma once
// The seam between the program and the system it runs on, in two parts:
// the terminal (seam/terminal.h) and the table files (seam/tables.h), and
// beside them what the host knows when it starts. Each platform gives one
// host (host/posix, host/windows, host/web); the tests build their own.

#include <string>

#include "seam/tables.h"
#include "seam/terminal.h"

// Where the tables are looked for: a folder of files, or the page's own.
enum class TablesPlace { CurrentDirectory, Page };

// What a host knows when the program starts, handed to it as it is.
struct HostFacts {
  // Where the tables are looked for, which the words of the check name.
  TablesPlace tablesPlace = TablesPlace::CurrentDirectory;
  // The languages the user wants the program's words in, the most wanted
  // first, as codes separated by colons ("ru_RU.UTF-8", "ru:de"); "" for
  // English. The host reads them where its system keeps them.
  std::string languages;
  // For the words after a table was not found: the folder it was looked
  // for in, as a full path, and the folder of the example tables that an
  // install of the program put beside it. "" where the host has none to
  // name: the page holds its tables itself, and a program run from its
  // build has no examples installed.
  std::string tablesFolder;
  std::string examplesFolder;
  // What parts the folders of a path on this host: '/' or '\\'.
  char pathSeparator = '/';
  // Whether the terminal shows the run's results beside its screen
  // (Terminal::showResults).
  bool showsResults = false;
};

// The host as the program is given it.
struct Host {
  Terminal& terminal;
  Tables& tables;
  HostFacts facts;
};

// The one host of the process, defined by the platform's entry that CMake
// links into the program (whist_entry_posix, _windows or _web, an object
// library of that folder), so no source needs to ask which platform it is
// on. Its objects are made at the first call, before anything else can
// take the number of a closed standard stream, and kept off the stack,
// since their buffers are larger than a small stack; its facts are read
// afresh at each call.
Host programHost();

// The whole program on `host`, with the version of this build; defined by
// the program's entry (main.cpp), for the host's other ways in (the page's
// check of its tables).
int runOnHost(const Host& host, int argc, const char* const* argv);
