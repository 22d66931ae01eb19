#pragma once
// The program's host in a web page, the terminal and the tables both: it
// shows the grid cell by cell, as a console does, gives the keys typed on
// the page and the tables the page holds, and hands the page the final
// screen as text. Every call goes
// through the page bridge. The page keeps the keys and the tables, so the
// host holds nothing of a run, and the page may start one run after
// another in the same program:
//
//   static WebHost host;
//   return runOnHost({host, host, WebHost::facts()}, argc, argv);
//
// The page runs no script of its own while the program computes, so a
// break can reach a run only while it waits for a key, as that key.

#include "seam/host.h"

class WebHost final : public Terminal, public Tables {
 public:
  // The tables are those the page holds, not a folder's; the language is
  // the one the page speaks when the run or the check starts; the page
  // shows the results as tables of its own, from the run's values.
  static HostFacts facts();

  void beginRun() override {}
  // The page draws each row that differs from the one it drew last, so a
  // cleared screen needs no word of its own.
  void show(const ScreenImage& screen, bool cleared) override;
  KeyEvent nextKey() override;
  bool breakRequested() override { return false; }

  // The tables are the page's, by their names; a missing one is the only
  // failure the page knows.
  FileFailure openFile(const char* name, FileHandle& handle) override;
  FileFailure readFile(FileHandle handle, unsigned char* block, int size, int& got) override;
  FileFailure closeFile(FileHandle handle) override;
  // The page holds no folder, pipe or device: every name is left to the open.
  // Names here do not tell letter case apart: an open finds any case.
  bool nameInOtherCase(const char*, char*, int) override { return false; }
  FileKind fileKind(const char* name) override;

  // All 25 rows as text, whatever the grid showed: the page offers them to
  // copy, the same text a pipe gets. The page itself drops the keys typed
  // ahead of a break.
  using Terminal::finishRun;
  StreamWrite finishRun(const ScreenImage& screen, bool afterBreak, ScreenText text) override;

  void showResults(std::string_view json) override;

  // The page takes everything it is given: a write never fails.
  StreamWrite writeOutput(std::string_view text) override;
  StreamWrite writeError(std::string_view text) override;
};
