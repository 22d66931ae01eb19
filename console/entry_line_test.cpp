#include "console/entry_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/console_fixture.h"

namespace {

constexpr KeyCode kTab = 0x09;
constexpr KeyCode kDelete = 0x5300;
constexpr KeyCode kRightArrow = 0x4D00;
constexpr KeyCode kF1 = 0x3B00;

class EntryLineTest : public ConsoleTest {
 protected:
  void SetUp() override { startAt(5, 10); }
  void startAt(int row, int column) {
    fresh();
    screen().moveCursor(row, column, Location::None);
  }
  void press(std::initializer_list<KeyCode> keys) {
    for (KeyCode key : keys) host().press(key);
  }
  // Reads one entry: how it ended, "" when it returned.
  std::string entry() {
    return stopReport([&] { readEntryLine(console(), Location::DialogueEnterK); });
  }
};

TEST_F(EntryLineTest, EditingKeysChangeLineAndScreenAlike) {
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
    std::string line;
    int cursorColumn;
  } cases[] = {
      {"typed as is", {'1', '2', 'a', 'B'}, "12aB", 14},
      {"backspace", {'1', '2', kKeyBackspace, '3'}, "13", 12},
      {"left arrow erases", {'4', '5', kKeyLeftArrow}, "4", 11},
      {"escape erases all", {'1', '2', '3', kKeyEscape, '9'}, "9", 11},
      {"erasing an empty line does nothing", {kKeyBackspace, kKeyLeftArrow, kKeyEscape}, "", 10},
      {"ignored keys",
       {'7', kTab, 0x7F, 0x01, 0xFF, kDelete, kRightArrow, kF1, kKeyOther, 0x03},
       "7",
       11},
      // Cyrillic letters and the other characters of code page 866.
      {"code page 866", {'0', 0x86, 0x80, 0xE0, 0xFC, 0xB0}, "0\x86\x80\xe0\xfc\xb0", 16},
  };
  for (const Case& c : cases) {
    SetUp();
    for (KeyCode k : c.keys) host().press(k);
    host().press(kKeyEnter);
    EXPECT_EQ(entry(), "") << c.name;
    EXPECT_EQ(line(), c.line) << c.name;
    EXPECT_EQ(row(5), c.line.empty() ? "" : std::string(9, ' ') + c.line) << c.name;
    EXPECT_EQ(screen().cursorRow(), 5) << c.name;
    EXPECT_EQ(screen().cursorColumn(), c.cursorColumn) << c.name;
    EXPECT_EQ(console().entry.text[console().entry.length], '\0');
  }
}

TEST_F(EntryLineTest, FullLineIgnoresFurtherCharactersButNotEditing) {
  startAt(1, 1);
  host().type(std::string(255, '1').c_str());
  host().type("2");  // the 256th: neither stored nor echoed
  press({kKeyBackspace, kKeyEnter});
  entry();
  EXPECT_EQ(line(), std::string(254, '1'));
  // 255 characters from row 1, column 1 fill rows 1 to 3 and 15 cells of row 4.
  EXPECT_EQ(row(4), std::string(14, '1'));
  EXPECT_EQ(screen().cursorRow(), 4);
  EXPECT_EQ(screen().cursorColumn(), 15);
}

TEST_F(EntryLineTest, ErasingWalksBackOverAWrap) {
  // Backspace crosses the wrap back to the previous row; Esc returns to
  // where the entry began.
  startAt(2, 79);
  press({'a', 'b', 'c', kKeyBackspace, kKeyBackspace, kKeyEnter});
  entry();
  EXPECT_EQ(line(), "a");
  EXPECT_EQ(row(2), std::string(78, ' ') + "a");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(screen().cursorRow(), 2);
  EXPECT_EQ(screen().cursorColumn(), 80);

  startAt(7, 75);
  host().type("0123456789");
  press({kKeyEscape, kKeyEnter});
  entry();
  EXPECT_EQ(line(), "");
  EXPECT_EQ(row(7), "");
  EXPECT_EQ(row(8), "");
  EXPECT_EQ(screen().cursorRow(), 7);
  EXPECT_EQ(screen().cursorColumn(), 75);
}

TEST_F(EntryLineTest, KeysTypedAheadServeTwoEntriesInOrder) {
  host().type("12\r3\r");
  entry();
  EXPECT_EQ(line(), "12");
  entry();
  EXPECT_EQ(line(), "3");
  EXPECT_EQ(host().keysTaken(), 5u);
}

// The host that watches the cursor while the editor waits for a key.
struct WatchingHost : TestHost {
  const TextScreen* screen = nullptr;
  bool shownWhileWaiting = false;
  int calls = 0;
  KeyEvent nextKey() override {
    shownWhileWaiting = screen->cursorShown();
    return {KeyEvent::Kind::Key, ++calls == 1 ? KeyCode{'5'} : kKeyEnter};
  }
};

TEST(EntryLineCursorTest, CursorShownWhileWaitingAndHiddenAfter) {
  WatchingHost host;
  Console console(host);
  host.screen = &console.screen;
  readEntryLine(console, Location::DialogueEnterK);
  EXPECT_TRUE(host.shownWhileWaiting);
  EXPECT_FALSE(console.screen.cursorShown());
}

TEST_F(EntryLineTest, BreakWhileWaitingEndsWithoutWritingAnything) {
  host().type("12");
  host().pressBreak();
  host().type("34\r");
  EXPECT_EQ(entry(), "break");
  EXPECT_EQ(row(5), std::string(9, ' ') + "12");
  EXPECT_EQ(host().keysTaken(), 2u);
  EXPECT_TRUE(screen().cursorShown());
}

TEST_F(EntryLineTest, PendingBreakEndsBeforeTheFirstKey) {
  press({'1', kKeyEnter});
  host().requestBreak();
  EXPECT_EQ(entry(), "break");
  EXPECT_EQ(host().keysTaken(), 0u);
}

// No answer will come after the end of the keys: what was typed is the
// answer, as a final Enter would make it; without it the run ends as a
// break does.
TEST_F(EntryLineTest, TheEndOfTheKeysEntersWhatWasTyped) {
  press({'1', '2', kKeyBackspace});
  EXPECT_EQ(entry(), "");
  EXPECT_EQ(line(), "1");
  EXPECT_FALSE(screen().cursorShown());
  EXPECT_EQ(entry(), "end of the keys") << "the next entry finds no key";

  SetUp();
  press({'1', kKeyEscape});
  EXPECT_EQ(entry(), "end of the keys");
  EXPECT_EQ(row(5), "");
}

TEST_F(EntryLineTest, KeysThatCannotBeReadEndTheRunWithTheReason) {
  press({'1'});
  host().failInput("Is a directory");
  EXPECT_EQ(entry(), "input lost: Is a directory");
  EXPECT_EQ(row(5), std::string(9, ' ') + "1");
}

}  // namespace
