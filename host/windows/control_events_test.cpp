/*
 * Drives the control handler by calling it directly, so no real key press or shutdown is needed.
 * The break flag and the wake-up event outlive each test, so the fixture clears both before a test
 * starts. The closing test also needs a real console, and looks at whether its cursor comes back.
 */
#include "host/windows/control_events.h"

#include <gtest/gtest.h>

#include <thread>

#include "host/windows/taken_console.h"
#include "tests/support/windows_test_helpers.h"

namespace {

class ControlEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clearBreakEvent();
    // Installing comes before the reset of the event: the first installation makes it.
    ASSERT_TRUE(installControlHandler());
    ASSERT_NE(wakeEvent(), nullptr);
    ::ResetEvent(wakeEvent());
  }
  void TearDown() override {
    removeControlHandler();
    clearBreakEvent();
  }
  // A wait of 0 ms only looks, but the event is auto-reset, so a true answer uses the signal up;
  // the Ctrl+C round needs a new one.
  static bool woken() { return ::WaitForSingleObject(wakeEvent(), 0) == WAIT_OBJECT_0; }
};

// The console calls the routine on a thread of its own when Ctrl+Break or
// Ctrl+C is pressed; here it is called as the console calls it.
TEST_F(ControlEventsTest, CtrlBreakAndCtrlCAreTheBreakRequest) {
  for (DWORD event : {static_cast<DWORD>(CTRL_BREAK_EVENT), static_cast<DWORD>(CTRL_C_EVENT)}) {
    clearBreakEvent();
    BOOL handled = FALSE;
    std::thread console([&] { handled = onControlEvent(event); });
    console.join();
    EXPECT_TRUE(handled) << "the event is the program's, not the end of the process: " << event;
    EXPECT_TRUE(breakEventPending()) << event;
    EXPECT_TRUE(woken()) << event;
    EXPECT_TRUE(breakEventPending()) << "it stays until cleared: " << event;
  }
  clearBreakEvent();
  EXPECT_FALSE(breakEventPending());
}

TEST_F(ControlEventsTest, ClosingTheConsoleGivesItBackAndLetsTheProcessEnd) {
  TestConsole console;
  SKIP_WITHOUT_CONSOLE(console);
  HANDLE buffer = console.screenBuffer(80, 25);
  ASSERT_NE(buffer, nullptr);
  CONSOLE_CURSOR_INFO start{40, TRUE};
  ASSERT_TRUE(::SetConsoleCursorInfo(buffer, &start));
  takenConsole().take(readConsoleSettings(nullptr, buffer));
  CONSOLE_CURSOR_INFO hidden{40, FALSE};
  ::SetConsoleCursorInfo(buffer, &hidden);
  // The first event already restores the console; the other two run with it no longer taken and
  // must still answer FALSE.
  for (DWORD event : {static_cast<DWORD>(CTRL_CLOSE_EVENT), static_cast<DWORD>(CTRL_LOGOFF_EVENT),
                      static_cast<DWORD>(CTRL_SHUTDOWN_EVENT)}) {
    EXPECT_FALSE(onControlEvent(event)) << event;
    EXPECT_FALSE(takenConsole().taken()) << event;
  }
  CONSOLE_CURSOR_INFO cursor{};
  ::GetConsoleCursorInfo(buffer, &cursor);
  EXPECT_TRUE(cursor.bVisible);
  EXPECT_EQ(cursor.dwSize, 40u);
  EXPECT_FALSE(breakEventPending());
}

TEST_F(ControlEventsTest, OtherEventsAreNotTheProgramsBusiness) {
  EXPECT_FALSE(onControlEvent(77));
  EXPECT_FALSE(breakEventPending());
  EXPECT_FALSE(woken());
}

}  // namespace
