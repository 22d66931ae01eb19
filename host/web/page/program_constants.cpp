// The program's constants that the page needs before the program's module
// is there (the grid of the first frame, the answer form, the table list)
// and while it runs (the keys it hands over, the exit statuses it tells),
// written as an ES module. The page's build runs it: the page's figures are
// the program's own, compiled from the same headers, never copied.
//
// Like main.cpp it stands above the program and its host: it reads the
// constants of both, and is linked into neither.

#include <cstdio>
#include <string>
#include <string_view>

#include "app/end_of_run.h"
#include "app/table_files.h"
#include "app/texts.h"
#include "host/web/page_bridge.h"
#include "seam/cell_grid.h"
#include "seam/cp866.h"
#include "seam/keys.h"

namespace {

void number(const char* name, long value) { std::printf("export const %s = %ld;\n", name, value); }

// A string as a JavaScript literal; the program's texts hold no control
// characters, but a quote or a backslash is escaped all the same.
std::string literal(std::string_view utf8) {
  std::string quoted = "\"";
  for (char c : utf8) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::string utf8OfText(std::string_view cp866) {
  std::string utf8;
  for (char c : cp866) utf8 += utf8OfCp866(static_cast<unsigned char>(c)).view();
  return utf8;
}

// The six file names by file number 1 ... 6.
void tableNames() {
  std::printf("export const TABLE_NAMES = [");
  for (int file = 1; file <= kTableCount; ++file)
    std::printf("%s%s", file > 1 ? ", " : "", literal(kTableNames[file]).c_str());
  std::printf("];\n");
}

// Each system as the second question names it, with its number in brackets.
void systemNames() {
  std::printf("export const SYSTEM_NAMES = [");
  for (int system = 1; system <= 3; ++system) {
    const std::string name = utf8OfText(systemName(system)) + " (" + std::to_string(system) + ")";
    std::printf("%s%s", system > 1 ? ", " : "", literal(name).c_str());
  }
  std::printf("];\n");
}

// The Unicode code point of each code page 866 byte, as the grid draws it.
void codePoints() {
  std::printf("export const CP866 = [");
  for (std::size_t code = 0; code < kCp866CodePoints.size(); ++code)
    std::printf("%s%lu", code > 0 ? "," : "", static_cast<unsigned long>(kCp866CodePoints[code]));
  std::printf("];\n");
}

// The grid's rows and columns for the page's style, which sizes the grid
// by them in its first frame, before any script has run.
void style() { std::printf(":root{--rows:%d;--columns:%d}\n", kScreenRows, kMaxColumns); }

}  // namespace

// With --style, the style's figures; otherwise the module of constants.
int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--style") {
    style();
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  number("ROWS", kScreenRows);
  number("COLUMNS", kMaxColumns);
  number("START_ATTRIBUTE", kStartAttribute);
  number("KEY_BACKSPACE", kKeyBackspace);
  number("KEY_ENTER", kKeyEnter);
  number("KEY_ESCAPE", kKeyEscape);
  number("KEY_LEFT", kKeyLeftArrow);
  number("EXIT_NORMAL", kExitNormal);
  number("EXIT_STREAM_FAILED", kExitStreamFailed);
  number("EXIT_CHECK_MARKED", kExitCheckMarked);
  number("EXIT_BREAK", kExitBreak);
  number("BREAK", page_bridge::kBreakKey);
  number("NAMED_KEY_BASE", page_bridge::kNamedKeyBase);
  number("NO_TABLE", page_bridge::kNoTable);
  number("STANDARD_OUTPUT", page_bridge::kStandardOutput);
  tableNames();
  systemNames();
  codePoints();
  return std::fflush(stdout) == 0 ? 0 : 1;
}
