#include "host/windows/session.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "console/screen.h"
#include "tests/support/echo_keys.h"
#include "tests/support/windows_test_helpers.h"

namespace {

// Standard input and output replaced for one test, and put back after it.
class StandardHandles {
 public:
  StandardHandles(HANDLE input, HANDLE output)
      : input_(::GetStdHandle(STD_INPUT_HANDLE)), output_(::GetStdHandle(STD_OUTPUT_HANDLE)) {
    ::SetStdHandle(STD_INPUT_HANDLE, input);
    ::SetStdHandle(STD_OUTPUT_HANDLE, output);
  }
  ~StandardHandles() {
    ::SetStdHandle(STD_INPUT_HANDLE, input_);
    ::SetStdHandle(STD_OUTPUT_HANDLE, output_);
  }
  StandardHandles(const StandardHandles&) = delete;
  StandardHandles& operator=(const StandardHandles&) = delete;

 private:
  HANDLE input_;
  HANDLE output_;
};

TEST(HostSessionTest, OutputThatIsNoConsoleGetsTheFinalScreenAsText) {
  TestPipe keys, text;
  ASSERT_TRUE(keys.made());
  ASSERT_TRUE(text.made());
  ASSERT_TRUE(keys.put("4x\x1b[D"));
  keys.closeWrite();  // the end of input ends the run
  std::string dump;
  std::thread reader([&] { dump = text.takeAll(); });
  {
    StandardHandles standard(keys.read, text.write);
    HostSession host;
    echoKeysOnScreen(host.keys());
    EXPECT_TRUE(host.finish(EndReason::Normal).written);
  }
  text.closeWrite();
  reader.join();
  EXPECT_EQ(dump, "Hi Ж\n4x\n" + std::string(23, '\n'));
}

class ConsoleSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_CONSOLE(console);
    buffer = console.screenBuffer(80, 25);
    ASSERT_NE(buffer, nullptr);
    ASSERT_TRUE(::GetConsoleMode(console.input(), &inputMode));
    ASSERT_TRUE(::GetConsoleCursorInfo(buffer, &cursor));
  }
  void TearDown() override {
    if (console.available()) ::FlushConsoleInputBuffer(console.input());
  }

  void typeAhead(const char* keys) {
    for (; *keys; ++keys) {
      WORD virtualKey = *keys == '\r' ? VK_RETURN : static_cast<WORD>(*keys);
      INPUT_RECORD record = keyRecord(virtualKey, static_cast<WCHAR>(*keys));
      ASSERT_TRUE(console.type(&record, 1));
    }
  }
  std::wstring row(SHORT number) {
    std::wstring text = bufferRow(buffer, number - 1, kMaxColumns).text;
    return text.substr(0, text.find_last_not_of(L' ') + 1);
  }
  void expectGivenBack() {
    DWORD mode = 0;
    ::GetConsoleMode(console.input(), &mode);
    EXPECT_EQ(mode, inputMode);
    CONSOLE_CURSOR_INFO now{};
    ::GetConsoleCursorInfo(buffer, &now);
    EXPECT_EQ(now.bVisible, cursor.bVisible);
    EXPECT_EQ(now.dwSize, cursor.dwSize);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ::GetConsoleScreenBufferInfo(buffer, &info);
    EXPECT_EQ(info.dwCursorPosition.X, 0);
    EXPECT_EQ(info.dwCursorPosition.Y, 2) << "below the typed row";
  }

  TestConsole console;
  HANDLE buffer = nullptr;
  DWORD inputMode = 0;
  CONSOLE_CURSOR_INFO cursor{};
};

TEST_F(ConsoleSessionTest, TheConsoleIsDrawnLiveAndGivenBackBelowTheOutput) {
  for (bool finish : {true, false}) {
    typeAhead("5\r");
    {
      StandardHandles standard(console.input(), buffer);
      HostSession host;
      DWORD mode = 0;
      ::GetConsoleMode(console.input(), &mode);
      EXPECT_EQ(mode, keyInputModeOf(inputMode)) << "single keys while the run goes on";
      echoKeysOnScreen(host.keys());
      EXPECT_EQ(row(1), L"Hi \u0416") << finish;
      EXPECT_EQ(bufferRow(buffer, 0, 1).attributes[0], 0x0A);
      EXPECT_EQ(row(2), L"5") << finish;
      if (finish) host.finish(EndReason::Normal);
    }
    expectGivenBack();
  }
}

TEST_F(ConsoleSessionTest, AConsoleSmallerThanTheScreenGetsItsTextBelowTheCursor) {
  HANDLE small = console.screenBuffer(40, 10);
  ASSERT_NE(small, nullptr);
  StandardHandles standard(console.input(), small);
  {
    HostSession host;
    screen().reset();
    screen().clearScreen();
    screen().writeText("top");
    screen().moveCursor(15, 30, Location::None);
    screen().writeText("low");
    EXPECT_TRUE(host.finish(EndReason::Normal).written);
  }
  // The 15 rows as text follow the shown part; the last of them stands
  // right above the cursor.
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ASSERT_TRUE(::GetConsoleScreenBufferInfo(small, &info));
  EXPECT_EQ(info.dwCursorPosition.X, 0);
  ASSERT_GE(info.dwCursorPosition.Y, 1);
  std::wstring above = bufferRow(small, info.dwCursorPosition.Y - 1, 40).text;
  EXPECT_EQ(above.substr(0, 32), std::wstring(29, L' ') + L"low");
}

TEST_F(ConsoleSessionTest, ABreakDiscardsTheKeysTypedAhead) {
  StandardHandles standard(console.input(), buffer);
  HostSession host;
  typeAhead("12");
  host.finish(EndReason::Break);
  DWORD waiting = 99;
  ASSERT_TRUE(::GetNumberOfConsoleInputEvents(console.input(), &waiting));
  EXPECT_EQ(waiting, 0u);
}

}  // namespace
