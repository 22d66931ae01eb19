#pragma once
// The bridge between the program and the page that shows it: the only
// calls that cross from the program into the page's script. The page hands
// its side in as the module's `page` object; each call here is one method
// of it:
//
//   page.show(frame, row, column, shown)
//       the grid after a screen operation: `frame` is 25 × 80 cells, row by
//       row, each two bytes (the code page 866 character, then the
//       attribute); the cursor's row and column (1-based) and whether it is
//       shown. The frame is the program's memory: the page copies what it
//       keeps.
//   page.nextKey() → Promise of a number
//       the next key typed: a character as its Unicode code point, which
//       the host maps to the line editor's key; a key without a character
//       (Enter, Backspace, Esc, Left arrow) as kNamedKeyBase plus its key
//       code (seam/keys.h); or -1 for the break. The run waits for it without spinning: the
//       program's stack is set aside until the promise settles. Keys typed ahead wait in the page's
//       queue; a break empties it.
//   page.openTable(name) → a slot number, or -1 when there is no table of
//       that name
//   page.readTable(slot, block) → the number of bytes put into `block`
//       (a view of the program's memory) from where the last read of the
//       slot ended; fewer than its length only at the end of the table
//   page.closeTable(slot)
//   page.write(stream, bytes)
//       UTF-8 text for standard output (1: the final screen as text) or
//       standard error (2: the words of an error stop)
//   page.results(json)
//       the run's results, once its table passes are done (or the run
//       stopped during one), as `--format json` writes them: for each table
//       each row's P and E as the screen wrote them and as stored; UTF-8
//       text, given even where the screen later wrote over a row
//   page.language() → a string
//       the language the page speaks now ("ru", "en"), in which the
//       program says its words besides the screen (the check, an error
//       stop's words)
//
// The other way, the page starts a run by calling the module's `main`
// (asynchronously: it waits for keys), and may do so again when a run has
// ended; the promise of the call settles with the exit status.

#include <cstdint>
#include <string>
#include <string_view>

namespace page_bridge {

constexpr int kBreakKey = -1;
// The first number past the code points, 10FFFFh and below.
constexpr int kNamedKeyBase = 0x110000;
constexpr int kNoTable = -1;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

void show(const std::uint8_t* frame, int row, int column, bool shown);
int nextKey();
int openTable(const char* name);
int readTable(int slot, std::uint8_t* block, int size);
void closeTable(int slot);
void write(int stream, std::string_view bytes);
std::string language();
void results(std::string_view json);

}  // namespace page_bridge
