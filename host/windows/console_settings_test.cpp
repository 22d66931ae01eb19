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

}  // namespace
