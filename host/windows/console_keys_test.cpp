#include "host/windows/console_keys.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "host/windows/control_events.h"
#include "tests/support/windows_test_helpers.h"

namespace {

using Kind = KeyEvent::Kind;

TEST(KeyOfEventTest, EachEventHasItsKeyOrNone) {
  constexpr KeyCode kNone = 0xFFFF;  // no keystroke at all
  struct Case {
    WORD virtualKey;
    WCHAR character;
    bool down;
    KeyCode key;
  } cases[] = {
      {'A', L'a', true, 'a'},
      {'A', L'A', true, 'A'},
      {'1', L'1', true, '1'},
      {VK_OEM_PERIOD, L'.', true, '.'},
      {VK_SPACE, L' ', true, ' '},
      {'A', L'a', false, kNone},  // a key released
      {VK_RETURN, L'\r', false, kNone},
      // By their virtual-key codes, whatever character comes with them:
      // the console gives Esc no character of its own.
      {VK_RETURN, L'\r', true, kKeyEnter},
      {VK_BACK, L'\b', true, kKeyBackspace},
      {VK_ESCAPE, 0, true, kKeyEscape},
      {VK_ESCAPE, 0x1B, true, kKeyEscape},
      {VK_LEFT, 0, true, kKeyLeftArrow},
      // Ctrl+H, Ctrl+[ and Ctrl+M are the editor's by their characters.
      {'H', 0x08, true, 0x08},
      {VK_OEM_4, 0x1B, true, 0x1B},
      {'M', 0x0D, true, 0x0D},
      // Control characters the editor ignores still reach it.
      {VK_TAB, L'\t', true, 0x09},
      {'C', 0x03, true, 0x03},
      // No character: a key the editor ignores.
      {VK_RIGHT, 0, true, kKeyOther},
      {VK_UP, 0, true, kKeyOther},
      {VK_DELETE, 0, true, kKeyOther},
      {VK_F1, 0, true, kKeyOther},
      {VK_HOME, 0, true, kKeyOther},
      // Beyond ASCII: the code page 866 code, as from a terminal.
      {VK_OEM_1, 0x0416, true, 0x86},  // Ж
      {VK_OEM_3, 0x0451, true, 0xF1},  // ё
      {'3', 0x2116, true, 0xFC},       // №
      {0, 0x2502, true, 0xB3},         // │, typed as Alt+179
      {'E', 0x00E9, true, kKeyOther},  // é, which code page 866 lacks
      {0, 0x20AC, true, kKeyOther},    // €
      {0, 0x263A, true, kKeyOther},    // ☺, code page 866's glyph for 01h
      {0, 0x00A0, true, kKeyOther},    // the no-break space
      {0, 0xD83D, true, kKeyOther},    // half of a character beyond 16 bits
      // Shift, Ctrl, Alt and the lock keys alone are no keystroke.
      {VK_SHIFT, 0, true, kNone},
      {VK_CONTROL, 0, true, kNone},
      {VK_MENU, 0, true, kNone},
      {VK_CAPITAL, 0, true, kNone},
      {VK_NUMLOCK, 0, true, kNone},
      {VK_LWIN, 0, true, kNone},
  };
  for (const Case& c : cases) {
    INPUT_RECORD record = keyRecord(c.virtualKey, c.character, c.down);
    std::optional<KeyCode> key = keyOfEvent(record.Event.KeyEvent);
    EXPECT_EQ(key.value_or(kNone), c.key)
        << "key " << c.virtualKey << " character " << int(c.character) << " down " << c.down;
  }
}

// The console's own input, typed into with WriteConsoleInputW; the break
// request comes from the control handler, called as the console calls it.
class ConsoleKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_CONSOLE(console);
    ASSERT_TRUE(installControlHandler());
    clearBreakEvent();
    wake = wakeEvent();
    ::ResetEvent(wake);
  }
  void TearDown() override {
    removeControlHandler();
    clearBreakEvent();
    if (console.available()) ::FlushConsoleInputBuffer(console.input());
  }

  std::vector<KeyCode> keysUntil(ConsoleKeyboard& keyboard, std::size_t count) {
    std::vector<KeyCode> keys;
    while (keys.size() < count) {
      KeyEvent event = keyboard.nextKey();
      EXPECT_EQ(event.kind, Kind::Key);
      if (event.kind != Kind::Key) break;
      keys.push_back(event.code);
    }
    return keys;
  }

  TestConsole console;
  HANDLE wake = nullptr;
};

