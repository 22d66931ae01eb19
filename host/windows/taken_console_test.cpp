/*
 * Checks that console settings can be recorded, changed and put back, both by a plain restore and
 * when the process dies. The settings tests read a console with readConsoleSettings, alter it,
 * restore it and ask Windows for the values again. The crash tests let a child process take the
 * same console through takenConsole(), hide its cursor and die; the parent then looks at the
 * cursor. This works because the cursor's state belongs to the console's screen buffer, which
 * outlives the child.
 */
#include "host/windows/taken_console.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>

#include "tests/support/windows_test_helpers.h"

namespace {

// A pipe is a valid handle but no console, so it has to be told apart by more than a null check.
// The null fields in the result are what tell the restore that there is nothing to put back.
TEST(ConsoleSettingsTest, NoConsoleHasNoSettings) {
  TestPipe pipe;
  ASSERT_TRUE(pipe.made());
  EXPECT_FALSE(isConsole(pipe.read));
  EXPECT_FALSE(isConsole(nullptr));
  EXPECT_FALSE(isConsole(INVALID_HANDLE_VALUE));
  ConsoleSettings settings = readConsoleSettings(pipe.read, pipe.write);
  EXPECT_EQ(settings.input, nullptr);
  EXPECT_EQ(settings.output, nullptr);
  restoreConsoleSettings(settings);  // touches nothing
}

TEST(ConsoleSettingsTest, EverySettingComesBack) {
  TestConsole console;
  SKIP_WITHOUT_CONSOLE(console);
  HANDLE buffer = console.screenBuffer(80, 25);
  ASSERT_NE(buffer, nullptr);
  DWORD inputMode = 0;
  ASSERT_TRUE(::GetConsoleMode(console.input(), &inputMode));
  // These values are set before the snapshot and differ from those written later: size 10 against
  // 50, visible against hidden, attribute 0x1F against 0x4E. A setting missed by the restore
  // therefore shows up as the later value.
  CONSOLE_CURSOR_INFO small{10, TRUE};
  ASSERT_TRUE(::SetConsoleCursorInfo(buffer, &small));
  ASSERT_TRUE(::SetConsoleTextAttribute(buffer, 0x1F));
  DWORD outputMode = 0;
  ASSERT_TRUE(::GetConsoleMode(buffer, &outputMode));

  ConsoleSettings settings = readConsoleSettings(console.input(), buffer);
  EXPECT_TRUE(isConsole(console.input()));
  EXPECT_TRUE(isConsole(buffer));
  ASSERT_EQ(settings.input, console.input());
  ASSERT_EQ(settings.output, buffer);

  ::SetConsoleMode(console.input(), keyInputModeOf(inputMode));
  ::SetConsoleMode(buffer, outputMode & ~static_cast<DWORD>(ENABLE_WRAP_AT_EOL_OUTPUT));
  CONSOLE_CURSOR_INFO hidden{50, FALSE};
  ::SetConsoleCursorInfo(buffer, &hidden);
  ::SetConsoleTextAttribute(buffer, 0x4E);
  restoreConsoleSettings(settings);

  DWORD mode = 0;
  ::GetConsoleMode(console.input(), &mode);
  EXPECT_EQ(mode, inputMode);
  ::GetConsoleMode(buffer, &mode);
  EXPECT_EQ(mode, outputMode);
  CONSOLE_CURSOR_INFO cursor{};
  ::GetConsoleCursorInfo(buffer, &cursor);
  EXPECT_EQ(cursor.dwSize, 10u);
  EXPECT_TRUE(cursor.bVisible);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ::GetConsoleScreenBufferInfo(buffer, &info);
  EXPECT_EQ(info.wAttributes, 0x1F);
}

// The run's input mode, set on the console and used there: the console
// takes it as it is (a combination it refuses, such as echo without line
// input, would leave the console as it was), a key typed without Enter is
// read at once and is not shown by the console, and afterwards the
// console's mode is the user's again, with the user's own settings
// (insert, quick edit) as they were all along.
TEST(ConsoleSettingsTest, TheInputModeOfARunTakesSingleKeysInARealConsole) {
  TestConsole console;
  SKIP_WITHOUT_CONSOLE(console);
  // CONOUT$ opens the console's active screen buffer, which is where an echoed key would appear.
  HANDLE shown =
      ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(shown, INVALID_HANDLE_VALUE);
  DWORD found = 0;
  ASSERT_TRUE(::GetConsoleMode(console.input(), &found));
  // Windows heeds the insert and quick edit bits only when ENABLE_EXTENDED_FLAGS is set along with
  // them.
  constexpr DWORD user = ENABLE_INSERT_MODE | ENABLE_QUICK_EDIT_MODE | ENABLE_EXTENDED_FLAGS;
  struct Case {
    const char* name;
    DWORD original;
  } cases[] = {
      {"as found", found},
      {"a console's usual mode",
       ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT | user},
      {"line input and echo alone", ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(::SetConsoleMode(console.input(), c.original)) << c.name;
    ConsoleSettings settings = readConsoleSettings(console.input(), nullptr);
    ASSERT_EQ(settings.input, console.input()) << c.name;
    const DWORD run = keyInputModeOf(settings.inputMode);
    EXPECT_TRUE(::SetConsoleMode(console.input(), run)) << c.name;
    DWORD mode = 0;
    ::GetConsoleMode(console.input(), &mode);
    EXPECT_EQ(mode, run) << c.name;

    CONSOLE_SCREEN_BUFFER_INFO before{};
    ::GetConsoleScreenBufferInfo(shown, &before);
    INPUT_RECORD key = keyRecord('7', L'7');
    ASSERT_TRUE(console.type(&key, 1));
    // ReadConsoleW blocks until Enter if line input is still on, so it runs on a second thread and
    // the wait for it is limited to five seconds. The thread must end in any case, since get()
    // below waits for it without limit.
    std::future<std::wstring> read = std::async(std::launch::async, [&] {
      wchar_t got[8] = {};
      DWORD count = 0;
      ::ReadConsoleW(console.input(), got, 8, &count, nullptr);
      return std::wstring(got, count);
    });
    bool readAtOnce = read.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!readAtOnce) {
      INPUT_RECORD enter = keyRecord(VK_RETURN, L'\r');
      console.type(&enter, 1);  // lets the read end
    }
    EXPECT_TRUE(readAtOnce) << c.name << ": the key waited for Enter";
    // Only the first character is compared, because a read that had to be ended by Enter brings
    // the line end along after the 7.
    EXPECT_EQ(read.get().substr(0, 1), L"7") << c.name;
    CONSOLE_SCREEN_BUFFER_INFO after{};
    ::GetConsoleScreenBufferInfo(shown, &after);
    // An echoed 7 would have moved the cursor one column to the right, for example from X 0 to X
    // 1.
    EXPECT_EQ(after.dwCursorPosition.X, before.dwCursorPosition.X) << c.name << ": echoed";
    EXPECT_EQ(after.dwCursorPosition.Y, before.dwCursorPosition.Y) << c.name << ": echoed";

    restoreConsoleSettings(settings);
    ::GetConsoleMode(console.input(), &mode);
    EXPECT_EQ(mode, c.original) << c.name;
    ::FlushConsoleInputBuffer(console.input());
  }
  ::SetConsoleMode(console.input(), found);
  ::CloseHandle(shown);
}

// The structure starts zeroed, so a query that fails counts as a hidden cursor and fails the test
// instead of passing it.
bool cursorVisible(HANDLE output) {
  CONSOLE_CURSOR_INFO cursor{};
  ::GetConsoleCursorInfo(output, &cursor);
  return cursor.bVisible != FALSE;
}

HANDLE shownBuffer() {
  return ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

// In the process that dies: the console held with its cursor visible, then
// hidden as a run hides it, then the fault.
void dieHoldingTheConsole(void (*fault)()) {
  HANDLE output = shownBuffer();
  // The settings are read while the cursor is still visible. Read after the hiding below, they
  // would record a hidden cursor and the restore would keep it so.
  takenConsole().take(readConsoleSettings(nullptr, output));
  CONSOLE_CURSOR_INFO hidden{25, FALSE};
  ::SetConsoleCursorInfo(output, &hidden);
  installCrashRestore();
  fault();
}

void abortTheProgram() { std::abort(); }
// The volatile access keeps the compiler from dropping a store whose result nobody uses.
void touchNoMemory() { *static_cast<volatile int*>(nullptr) = 1; }

class CrashRestoreTest : public ::testing::Test {
 protected:
  // The "threadsafe" style starts the test program anew for the child, which runs this set-up too
  // before it reaches the death statement. Parent and child thus both start from a visible cursor.
  void SetUp() override {
    SKIP_WITHOUT_CONSOLE(console);
    output = shownBuffer();
    ASSERT_NE(output, INVALID_HANDLE_VALUE);
    CONSOLE_CURSOR_INFO visible{25, TRUE};
    ASSERT_TRUE(::SetConsoleCursorInfo(output, &visible));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
  // This also runs after a skipped or failed set-up, when the handle may still be null or invalid.
  void TearDown() override {
    if (output != nullptr && output != INVALID_HANDLE_VALUE) ::CloseHandle(output);
  }

  TestConsole console;
  HANDLE output = nullptr;
};

TEST_F(CrashRestoreTest, AnAbortGivesTheConsoleBack) {
  // EXPECT_DEATH returns once the child has ended, so the next line sees what the child left
  // behind: a hidden cursor if nothing restored it.
  EXPECT_DEATH(dieHoldingTheConsole(abortTheProgram), "");
  EXPECT_TRUE(cursorVisible(output));
}

TEST_F(CrashRestoreTest, AnUnhandledFaultGivesTheConsoleBack) {
  // Unlike abort(), which goes through the C library, this end reaches the process as a Windows
  // exception.
  EXPECT_DEATH(dieHoldingTheConsole(touchNoMemory), "");
  EXPECT_TRUE(cursorVisible(output));
}

}  // namespace
