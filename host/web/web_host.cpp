#include "host/web/web_host.h"

#include "host/text_dump.h"
#include "host/web/page_bridge.h"

void WebHost::show(const ScreenImage& screen, bool) {
  std::size_t at = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kMaxColumns; ++column) {
      const Cell& cell = screen.cells.at(row, column);
      frame_[at++] = cell.ch;
      frame_[at++] = cell.attribute;
    }
  }
  page_bridge::show(frame_.data(), screen.cursorRow, screen.cursorColumn, screen.cursorShown);
}

KeyEvent WebHost::nextKey() {
  int key = page_bridge::nextKey();
  if (key == page_bridge::kBreakKey) return {KeyEvent::Kind::Break};
  return {KeyEvent::Kind::Key, static_cast<KeyCode>(key)};
}

FileFailure WebHost::openFile(const char* name, FileHandle& handle) {
  int slot = page_bridge::openTable(name);
  if (slot == page_bridge::kNoTable) return FileFailure::NotFound;
  handle = slot;
  return FileFailure::None;
}

FileFailure WebHost::readFile(FileHandle handle, unsigned char* block, int size, int& got) {
  got = page_bridge::readTable(static_cast<int>(handle), block, size);
  return FileFailure::None;
}

FileFailure WebHost::closeFile(FileHandle handle) {
  page_bridge::closeTable(static_cast<int>(handle));
  return FileFailure::None;
}

StreamWrite WebHost::finishRun(const ScreenImage& screen, bool) {
  TextDumpBuffer dump;
  return writeOutput(formatTextDump(screen.cells, dump));
}

StreamWrite WebHost::writeOutput(std::string_view text) {
  page_bridge::write(page_bridge::kStandardOutput, text);
  return {};
}

StreamWrite WebHost::writeError(std::string_view text) {
  page_bridge::write(page_bridge::kStandardError, text);
  return {};
}
