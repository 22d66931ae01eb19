#pragma once
// The program's host for tests, benchmarks and fuzz targets, in its two
// parts: the terminal (keys played back from a script, the shows of the
// screen counted, standard output and error kept as text) and the table
// files in memory (MemoryFiles), with the facts beside them. Nothing of it
// touches the system. A test of the files alone takes MemoryFiles, one of
// the screen or the keys alone TestTerminal.
//
//   TestHost host;
//   host.files.add("S4.DAT", "1 2 3 4 5 6 7\r\n...");
//   host.type("0\r1\r");
//   runProgram(host.seam(), argc, argv, "whist 9.9\n");

#include <cstddef>
#include <string>
#include <vector>

#include "seam/host.h"
#include "seam/terminal.h"
#include "tests/support/memory_files.h"

class TestTerminal : public Terminal {
 public:
  // Every byte of `text` is one key with that character code ("\r" Enter).
  void type(const char* text);
  // A new run: the keys of `text` alone, from the first, and nothing yet
  // written to standard output or error.
  void retype(const char* text);
  void press(KeyCode key) { keys_.push_back(key); }
  // After the keys so far, the break request arrives while the run waits.
  void pressBreak() { breakAt_ = keys_.size(); }
  // The break request, set at once.
  void requestBreak() { breakPending_ = true; }
  // After the keys, the input fails with `why` instead of ending.
  void failInput(const char* why) { inputFailure_ = why; }
  // Standard output fails from now on, with `why` as the system's words.
  void failOutput(const char* why) { outputFailure_ = why; }

  std::size_t keysTaken() const { return next_; }
  int shows() const { return shows_; }
  int clears() const { return clears_; }
  const std::string& output() const { return output_; }
  const std::string& error() const { return error_; }
  // What finishRun was told.
  bool finished() const { return finished_; }
  bool finishedAfterBreak() const { return finishedAfterBreak_; }

  void beginRun() override;
  void show(const ScreenImage& screen, bool cleared) override;
  KeyEvent nextKey() override;
  bool breakRequested() override { return breakPending_; }
  // The final screen as text on standard output, as through a pipe.
  using Terminal::finishRun;
  StreamWrite finishRun(const ScreenImage& screen, bool afterBreak, ScreenText text) override;
  StreamWrite writeOutput(std::string_view text) override;
  StreamWrite writeError(std::string_view text) override;

 private:
  std::vector<KeyCode> keys_;
  std::size_t next_ = 0;
  std::size_t breakAt_ = static_cast<std::size_t>(-1);
  bool breakPending_ = false;
  const char* outputFailure_ = nullptr;
  const char* inputFailure_ = nullptr;
  int shows_ = 0;
  int clears_ = 0;
  std::string output_;
  std::string error_;
  bool finished_ = false;
  bool finishedAfterBreak_ = false;
};

// The whole host of a test: the terminal, the tables in memory, and the
// facts (English, the current directory, no folders to name, no results
// shown beside the screen unless a test sets them).
class TestHost : public TestTerminal {
 public:
  Host seam() { return {*this, files, facts}; }

  MemoryFiles files;
  HostFacts facts;
};
