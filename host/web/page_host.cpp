/*
 * Adapts the program's display, key and file calls to the page bridge: an update is flattened into
 * one byte array, and the page's special return values become key events and file failures. The
 * slot number doubles as the file handle, so reads and closes hand it back to the page.
 */
#include "host/web/page_host.h"

#include "host/web/page_bridge.h"

void PageHost::update(const TextScreen& screen, bool cleared) {
  // Cells follow each other without gaps: at 80 columns, row 2, column 1 starts at byte 160.
  std::size_t at = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kMaxColumns; ++column) {
      const Cell& cell = screen.cell(row, column);
      frame_[at++] = cell.ch;
      frame_[at++] = cell.attribute;
    }
  }
  page_bridge::show(frame_.data(), screen.cursorRow(), screen.cursorColumn(), screen.cursorShown(), cleared);
}

KeyEvent PageHost::nextKey() {
  int key = page_bridge::nextKey();
  if (key == page_bridge::kBreakKey) return {KeyEvent::Kind::Break};
  return {KeyEvent::Kind::Key, static_cast<KeyCode>(key)};
}

FileFailure PageHost::open(const char* name, FileHandle& handle) {
  int slot = page_bridge::openTable(name);
  if (slot == page_bridge::kNoTable) return FileFailure::NotFound;
  handle = slot;
  return FileFailure::None;
}

FileFailure PageHost::read(FileHandle handle, unsigned char* block, int size, int& got) {
  got = page_bridge::readTable(static_cast<int>(handle), block, size);
  return FileFailure::None;
}

FileFailure PageHost::close(FileHandle handle) {
  page_bridge::closeTable(static_cast<int>(handle));
  return FileFailure::None;
}
