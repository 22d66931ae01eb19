#include "console/entry_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/program_end.h"
#include "tests/support/console_fixture.h"

namespace {

// These four are neither characters nor editing keys to the editor, so they must leave line and
// cursor alone.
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
  // The backspace must take the 255th character: had the dropped "2" been echoed, the cursor would
  // end at column 16, not 15.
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
  // "a" and "b" fill columns 79 and 80, and "c" lands in row 3. The second backspace has to step
  // from row 3, column 1 back to row 2, column 80.
  press({'a', 'b', 'c', kKeyBackspace, kKeyBackspace, kKeyEnter});
  entry();
  EXPECT_EQ(line(), "a");
  EXPECT_EQ(row(2), std::string(78, ' ') + "a");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(screen().cursorRow(), 2);
  EXPECT_EQ(screen().cursorColumn(), 80);

  startAt(7, 75);
  // Six digits fit in columns 75 to 80 and four go to row 8, so Esc has to clear both rows.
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
  // Each Enter is used up by its own entry: three keys for the first, two for the second.
  EXPECT_EQ(host().keysTaken(), 5u);
}

// The host that watches the cursor while the editor waits for a key.
struct WatchingHost : TestHost {
  // Set once the console exists, since the console is built on this host, and before the first
  // read, since nextKey goes through it.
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

// An entry with an answer given takes its keys, edited as typed ones, and
// none of the terminal's; an entry without one takes the terminal's keys.
TEST_F(EntryLineTest, AnAnswerGivenIsTypedInThePlaceOfTheTerminalsKeys) {
  struct Case {
    const char* name;
    std::vector<KeyCode> given;  // for the first entry; none for the second
    std::string first;
    std::size_t keysTakenByFirst;
  } cases[] = {
      {"edited as typed", {'1', kKeyBackspace, '2', kKeyEnter}, "2", 0},
      {"keys that end without Enter enter what they typed", {'5'}, "5", 0},
      {"none given", {}, "7", 2},
  };
  for (const Case& c : cases) {
    SetUp();
    console().given.give(c.given);
    press({'7', kKeyEnter, '8', kKeyEnter});
    EXPECT_EQ(entry(), "") << c.name;
    EXPECT_EQ(line(), c.first) << c.name;
    EXPECT_EQ(row(5), std::string(9, ' ') + c.first) << c.name;
    EXPECT_EQ(host().keysTaken(), c.keysTakenByFirst) << c.name;
    EXPECT_EQ(entry(), "") << c.name;
    EXPECT_EQ(line(), c.given.empty() ? "8" : "7") << c.name;
  }
}

TEST_F(EntryLineTest, APendingBreakWinsOverTheKeysOfAnAnswerGiven) {
  console().given.give({'1', kKeyEnter});
  host().requestBreak();
  EXPECT_EQ(entry(), "break");
  EXPECT_EQ(line(), "");
  EXPECT_EQ(row(5), "");
}

TEST_F(EntryLineTest, BreakWhileWaitingEndsWithoutWritingAnything) {
  host().type("12");
  host().pressBreak();
  host().type("34\r");
  EXPECT_EQ(entry(), "break");
  EXPECT_EQ(row(5), std::string(9, ' ') + "12");
  // The break comes before "34" in the queue, so only "1" and "2" are taken.
  EXPECT_EQ(host().keysTaken(), 2u);
  // The break leaves readEntryLine before its last step, which hides the cursor.
  EXPECT_TRUE(screen().cursorShown());
}

TEST_F(EntryLineTest, PendingBreakEndsBeforeTheFirstKey) {
  press({'1', kKeyEnter});
  host().requestBreak();
  EXPECT_EQ(entry(), "break");
  // The editor looks for a pending break before it asks for a key, so even the queued "1" stays
  // untouched.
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

class EnterNumberTest : public ConsoleTest {
 protected:
  void SetUp() override { beginProgram(); }
  Single enter(const char* typed, bool cue = false) {
    host().type(typed);
    host().press(kKeyEnter);
    return enterNumber(console(), cue, Location::DialogueEnterK);
  }
};

TEST_F(EnterNumberTest, CueThenEchoThenLineEnd) {
  screen().moveCursor(1, 49, Location::None);
  EXPECT_EQ(enter("0.5", true), 0.5f);
  EXPECT_EQ(row(1), std::string(48, ' ') + "? 0.5");
  EXPECT_EQ(screen().cursorRow(), 2);
  EXPECT_EQ(screen().cursorColumn(), 1);
}

TEST_F(EnterNumberTest, NumberTakenFromTheStartOfTheLineAfterBlanks) {
  struct Case {
    const char* typed;
    Single value;
  } cases[] = {
      {"", 0},
      {"  12", 12},
      {"12abc", 12},
      {"abc", 0},
      {"1 234", 1},
      {".5", 0.5f},
      {"5.", 5},
      {"-", 0},
      {"1e3", 1000},
      {"1 E5", 1},
      {"-2.5", -2.5f},
      // A comma is the decimal point, as a Russian layout's decimal key types it.
      {"0,5", 0.5f},
      {"1,5", 1.5f},
      {",5", 0.5f},
      {"-1,25E1", -12.5f},
      {"1,5,3", 1.5f},
      {"1.5,3", 1.5f},
      {"1 ,5", 1},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_EQ(enter(c.typed), c.value) << '"' << c.typed << '"';
  }
}

TEST_F(EnterNumberTest, ACommaEntryIsShownAsTyped) {
  screen().moveCursor(1, 1, Location::None);
  EXPECT_EQ(enter("0,5"), 0.5f);
  EXPECT_EQ(row(1), "0,5");
}

TEST_F(EnterNumberTest, TooLargeForSingleStopsWithError6AfterTheLineEnd) {
  screen().moveCursor(1, 1, Location::None);
  EXPECT_EQ(stopReport([&] { enter("1E39"); }), "Error 6  at pgm-ctr: 113 ");
  EXPECT_EQ(row(1), "1E39");
  // The line end of the entry came first.
  EXPECT_EQ(screen().cursorRow(), 2);
  EXPECT_EQ(screen().cursorColumn(), 1);
}

TEST_F(EnterNumberTest, TooSmallForSingleBecomesDenormalOrZero) {
  Single denormal = enter("1E-39");
  EXPECT_EQ(std::fpclassify(denormal), FP_SUBNORMAL);
  EXPECT_EQ(enter("1E-46"), 0.0f);
}

TEST_F(EnterNumberTest, MinusZeroIsAZeroEqualToZero) {
  Single zero = enter("-0");
  EXPECT_EQ(zero, 0.0f);
  EXPECT_TRUE(std::signbit(zero));
}

// An entry's text is read whole when the number is all of it, blanks
// before and after it aside; its value is the entry's either way.
TEST(ReadEntryTextTest, TheNumberAndWhetherItIsAllOfTheText) {
  struct Case {
    const char* text;
    double value;
    bool whole;
  } cases[] = {
      {"0.5", 0.5, true},   {"  0,5 ", 0.5, true}, {"-1E-3", -0.001, true}, {"&H1F", 31, true},
      {"12abc", 12, false}, {"1 2", 1, false},     {"1,5,3", 1.5, false},   {"", 0, false},
      {"   ", 0, false},    {"abc", 0, false},     {"1E", 0, false},        {"&H10000", 0, false},
  };
  for (const Case& c : cases) {
    const EntryReading reading = readEntryText(c.text);
    EXPECT_EQ(static_cast<float>(reading.value), static_cast<float>(c.value)) << c.text;
    EXPECT_EQ(reading.whole, c.whole) << '"' << c.text << '"';
  }
  // Of a text longer than an entry, what an entry holds.
  EXPECT_FALSE(readEntryText(std::string(300, '1')).whole);
}

}  // namespace
