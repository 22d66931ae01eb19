/*
 * Carries the program's calls into the page's script in two layers: a page_bridge function breaks
 * its arguments down to numbers and pointers, and a script body passes them to a method of
 * Module.page, which must be in place by then. Byte ranges are cut out of HEAPU8, as views or as
 * copies.
 */
#include "host/web/page_bridge.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, whist_page_show, (const std::uint8_t* frame, int row, int column, int shown), {
  Module.page.show(HEAPU8.subarray(frame, frame + 25 * 80 * 2), row, column, shown != 0);
});

// The await suspends the C++ stack, so the caller simply gets an int; the build must have Asyncify
// or JSPI on for it.
EM_ASYNC_JS(int, whist_page_next_key, (), {
  return await Module.page.nextKey();
});

EM_JS(int, whist_page_open_table, (const char* name), {
  return Module.page.openTable(UTF8ToString(name));
});

EM_JS(int, whist_page_read_table, (int slot, std::uint8_t* block, int size), {
  return Module.page.readTable(slot, HEAPU8.subarray(block, block + size));
});

EM_JS(void, whist_page_close_table, (int slot), {
  Module.page.closeTable(slot);
});

// slice copies, where subarray above gives a view: the page may keep these bytes after the
// caller's buffer is gone.
EM_JS(void, whist_page_write, (int stream, const char* bytes, int length), {
  Module.page.write(stream, HEAPU8.slice(bytes, bytes + length));
});

EM_JS(void, whist_page_results, (const char* json, int length), {
  Module.page.results(UTF8ToString(json, length));
});

EM_JS(int, whist_page_language, (char* into, int size), {
  return stringToUTF8(Module.page.language(), into, size);
});
// clang-format on

namespace page_bridge {

void show(const std::uint8_t* frame, int row, int column, bool shown) {
  whist_page_show(frame, row, column, shown ? 1 : 0);
}

int nextKey() { return whist_page_next_key(); }

int openTable(const char* name) { return whist_page_open_table(name); }

int readTable(int slot, std::uint8_t* block, int size) {
  return whist_page_read_table(slot, block, size);
}

void closeTable(int slot) { whist_page_close_table(slot); }

void write(int stream, std::string_view bytes) {
  whist_page_write(stream, bytes.data(), static_cast<int>(bytes.size()));
}

// A language's code is a few letters; one that does not fit is cut, and
// then names no catalogue.
std::string language() {
  char code[32];
  // stringToUTF8 writes at most 31 bytes and a closing zero, and returns the count without that
  // zero.
  int length = whist_page_language(code, static_cast<int>(sizeof code));
  return std::string(code, static_cast<std::size_t>(length));
}

void results(std::string_view json) {
  whist_page_results(json.data(), static_cast<int>(json.size()));
}

}  // namespace page_bridge
