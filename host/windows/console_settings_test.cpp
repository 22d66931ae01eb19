/*
 * Checks that console settings are read, overwritten and put back, and that a run's input mode is
 * worked out from a range of starting modes. The first two tests go through handles: a pipe, which
 * has no settings to keep, and a real console with a screen buffer of its own, where the values
 * found at the end are compared with those set at the start. The last test needs no console, as
 * keyInputModeOf only maps one flag word to another.
 */
#include "host/windows/console_settings.h"

#include <gtest/gtest.h>

#include "tests/support/windows_test_helpers.h"

namespace {

TEST(ConsoleSettingsTest, NoConsoleHasNoSettings) {
  TestPipe pipe;
  ASSERT_TRUE(pipe.made());
  EXPECT_FALSE(isConsole(pipe.read));
  EXPECT_FALSE(isConsole(nullptr));
  EXPECT_FALSE(isConsole(INVALID_HANDLE_VALUE));
  // Both ends of the pipe are left out as null, so the restore below has no handle to act on.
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
  CONSOLE_CURSOR_INFO small{10, TRUE};
  ASSERT_TRUE(::SetConsoleCursorInfo(buffer, &small));
  ASSERT_TRUE(::SetConsoleTextAttribute(buffer, 0x1F));
  DWORD outputMode = 0;
  ASSERT_TRUE(::GetConsoleMode(buffer, &outputMode));

  // The snapshot must come after the known start values are set and before they are overwritten;
  // taken later, it would hold the changed values and the restore would prove nothing.
  ConsoleSettings settings = readConsoleSettings(console.input(), buffer);
  EXPECT_TRUE(isConsole(console.input()));
  EXPECT_TRUE(isConsole(buffer));
  ASSERT_EQ(settings.input, console.input());
  ASSERT_EQ(settings.output, buffer);

  ::SetConsoleMode(console.input(), keyInputModeOf(inputMode));
  ::SetConsoleMode(buffer, outputMode & ~static_cast<DWORD>(ENABLE_WRAP_AT_EOL_OUTPUT));
  // Differs from `small` in both size and visibility, so finding 10 and TRUE at the end can only
  // come from the restore.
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

// Each key as it is pressed (no line input), not shown by the console (no
// echo), as key events (no terminal sequences, no mouse events), Ctrl+C as
// the control event, size changes reported; the user's own settings (insert,
// quick edit and the flags that tell them) stay as they were.
TEST(ConsoleSettingsTest, TheInputModeOfARunTakesSingleKeys) {
  constexpr DWORD run = ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT;
  constexpr DWORD user =
      ENABLE_INSERT_MODE | ENABLE_QUICK_EDIT_MODE | ENABLE_EXTENDED_FLAGS | ENABLE_AUTO_POSITION;
  struct Case {
    const char* name;
    DWORD original;
    DWORD mode;
  } cases[] = {
      {"nothing", 0, run},
      {"processed input", ENABLE_PROCESSED_INPUT, run},
      {"line input", ENABLE_LINE_INPUT, run},
      {"echo", ENABLE_ECHO_INPUT, run},
      {"window input", ENABLE_WINDOW_INPUT, run},
      {"mouse input", ENABLE_MOUSE_INPUT, run},
      {"terminal sequences", ENABLE_VIRTUAL_TERMINAL_INPUT, run},
      {"insert", ENABLE_INSERT_MODE, run | ENABLE_INSERT_MODE},
      {"quick edit", ENABLE_QUICK_EDIT_MODE, run | ENABLE_QUICK_EDIT_MODE},
      {"extended flags", ENABLE_EXTENDED_FLAGS, run | ENABLE_EXTENDED_FLAGS},
      {"auto position", ENABLE_AUTO_POSITION, run | ENABLE_AUTO_POSITION},
      {"a console's usual mode",
       ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT | user,
       run | user},
      {"a terminal's mode",
       ENABLE_VIRTUAL_TERMINAL_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS,
       run | ENABLE_EXTENDED_FLAGS},
      {"every flag", 0x3FF, run | user},
  };
  // The last case in numbers: 0x3FF has all ten flags; without line input (0x2), echo (0x4), mouse
  // (0x10) and terminal sequences (0x200) it leaves 0x1E9, which is run (0x9) with user (0x1E0).
  for (const Case& c : cases) EXPECT_EQ(keyInputModeOf(c.original), c.mode) << c.name;
}

}  // namespace
