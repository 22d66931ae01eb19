#include "host/windows/console_keys.h"

#include "host/key_decoder.h"
#include "host/windows/control_events.h"

namespace {

bool isModifierOrLock(WORD key) {
  switch (key) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL: return true;
    default: return false;
  }
}

}  // namespace

std::optional<KeyCode> keyOfEvent(const KEY_EVENT_RECORD& event) {
  if (!event.bKeyDown) return std::nullopt;
  switch (event.wVirtualKeyCode) {
    case VK_RETURN: return kKeyEnter;
    case VK_BACK: return kKeyBackspace;
    case VK_ESCAPE: return kKeyEscape;
    case VK_LEFT: return kKeyLeftArrow;
    default: break;
  }
  WCHAR c = event.uChar.UnicodeChar;
  if (c == 0 && isModifierOrLock(event.wVirtualKeyCode)) return std::nullopt;
  if (c == 0) return kKeyOther;
  if (c >= 0x80) return keyOfCharacterBeyondAscii(c);
  return static_cast<KeyCode>(c);
}

KeyEvent ConsoleKeyboard::nextKey() {
  for (;;) {
    // The break request wins over keys already waiting: they are discarded.
    if (breakEventPending()) return {KeyEvent::Kind::Break};
    if (repeats_ > 0) {
      --repeats_;
      return {KeyEvent::Kind::Key, repeated_};
    }
    if (next_ < end_) {
      take(records_[next_++]);
      continue;
    }
    if (ended_) return {KeyEvent::Kind::EndOfInput};
    readEvents();
  }
}

void ConsoleKeyboard::take(const INPUT_RECORD& record) {
  if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
    if (display_) display_->redraw();
    return;
  }
  if (record.EventType != KEY_EVENT) return;
  std::optional<KeyCode> key = keyOfEvent(record.Event.KeyEvent);
  if (!key) return;
  repeated_ = *key;
  repeats_ = record.Event.KeyEvent.wRepeatCount > 0 ? record.Event.KeyEvent.wRepeatCount : 1;
}

// Waits for input events or the wake-up, then takes the events there are:
// the console's input is signalled while it holds any, so the read that
// follows never blocks.
void ConsoleKeyboard::readEvents() {
  HANDLE handles[2] = {input_, wake_};
  DWORD count = wake_ ? 2 : 1;
  DWORD woken = ::WaitForMultipleObjects(count, handles, FALSE, INFINITE);
  if (woken == WAIT_OBJECT_0 + 1) return;  // the break request, looked at next
  if (woken != WAIT_OBJECT_0) {
    ended_ = true;
    return;
  }
  DWORD read = 0;
  if (!::ReadConsoleInputW(input_, records_, sizeof records_ / sizeof records_[0], &read)) {
    ended_ = true;
    return;
  }
  next_ = 0;
  end_ = static_cast<int>(read);
}
