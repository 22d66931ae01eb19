#include "console/entry_line.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scripted_keys.h"
#include "console/screen.h"
#include "tests/support/test_helpers.h"
#include "runtime/program_end.h"

namespace {

std::string line() { return std::string(entryLine.text, entryLine.length); }

constexpr KeyCode kTab = 0x09;
constexpr KeyCode kDelete = 0x5300;
constexpr KeyCode kRightArrow = 0x4D00;
constexpr KeyCode kF1 = 0x3B00;

class EntryLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    beginProgram();
    screen().reset();
    screen().moveCursor(5, 10, Location::None);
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
       {'7', kTab, 0x7F, 0x01, 0x80, 0xE0, 0xFF, kDelete, kRightArrow, kF1, kKeyOther, 0x03},
       "7",
       11},
  };
  for (const Case& c : cases) {
    SetUp();
    ScriptedKeys keys;
    for (KeyCode k : c.keys) keys.press(k);
    keys.press(kKeyEnter);
    readEntryLine(keys);
    EXPECT_EQ(line(), c.line) << c.name;
    EXPECT_EQ(screenRowText(5), c.line.empty() ? "" : std::string(9, ' ') + c.line) << c.name;
    EXPECT_EQ(screen().cursorRow(), 5) << c.name;
    EXPECT_EQ(screen().cursorColumn(), c.cursorColumn) << c.name;
    EXPECT_EQ(entryLine.text[entryLine.length], '\0');
  }
}

TEST_F(EntryLineTest, FullLineIgnoresFurtherCharactersButNotEditing) {
  screen().moveCursor(1, 1, Location::None);
  ScriptedKeys keys;
  keys.type(std::string(255, '1').c_str());
  keys.type("2");  // the 256th: neither stored nor echoed
  keys.press(kKeyBackspace);
  keys.press(kKeyEnter);
  readEntryLine(keys);
  EXPECT_EQ(line(), std::string(254, '1'));
  // 255 characters from row 1, column 1 fill rows 1 to 3 and 15 cells of row 4.
  EXPECT_EQ(screenRowText(4), std::string(14, '1'));
  EXPECT_EQ(screen().cursorRow(), 4);
  EXPECT_EQ(screen().cursorColumn(), 15);
}

TEST_F(EntryLineTest, BackspaceCrossesAWrapBackToThePreviousRow) {
  screen().moveCursor(2, 79, Location::None);
  ScriptedKeys keys{'a', 'b', 'c', kKeyBackspace, kKeyBackspace, kKeyEnter};
  readEntryLine(keys);
  EXPECT_EQ(line(), "a");
  EXPECT_EQ(screenRowText(2), std::string(78, ' ') + "a");
  EXPECT_EQ(screenRowText(3), "");
  EXPECT_EQ(screen().cursorRow(), 2);
  EXPECT_EQ(screen().cursorColumn(), 80);
}

TEST_F(EntryLineTest, EscapeAfterAWrapReturnsToWhereTheEntryBegan) {
  screen().moveCursor(7, 75, Location::None);
  ScriptedKeys keys;
  keys.type("0123456789");
  keys.press(kKeyEscape);
  keys.press(kKeyEnter);
  readEntryLine(keys);
  EXPECT_EQ(line(), "");
  EXPECT_EQ(screenRowText(7), "");
  EXPECT_EQ(screenRowText(8), "");
  EXPECT_EQ(screen().cursorRow(), 7);
  EXPECT_EQ(screen().cursorColumn(), 75);
}

TEST_F(EntryLineTest, KeysTypedAheadServeTwoEntriesInOrder) {
  ScriptedKeys keys;
  keys.type("12\r3\r");
  readEntryLine(keys);
  EXPECT_EQ(line(), "12");
  readEntryLine(keys);
  EXPECT_EQ(line(), "3");
  EXPECT_EQ(keys.taken(), 5u);
}

TEST_F(EntryLineTest, CursorShownWhileWaitingAndHiddenAfter) {
  struct Watching : KeySource {
    bool shownWhileWaiting = false;
    int calls = 0;
    KeyEvent nextKey() override {
      shownWhileWaiting = screen().cursorShown();
      return {KeyEvent::Kind::Key, ++calls == 1 ? KeyCode{'5'} : kKeyEnter};
    }
  } keys;
  readEntryLine(keys);
  EXPECT_TRUE(keys.shownWhileWaiting);
  EXPECT_FALSE(screen().cursorShown());
}

TEST_F(EntryLineTest, BreakWhileWaitingEndsWithoutWritingAnything) {
  ScriptedKeys keys;
  keys.type("12");
  keys.pressBreak();
  keys.type("34\r");
  try {
    readEntryLine(keys);
    FAIL() << "the entry returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, EndReason::Break);
  }
  EXPECT_EQ(screenRowText(5), std::string(9, ' ') + "12");
  EXPECT_EQ(keys.taken(), 2u);
  EXPECT_EQ(breakRequest, 0);
  EXPECT_TRUE(screen().cursorShown());
}

TEST_F(EntryLineTest, PendingBreakEndsBeforeTheFirstKey) {
  ScriptedKeys keys{'1', kKeyEnter};
  breakRequest = 1;
  EXPECT_THROW(readEntryLine(keys), ProgramEnd);
  EXPECT_EQ(keys.taken(), 0u);
}

TEST_F(EntryLineTest, EndOfInputEndsLikeABreak) {
  ScriptedKeys keys{'1'};
  try {
    readEntryLine(keys);
    FAIL() << "the entry returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, EndReason::Break);
  }
  EXPECT_EQ(screenRowText(5), std::string(9, ' ') + "1");
}

}  // namespace
