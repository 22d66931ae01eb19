#pragma once
// The page as the run's host: it shows the grid cell by cell, as a console
// does, gives the keys typed on the page and the tables the page holds.
// Every call goes through the page bridge.
//
// The page runs no script of its own while the program computes, so a
// break can reach the run only while it waits for a key, as that key.

#include <array>
#include <cstdint>

#include "app/file_services.h"
#include "console/key_source.h"
#include "console/screen.h"

class PageHost final : public Display, public KeySource, public FileServices {
 public:
  void update(const TextScreen& screen, bool cleared) override;
  KeyEvent nextKey() override;

  // The tables are the page's, by their names; a missing one is the only
  // failure the page knows.
  FileFailure open(const char* name, FileHandle& handle) override;
  FileFailure read(FileHandle handle, unsigned char* block, int size, int& got) override;
  FileFailure close(FileHandle handle) override;

 private:
  // Two bytes a cell, row by row: the character, then the attribute.
  std::array<std::uint8_t, kScreenRows * kMaxColumns * 2> frame_{};
};
