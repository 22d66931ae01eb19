/*
 * Drives WindowsHost through whole runs with pipes, real consoles or closed handles in place of
 * the standard ones. StandardHandles must be set up before the host, which looks at the standard
 * handles when it is made and again when it takes the terminal, and must outlive it. A run goes
 * from beginRun through show and nextKey to finishRun; where finishRun is left out, the host's
 * destructor has to restore the console. Break requests are kept outside the host, so the fixtures
 * clear them after a test.
 */
#include "host/windows/windows_host.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "host/windows/control_events.h"
#include "tests/support/windows_test_helpers.h"

namespace {

// Standard input, output and error replaced for one test, and put back
// after it.
class StandardHandles {
 public:
  // The old handles are saved in the initialisers, before the body replaces them. Without a third
  // argument standard error stays as it is.
  StandardHandles(HANDLE input, HANDLE output, HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE))
      : input_(::GetStdHandle(STD_INPUT_HANDLE)),
        output_(::GetStdHandle(STD_OUTPUT_HANDLE)),
        error_(::GetStdHandle(STD_ERROR_HANDLE)) {
    ::SetStdHandle(STD_INPUT_HANDLE, input);
    ::SetStdHandle(STD_OUTPUT_HANDLE, output);
    ::SetStdHandle(STD_ERROR_HANDLE, error);
  }
  // Puts the old handles back but closes none of the replacements; those remain the business of
  // whoever opened them.
  ~StandardHandles() {
    ::SetStdHandle(STD_INPUT_HANDLE, input_);
    ::SetStdHandle(STD_OUTPUT_HANDLE, output_);
    ::SetStdHandle(STD_ERROR_HANDLE, error_);
  }
  // A copy would put the old handles back a second time, perhaps in the middle of another test.
  StandardHandles(const StandardHandles&) = delete;
  StandardHandles& operator=(const StandardHandles&) = delete;

 private:
  HANDLE input_;
  HANDLE output_;
  HANDLE error_;
};

// A small run on `host`: "Hi Ж" in light green on black on row 1, then
// every printable key on row 2 until Enter or the end of the keys, the
// cursor shown after them.
void echoKeys(Terminal& host, ScreenImage& screen) {
  clearImage(screen, 0x0A);
  host.show(screen, true);
  putAt(screen, 1, 1, "Hi \x86");  // "Ж" in code page 866
  // Set after the text above, so that the typed keys start at row 2, column 1 wherever that putAt
  // left the cursor.
  screen.cursorRow = 2;
  screen.cursorColumn = 1;
  screen.cursorShown = true;
  host.show(screen, false);
  for (;;) {
    KeyEvent event = host.nextKey();
    if (event.kind != KeyEvent::Kind::Key || event.code == kKeyEnter) return;
    // Codes outside printable ASCII, such as those of arrow keys, are passed over without ending
    // the run.
    if (event.code < 0x20 || event.code > 0x7E) continue;
    char c = static_cast<char>(event.code);
    // The loop never moves the cursor itself and relies on putAt to do so: of the keys "4x", the 4
    // goes to column 1 and the x to column 2.
    putAt(screen, screen.cursorRow, screen.cursorColumn, {&c, 1});
    host.show(screen, false);
  }
}

class WindowsHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(keys.made());
    ASSERT_TRUE(text.made());
  }
  void TearDown() override { clearBreakEvent(); }

  TestPipe keys;
  TestPipe text;
  ScreenImage screen;
};

TEST_F(WindowsHostTest, OutputThatIsNoConsoleGetsTheFinalScreenAsText) {
  // The last three bytes are the escape sequence of the left arrow key. They must be read as one
  // key, or "[D" would turn up in the dump.
  ASSERT_TRUE(keys.put("4x\x1b[D"));
  keys.closeWrite();  // the end of input ends the run
  std::string dump;
  // The pipe is emptied while the run writes, since a full pipe would block the writer. takeAll
  // goes on to the end of the pipe, so the write end has to be closed before the join.
  std::thread reader([&] { dump = text.takeAll(); });
  {
    StandardHandles standard(keys.read, text.write);
    WindowsHost host;
    host.beginRun();
    echoKeys(host, screen);
    EXPECT_TRUE(host.finishRun(screen, false).written);
  }
  text.closeWrite();
  reader.join();
  // The dump has 25 rows, each ended by a newline: two with text and 23 empty ones. The byte 0x86
  // of code page 866 comes out as the letter Ж.
  EXPECT_EQ(dump, "Hi Ж\n4x\n" + std::string(23, '\n'));
}

