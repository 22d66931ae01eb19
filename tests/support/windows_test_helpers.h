#pragma once
// Helpers of the tests that use Windows itself: pipes, and the console the
// tests run in, when they run in one (a console test that finds none skips);
// and screen images drawn by hand, as the program's screen draws them.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "seam/keys.h"
#include "seam/screen_image.h"

// An anonymous pipe; either end can be closed early.
struct TestPipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  TestPipe() { ::CreatePipe(&read, &write, nullptr, 0); }
  ~TestPipe() {
    closeRead();
    closeWrite();
  }
  TestPipe(const TestPipe&) = delete;
  TestPipe& operator=(const TestPipe&) = delete;

  bool made() const { return read != nullptr && write != nullptr; }
  bool put(const std::string& bytes) const {
    DWORD written = 0;
    return ::WriteFile(write, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
  }
  // Everything until the writing end is closed.
  std::string takeAll() const {
    std::string got;
    char buffer[4096];
    DWORD n = 0;
    while (::ReadFile(read, buffer, sizeof buffer, &n, nullptr) && n > 0) got.append(buffer, n);
    return got;
  }
  void closeRead() {
    if (read) ::CloseHandle(read);
    read = nullptr;
  }
  void closeWrite() {
    if (write) ::CloseHandle(write);
    write = nullptr;
  }
};

// The console of the process, when it has one: its input, and screen
// buffers of its own for the tests to draw in without touching the one
// that is shown.
class TestConsole {
 public:
  TestConsole()
      : input_(::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                             nullptr)) {
    if (input_ == INVALID_HANDLE_VALUE) input_ = nullptr;
    if (input_) ::FlushConsoleInputBuffer(input_);
  }
  ~TestConsole() {
    for (HANDLE buffer : buffers_) ::CloseHandle(buffer);
    if (input_) ::CloseHandle(input_);
  }
  TestConsole(const TestConsole&) = delete;
  TestConsole& operator=(const TestConsole&) = delete;

  bool available() const { return input_ != nullptr; }
  HANDLE input() const { return input_; }

  // A screen buffer of `columns` x `rows`, blank in light grey on black,
  // with a visible cursor at its top left, and a window at its top left as
  // large as the buffer or the console allows; null when the console
  // refuses it.
  HANDLE screenBuffer(SHORT columns, SHORT rows) {
    HANDLE buffer = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (buffer == INVALID_HANDLE_VALUE) return nullptr;
    buffers_.push_back(buffer);
    SMALL_RECT tiny{0, 0, 0, 0};
    ::SetConsoleWindowInfo(buffer, TRUE, &tiny);
    if (!::SetConsoleScreenBufferSize(buffer, COORD{columns, rows})) return nullptr;
    COORD largest = ::GetLargestConsoleWindowSize(buffer);
    SHORT windowColumns = largest.X > 0 && largest.X < columns ? largest.X : columns;
    SHORT windowRows = largest.Y > 0 && largest.Y < rows ? largest.Y : rows;
    SMALL_RECT window{0, 0, static_cast<SHORT>(windowColumns - 1),
                      static_cast<SHORT>(windowRows - 1)};
    if (!::SetConsoleWindowInfo(buffer, TRUE, &window)) return nullptr;
    DWORD done = 0;
    DWORD cells = static_cast<DWORD>(columns) * static_cast<DWORD>(rows);
    ::FillConsoleOutputCharacterW(buffer, L' ', cells, COORD{0, 0}, &done);
    ::FillConsoleOutputAttribute(buffer, 0x07, cells, COORD{0, 0}, &done);
    ::SetConsoleTextAttribute(buffer, 0x07);
    ::SetConsoleCursorPosition(buffer, COORD{0, 0});
    CONSOLE_CURSOR_INFO cursor{25, TRUE};
    ::SetConsoleCursorInfo(buffer, &cursor);
    return buffer;
  }

  // Puts key events into the console's input, as if typed.
  bool type(const INPUT_RECORD* records, DWORD count) const {
    DWORD written = 0;
    return ::WriteConsoleInputW(input_, records, count, &written) && written == count;
  }

 private:
  HANDLE input_;
  std::vector<HANDLE> buffers_;
};

// A key event of the console: down or up, with its virtual-key code and
// character.
inline INPUT_RECORD keyRecord(WORD virtualKey, WCHAR character, bool down = true, WORD repeat = 1) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
  record.Event.KeyEvent.wRepeatCount = repeat;
  record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
  record.Event.KeyEvent.uChar.UnicodeChar = character;
  return record;
}

// One row of a screen buffer: its characters and its attributes.
struct BufferRow {
  std::wstring text;
  std::basic_string<WORD> attributes;
};

inline BufferRow bufferRow(HANDLE buffer, SHORT row, SHORT columns) {
  CHAR_INFO cells[256] = {};
  SMALL_RECT region{0, row, static_cast<SHORT>(columns - 1), row};
  BufferRow got;
  if (!::ReadConsoleOutputW(buffer, cells, COORD{columns, 1}, COORD{0, 0}, &region)) return got;
  for (SHORT column = 0; column < columns; ++column) {
    got.text += cells[column].Char.UnicodeChar;
    got.attributes += cells[column].Attributes;
  }
  return got;
}

// The next event of `keys` (anything with nextKey()) when `interrupt` runs
// on a thread of its own a moment after the wait began, as the console's
// control thread would. A wait that goes on for seconds after it fails the
// test; `release` then ends the wait some other way (a key typed, the input
// closed).
template <class Keys>
KeyEvent nextKeyInterrupted(Keys& keys, const std::function<void()>& interrupt,
                            const std::function<void()>& release) {
  std::thread control([&] {
    ::Sleep(50);
    interrupt();
  });
  std::future<KeyEvent> waiting = std::async(std::launch::async, [&] { return keys.nextKey(); });
  if (waiting.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "the key wait went on after the interruption";
    release();
  }
  KeyEvent event = waiting.get();
  control.join();
  return event;
}

// Every cell blank in `attribute`, which the next cells take too: a clear.
inline void clearImage(ScreenImage& image, std::uint8_t attribute) {
  image.attribute = attribute;
  image.cells.fill(Cell{' ', attribute});
}

// `text` (code page 866) into the cells from (row, column) on, in the
// image's attribute, with the cursor after it; no wrap, no scroll.
inline void putAt(ScreenImage& image, int row, int column, std::string_view text) {
  for (char c : text)
    image.cells.at(row, column++) = Cell{static_cast<std::uint8_t>(c), image.attribute};
  image.cursorRow = row;
  image.cursorColumn = column;
}

#define SKIP_WITHOUT_CONSOLE(console) \
  if (!(console).available())         \
  GTEST_SKIP() << "no console: these tests run in one when the console test starts them"
