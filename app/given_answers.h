#pragma once
// Answers given on the command line, typed into the run: the host's
// keyboard with the keys of each given answer, then Enter, in the place of
// that entry's keystrokes. The characters go through the same entry as
// typed ones, so the screen, the errors and the status are those of typing
// them. An entry with no answer given takes the host's keys as ever;
// everything else is the host's own.
//
//   GivenAnswers keyboard(host, "0,5", nullptr);  // K given, S asked
//   Run run(keyboard);

#include <cstddef>
#include <string_view>
#include <vector>

#include "seam/host.h"

class GivenAnswers final : public Host {
 public:
  // `coefficient` and `system` are UTF-8, null when not given.
  GivenAnswers(Host& host, const char* coefficient, const char* system);

  KeyEvent nextKey() override;

  void beginRun() override { host_.beginRun(); }
  void show(const ScreenImage& screen, bool cleared) override { host_.show(screen, cleared); }
  bool breakRequested() override { return host_.breakRequested(); }
  FileFailure openFile(const char* name, FileHandle& handle) override {
    return host_.openFile(name, handle);
  }
  FileFailure readFile(FileHandle handle, unsigned char* block, int size, int& got) override {
    return host_.readFile(handle, block, size, got);
  }
  FileFailure closeFile(FileHandle handle) override { return host_.closeFile(handle); }
  bool nameInOtherCase(const char* name, char* found, int size) override {
    return host_.nameInOtherCase(name, found, size);
  }
  FileKind fileKind(const char* name) override { return host_.fileKind(name); }
  TablesPlace tablesPlace() override { return host_.tablesPlace(); }
  std::string languages() override { return host_.languages(); }
  std::string_view tablesFolder() override { return host_.tablesFolder(); }
  std::string_view examplesFolder(const char* name) override { return host_.examplesFolder(name); }
  using Host::finishRun;
  StreamWrite finishRun(const ScreenImage& screen, bool afterBreak, ScreenText text) override {
    return host_.finishRun(screen, afterBreak, text);
  }
  StreamWrite writeOutput(std::string_view text) override { return host_.writeOutput(text); }
  StreamWrite writeError(std::string_view text) override { return host_.writeError(text); }

 private:
  struct Answer {
    bool given = false;
    std::vector<KeyCode> keys;  // its characters, then Enter
    std::size_t next = 0;
  };

  Host& host_;
  Answer answers_[2];  // K, then S
  int entry_ = 0;      // the entry the next key belongs to
};

// The keys that type `text` (UTF-8): a character of code page 866 as its
// code, any other (or a byte that is no UTF-8) as a key without one.
std::vector<KeyCode> keysOfText(std::string_view text);