TEST_F(WindowsHostTest, ABreakRequestFromBeforeTheRunIsNotThisRunsOwn) {
  ASSERT_TRUE(keys.put("12"));
  StandardHandles standard(keys.read, text.write);
  WindowsHost host;
  // Calls the handler's function directly, as if the event had come from Windows. The request is
  // visible at once, and beginRun has to clear it.
  onControlEvent(CTRL_BREAK_EVENT);
  EXPECT_TRUE(host.breakRequested());
  host.beginRun();
  EXPECT_FALSE(host.breakRequested());
  EXPECT_EQ(host.nextKey().code, '1');
  // The 2 is still waiting in the pipe here, so the next call has both a key and a break to choose
  // from.
  onControlEvent(CTRL_C_EVENT);
  EXPECT_TRUE(host.breakRequested());
  EXPECT_EQ(host.nextKey().kind, KeyEvent::Kind::Break) << "it wins over the key waiting";
}

// No run is begun: both streams can be written without one. The lone "\n" must not grow into
// "\r\n", as it would in a C stream in text mode, nor may the "\r\n" be changed.
TEST_F(WindowsHostTest, TheStandardStreamsTakeTheBytesAsTheyAre) {
  TestPipe error;
  ASSERT_TRUE(error.made());
  std::string out, err;
  std::thread readOut([&] { out = text.takeAll(); });
  std::thread readErr([&] { err = error.takeAll(); });
  {
    StandardHandles standard(keys.read, text.write, error.write);
    WindowsHost host;
    EXPECT_TRUE(host.writeOutput("whist 1.0\n").written);
    EXPECT_TRUE(host.writeError("Ж\r\n").written);
  }
  text.closeWrite();
  error.closeWrite();
  readOut.join();
  readErr.join();
  EXPECT_EQ(out, "whist 1.0\n");
  EXPECT_EQ(err, "Ж\r\n");
}

TEST_F(WindowsHostTest, AFailedWriteGivesTheCLibrarysWords) {
  // With the read end gone, writes to the pipe fail. Output and error share that pipe, so both
  // must report the failure.
  text.closeRead();
  StandardHandles standard(keys.read, text.write, text.write);
  WindowsHost host;
  StreamWrite written = host.writeOutput("lost");
  EXPECT_FALSE(written.written);
  EXPECT_STREQ(written.failure, std::strerror(EPIPE));
  EXPECT_FALSE(host.writeError("lost").written);
}

// Closed standard handles are opened on NUL, so that nothing else takes
// their place; what is meant for a closed output is lost, and said so.
TEST_F(WindowsHostTest, ClosedStandardStreamsAreOpenedOnTheNullDevice) {
  // A missing standard handle can be null or INVALID_HANDLE_VALUE; both forms are covered.
  StandardHandles standard(nullptr, INVALID_HANDLE_VALUE, nullptr);
  WindowsHost host;
  // The host remembers from its constructor that output was closed, so this write fails although
  // the handle now leads to NUL. The error stream has no such memory, and its write to NUL
  // succeeds.
  StreamWrite lost = host.writeOutput("taken");
  EXPECT_FALSE(lost.written);
  EXPECT_STREQ(lost.failure, std::strerror(EBADF));
  EXPECT_TRUE(host.writeError("taken").written);
  host.beginRun();
  EXPECT_EQ(host.nextKey().kind, KeyEvent::Kind::EndOfInput) << "a closed input has ended";
  // The host put its NUL handles in the standard places. They are fetched and closed here, before
  // StandardHandles puts the old ones back and they can no longer be reached that way.
  HANDLE opened = ::GetStdHandle(STD_INPUT_HANDLE);
  EXPECT_FALSE(host.finishRun(screen, false).written);
  ::CloseHandle(opened);
  ::CloseHandle(::GetStdHandle(STD_OUTPUT_HANDLE));
  ::CloseHandle(::GetStdHandle(STD_ERROR_HANDLE));
}

class WindowsHostConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_CONSOLE(console);
    buffer = console.screenBuffer(80, 25);
    ASSERT_NE(buffer, nullptr);
    ASSERT_TRUE(::GetConsoleMode(console.input(), &inputMode));
    ASSERT_TRUE(::GetConsoleCursorInfo(buffer, &cursor));
  }
  // Runs after a skipped set-up as well, hence the question whether there is a console at all.
  void TearDown() override {
    clearBreakEvent();
    if (console.available()) ::FlushConsoleInputBuffer(console.input());
  }

  // The character doubles as the virtual key code, which holds for digits and capital letters ('5'
  // is 0x35 in both) but not for small letters or punctuation. Enter is typed as '\r'.
  void typeAhead(const char* typed) {
    for (; *typed; ++typed) {
      WORD virtualKey = *typed == '\r' ? VK_RETURN : static_cast<WORD>(*typed);
      INPUT_RECORD record = keyRecord(virtualKey, static_cast<WCHAR>(*typed));
      ASSERT_TRUE(console.type(&record, 1));
    }
  }
  // Rows count from 1 here and from 0 in bufferRow. Trailing blanks are cut; for a blank row
  // find_last_not_of gives npos, and npos + 1 is 0, which leaves an empty string. A null `of`
  // means the fixture's buffer.
  std::wstring row(SHORT number, HANDLE of = nullptr) {
    std::wstring text = bufferRow(of ? of : buffer, number - 1, kMaxColumns).text;
    return text.substr(0, text.find_last_not_of(L' ') + 1);
  }
  DWORD mode() {
    DWORD now = 0;
    ::GetConsoleMode(console.input(), &now);
    return now;
  }
  // Expects a run that typed on row 2. Console coordinates count from 0, so Y 2 is the third row.
  void expectRestored() {
    EXPECT_EQ(mode(), inputMode);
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
  ScreenImage screen;
};

TEST_F(WindowsHostConsoleTest, TheConsoleIsDrawnLiveThenRestoredBelowTheOutput) {
  // The first pass ends the run with finishRun, the second leaves the restoring to the host's
  // destructor. Both must leave the console in the same state, which is checked once the host is
  // gone.
  for (bool finish : {true, false}) {
    typeAhead("5\r");
    {
      StandardHandles standard(console.input(), buffer);
      WindowsHost host;
      host.beginRun();
      EXPECT_EQ(mode(), keyInputModeOf(inputMode)) << "single keys while the run goes on";
      echoKeys(host, screen);
      EXPECT_EQ(row(1), L"Hi \u0416") << finish;
      EXPECT_EQ(bufferRow(buffer, 0, 1).attributes[0], 0x0A);
      EXPECT_EQ(row(2), L"5") << finish;
      if (finish) {
        EXPECT_TRUE(host.finishRun(screen, false).written);
      }
    }
    expectRestored();
  }
}

TEST_F(WindowsHostConsoleTest, TheConsoleIsLeftAloneUntilARunBegins) {
  // If the two modes were equal, the checks below could not tell a console left alone from one
  // taken.
  ASSERT_NE(keyInputModeOf(inputMode), inputMode);
  StandardHandles standard(console.input(), buffer);
  WindowsHost host;
  EXPECT_TRUE(host.writeOutput("whist 1.0\n").written);
  EXPECT_EQ(row(1), L"whist 1.0") << "a console is written in characters";
  EXPECT_EQ(mode(), inputMode);
  // The display is made only when the run takes the terminal, so this image has nowhere to go and
  // the version line stays.
  host.show(screen, true);
  EXPECT_EQ(row(1), L"whist 1.0") << "nothing is drawn before the run";
  host.beginRun();
  EXPECT_EQ(mode(), keyInputModeOf(inputMode));
  host.finishRun(screen, false);
  EXPECT_EQ(mode(), inputMode);
}

