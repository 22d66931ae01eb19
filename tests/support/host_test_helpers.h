#pragma once
// Helpers of the host tests that every platform shares: the keys of a key
// source until its input ends, a file read in the table reader's blocks.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "app/file_services.h"
#include "platform/keys.h"

// Keys up to the first event that is not a key; `end` tells which it was.
inline std::vector<KeyCode> keysUntilEnd(KeySource& keys, KeyEvent::Kind& end) {
  std::vector<KeyCode> got;
  for (;;) {
    KeyEvent event = keys.nextKey();
    if (event.kind != KeyEvent::Kind::Key) {
      end = event.kind;
      return got;
    }
    got.push_back(event.code);
  }
}

// Every block of the open file `handle`, read as the table reader asks for
// it; `sizes` receives the count of each read, each followed by a blank.
inline std::string readInBlocks(FileServices& files, FileHandle handle, std::string& sizes) {
  std::string content;
  unsigned char block[128];
  for (int got = -1; got != 0;) {
    EXPECT_EQ(files.read(handle, block, 128, got), FileFailure::None);
    sizes += std::to_string(got) + " ";
    content.append(reinterpret_cast<const char*>(block), static_cast<std::size_t>(got));
  }
  return content;
}