TEST_F(ConsoleKeyboardTest, KeysTypedAheadArriveInOrder) {
  INPUT_RECORD typed[] = {
      keyRecord(VK_SHIFT, 0),
      keyRecord('A', L'A'),
      keyRecord('A', L'A', false),
      keyRecord(VK_SHIFT, 0, false),
      keyRecord('1', L'1'),
      keyRecord(VK_LEFT, 0),
      keyRecord(VK_ESCAPE, 0),
      keyRecord(VK_RETURN, L'\r'),
      keyRecord(VK_RETURN, L'\r', false),
  };
  ASSERT_TRUE(console.type(typed, sizeof typed / sizeof typed[0]));
  ConsoleKeyboard keyboard(console.input(), wake);
  EXPECT_EQ(keysUntil(keyboard, 5),
            (std::vector<KeyCode>{'A', '1', kKeyLeftArrow, kKeyEscape, kKeyEnter}));
}

TEST_F(ConsoleKeyboardTest, AKeyHeldDownCountsEveryRepeat) {
  INPUT_RECORD typed[] = {keyRecord('7', L'7', true, 3), keyRecord(VK_BACK, L'\b', true, 2),
                          keyRecord(VK_RETURN, L'\r')};
  ASSERT_TRUE(console.type(typed, 3));
  ConsoleKeyboard keyboard(console.input(), wake);
  EXPECT_EQ(keysUntil(keyboard, 6),
            (std::vector<KeyCode>{'7', '7', '7', kKeyBackspace, kKeyBackspace, kKeyEnter}));
}

TEST_F(ConsoleKeyboardTest, TheBreakRequestEndsAWaitAtOnce) {
  ConsoleKeyboard keyboard(console.input(), wake);
  INPUT_RECORD key = keyRecord('1', L'1');
  KeyEvent event = nextKeyInterrupted(
      keyboard, [] { onControlEvent(CTRL_BREAK_EVENT); }, [&] { console.type(&key, 1); });
  EXPECT_EQ(event.kind, Kind::Break);
}

TEST_F(ConsoleKeyboardTest, TheBreakRequestWinsOverKeysWaiting) {
  INPUT_RECORD typed[] = {keyRecord('1', L'1'), keyRecord('2', L'2')};
  ASSERT_TRUE(console.type(typed, 2));
  ConsoleKeyboard keyboard(console.input(), wake);
  EXPECT_EQ(keyboard.nextKey().code, '1');
  onControlEvent(CTRL_C_EVENT);
  EXPECT_EQ(keyboard.nextKey().kind, Kind::Break);
}

TEST_F(ConsoleKeyboardTest, ASizeChangeIsARedrawWhileTheWaitGoesOn) {
  struct Counting : LiveDisplay {
    int redraws = 0;
    void show(const ScreenImage&, bool) override {}
    void redraw() override { ++redraws; }
    bool showedWholeScreen() const override { return true; }
  } display;
  INPUT_RECORD typed[2] = {};
  typed[0].EventType = WINDOW_BUFFER_SIZE_EVENT;
  typed[0].Event.WindowBufferSizeEvent.dwSize = COORD{60, 20};
  typed[1] = keyRecord('5', L'5');
  ASSERT_TRUE(console.type(typed, 2));
  ConsoleKeyboard keyboard(console.input(), wake, &display);
  EXPECT_EQ(keyboard.nextKey().code, '5');
  EXPECT_EQ(display.redraws, 1);
}

}  // namespace
