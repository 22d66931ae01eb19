/*
 * Checks the byte route against real pipes and the character route against a console screen
 * buffer, including a failed write on each.
 */
#include "host/windows/standard_streams.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "tests/support/windows_test_helpers.h"

namespace {

TEST(WriteAllTest, APipeGetsTheBytesAsTheyAre) {
  TestPipe pipe;
  ASSERT_TRUE(pipe.made());
  std::string bytes = "line\n\xd0\x96\r\n";
  // The pattern repeats every 251 bytes, out of step with power-of-two block sizes, so a lost or
  // repeated block shows in the comparison.
  for (int i = 0; i < 20000; ++i) bytes += static_cast<char>(i % 251);
  std::string got;
  // Reading runs alongside the write, since 20009 bytes may exceed the pipe's buffer and block the
  // writer.
  std::thread reader([&] { got = pipe.takeAll(); });
  EXPECT_TRUE(writeAll(pipe.write, bytes));
  pipe.closeWrite();
  reader.join();
  EXPECT_EQ(got, bytes);
}

TEST(WriteAllTest, AClosedPipeIsAFailedWrite) {
  TestPipe pipe;
  ASSERT_TRUE(pipe.made());
  pipe.closeRead();
  EXPECT_FALSE(writeAll(pipe.write, "lost"));
}

TEST(WriteConsoleTextTest, TheConsoleGetsCharactersWhateverItsCodePage) {
  TestConsole console;
  SKIP_WITHOUT_CONSOLE(console);
  HANDLE buffer = console.screenBuffer(80, 25);
  ASSERT_NE(buffer, nullptr);
  EXPECT_TRUE(writeConsoleText(buffer, "\xd0\x96\xd0\xbe x\n"));
  // Seven bytes of UTF-8 became five characters: these four cells and the line end.
  EXPECT_EQ(bufferRow(buffer, 0, 4).text, L"\u0416\u043e x");
  EXPECT_FALSE(writeConsoleText(INVALID_HANDLE_VALUE, "x"));
}

}  // namespace