TEST_F(WindowsHostConsoleTest, AConsoleSmallerThanTheScreenGetsItsTextBelowTheCursor) {
  HANDLE small = console.screenBuffer(40, 10);
  ASSERT_NE(small, nullptr);
  StandardHandles standard(console.input(), small);
  {
    WindowsHost host;
    host.beginRun();
    clearImage(screen, kStartAttribute);
    host.show(screen, true);
    putAt(screen, 1, 1, "top");
    // Row 15 lies below the 10 rows of this buffer, so the live picture cannot hold it and it can
    // reach the console only as text at the end.
    putAt(screen, 15, 30, "low");
    host.show(screen, false);
    EXPECT_TRUE(host.finishRun(screen, false).written);
  }
  // The 15 rows as text follow the shown part; the last of them stands
  // right above the cursor.
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ASSERT_TRUE(::GetConsoleScreenBufferInfo(small, &info));
  EXPECT_EQ(info.dwCursorPosition.X, 0);
  ASSERT_GE(info.dwCursorPosition.Y, 1);
  std::wstring above = bufferRow(small, info.dwCursorPosition.Y - 1, 40).text;
  // Text at column 30 has 29 blanks before it; with the three letters of "low" that makes the 32
  // characters compared.
  EXPECT_EQ(above.substr(0, 32), std::wstring(29, L' ') + L"low");
}

// The console tells a size change to the run's key wait, which has the
// screen drawn again: what the smaller window left out shows once it grows.
TEST_F(WindowsHostConsoleTest, AConsoleGrownDuringTheRunIsDrawnAgain) {
  HANDLE small = console.screenBuffer(40, 10);
  ASSERT_NE(small, nullptr);
  // Opened before the switch below, while CONOUT$ still means the buffer shown until now, so that
  // it can be made active again at the end.
  HANDLE shown =
      ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_TRUE(::SetConsoleActiveScreenBuffer(small));
  StandardHandles standard(console.input(), small);
  WindowsHost host;
  host.beginRun();
  clearImage(screen, kStartAttribute);
  host.show(screen, true);
  // Row 12, column 50 lies outside the 40 by 10 buffer in both directions, so nothing of it shows
  // yet.
  putAt(screen, 12, 50, "later");
  host.show(screen, false);
  // The buffer has to grow before the window, which cannot be larger than its buffer. The window's
  // edges are inclusive: 0 to 79 and 0 to 24 make 80 by 25.
  ASSERT_TRUE(::SetConsoleScreenBufferSize(small, COORD{80, 25}));
  SMALL_RECT window{0, 0, 79, 24};
  ASSERT_TRUE(::SetConsoleWindowInfo(small, TRUE, &window));
  // The key gives nextKey something to return. It is typed after the size change, so the redraw is
  // expected to be done once the 5 arrives.
  typeAhead("5");
  EXPECT_EQ(host.nextKey().code, '5');
  EXPECT_EQ(row(12, small), std::wstring(49, L' ') + L"later");
  host.finishRun(screen, false);
  ::SetConsoleActiveScreenBuffer(shown);
  ::CloseHandle(shown);
}

// While the run goes on, Ctrl+C is the break request, as Ctrl+Break is,
// and never a key.
TEST_F(WindowsHostConsoleTest, CtrlCIsTheBreakRequest) {
  StandardHandles standard(console.input(), buffer);
  WindowsHost host;
  host.beginRun();
  INPUT_RECORD ctrlC[2] = {keyRecord('C', 0x03), keyRecord('C', 0x03, false)};
  for (INPUT_RECORD& record : ctrlC) record.Event.KeyEvent.dwControlKeyState = LEFT_CTRL_PRESSED;
  // An ordinary key, which would come back as a Key event rather than a Break; the message then
  // shows its code.
  INPUT_RECORD other = keyRecord('9', L'9');
  KeyEvent event = nextKeyInterrupted(
      host, [&] { console.type(ctrlC, 2); }, [&] { console.type(&other, 1); });
  EXPECT_EQ(event.kind, KeyEvent::Kind::Break) << event.code;
  EXPECT_TRUE(host.breakRequested());
  host.finishRun(screen, true);
}

TEST_F(WindowsHostConsoleTest, ABreakDiscardsTheKeysTypedAhead) {
  StandardHandles standard(console.input(), buffer);
  WindowsHost host;
  host.beginRun();
  typeAhead("12");
  // With true as its second argument finishRun ends the run as broken off, and the 1 and 2 not yet
  // read must not be left for the next reader of the console.
  host.finishRun(screen, true);
  // Starts at a value other than 0, so that the 0 expected below can only come from the call.
  DWORD waiting = 99;
  ASSERT_TRUE(::GetNumberOfConsoleInputEvents(console.input(), &waiting));
  EXPECT_EQ(waiting, 0u);
}

}  // namespace
