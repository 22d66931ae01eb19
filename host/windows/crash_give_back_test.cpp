/*
 * Each test lets a child process die while it holds the console with the cursor hidden, then looks
 * at the cursor from the parent. This works because both share one screen buffer, whose cursor
 * state outlives the child.
 */
#include "host/windows/crash_give_back.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "host/windows/console_hold.h"
#include "tests/support/windows_test_helpers.h"

namespace {

bool cursorVisible(HANDLE output) {
  CONSOLE_CURSOR_INFO cursor{};
  ::GetConsoleCursorInfo(output, &cursor);
  return cursor.bVisible != FALSE;
}

// CONOUT$ opens the console's active screen buffer even where standard output is redirected.
HANDLE shownBuffer() {
  return ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

// In the process that dies: the console held with its cursor visible, then
// hidden as a run hides it, then the fault.
void dieHoldingTheConsole(void (*fault)()) {
  HANDLE output = shownBuffer();
  consoleHold().hold(readConsoleSettings(nullptr, output));
  CONSOLE_CURSOR_INFO hidden{25, FALSE};
  ::SetConsoleCursorInfo(output, &hidden);
  installCrashGiveBack();
  fault();
}

void abortTheProgram() { std::abort(); }
// Volatile keeps the write from being optimised away.
void touchNoMemory() { *static_cast<volatile int*>(nullptr) = 1; }

class CrashGiveBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_CONSOLE(console);
    output = shownBuffer();
    ASSERT_NE(output, INVALID_HANDLE_VALUE);
    CONSOLE_CURSOR_INFO visible{25, TRUE};
    ASSERT_TRUE(::SetConsoleCursorInfo(output, &visible));
    // This style starts the test program anew for the child, which runs SetUp again before it
    // reaches the fault.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
  void TearDown() override {
    if (output != nullptr && output != INVALID_HANDLE_VALUE) ::CloseHandle(output);
  }

  TestConsole console;
  HANDLE output = nullptr;
};

TEST_F(CrashGiveBackTest, AnAbortGivesTheConsoleBack) {
  EXPECT_DEATH(dieHoldingTheConsole(abortTheProgram), "");
  // The child hid the cursor, so it is visible here only if the give-back ran.
  EXPECT_TRUE(cursorVisible(output));
}

TEST_F(CrashGiveBackTest, AnUnhandledFaultGivesTheConsoleBack) {
  EXPECT_DEATH(dieHoldingTheConsole(touchNoMemory), "");
  EXPECT_TRUE(cursorVisible(output));
}

}  // namespace
