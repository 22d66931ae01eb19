/*
 * Answers the program's terminal and table calls through the page bridge, turning the page's plain
 * numbers into key events, handles and failures. The grid's cells go over unconverted, which is
 * why their layout is asserted at compile time. No call leaves anything behind in the host.
 */
#include "host/web/web_host.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "host/key_decoder.h"
#include "host/terminal_host.h"
#include "host/web/page_bridge.h"

// The page reads the grid's own cells as its frame: 25 rows of 80, each two
// bytes, the character and then the attribute.
static_assert(std::is_standard_layout_v<Cell> && sizeof(Cell) == 2);
static_assert(offsetof(Cell, ch) == 0 && offsetof(Cell, attribute) == 1);
// The bridge's script takes a fixed 25 * 80 * 2 = 4000 bytes from the frame's address, so a grid
// of another size would be cut or read past its end.
static_assert(kScreenRows == 25 && kMaxColumns == 80);

void WebHost::show(const ScreenImage& screen, bool) {
  const auto* frame = reinterpret_cast<const std::uint8_t*>(screen.cells.data());
  page_bridge::show(frame, screen.cursorRow, screen.cursorColumn, screen.cursorShown);
}

KeyEvent WebHost::nextKey() {
  int key = page_bridge::nextKey();
  if (key == page_bridge::kBreakKey) return {KeyEvent::Kind::Break};
  // The break, -1, has to be sorted out before this, or it would fall through to the characters. A
  // named key of 0x110000 + 13 gives key code 13.
  if (key >= page_bridge::kNamedKeyBase)
    return {KeyEvent::Kind::Key, static_cast<KeyCode>(key - page_bridge::kNamedKeyBase)};
  return {KeyEvent::Kind::Key, keyOfCharacter(static_cast<char32_t>(key))};
}

FileFailure WebHost::openFile(const char* name, FileHandle& handle) {
  int slot = page_bridge::openTable(name);
  // handle is set only when a table was found; otherwise the caller's value stays as it was.
  if (slot == page_bridge::kNoTable) return FileFailure::NotFound;
  handle = slot;
  return FileFailure::None;
}

FileFailure WebHost::readFile(FileHandle handle, unsigned char* block, int size, int& got) {
  // The end of a table is no failure: it shows only as got smaller than size.
  got = page_bridge::readTable(static_cast<int>(handle), block, size);
  return FileFailure::None;
}

FileFailure WebHost::closeFile(FileHandle handle) {
  page_bridge::closeTable(static_cast<int>(handle));
  return FileFailure::None;
}

FileKind WebHost::fileKind(const char*) { return FileKind::Unknown; }

StreamWrite WebHost::finishRun(const ScreenImage& screen, bool, ScreenText text) {
  if (text == ScreenText::Replaced) return {};
  // May live on the stack, since the bridge copies the bytes before the write returns.
  TextDumpBuffer dump;
  return writeOutput(formatTextDump(screen.cells, dump));
}

void WebHost::showResults(std::string_view json) { page_bridge::results(json); }

StreamWrite WebHost::writeOutput(std::string_view text) {
  page_bridge::write(page_bridge::kStandardOutput, text);
  return {};
}

StreamWrite WebHost::writeError(std::string_view text) {
  page_bridge::write(page_bridge::kStandardError, text);
  return {};
}

HostFacts WebHost::facts() {
  HostFacts facts;
  facts.tablesPlace = TablesPlace::Page;
  facts.languages = page_bridge::language();
  facts.showsResults = true;
  return facts;
}
