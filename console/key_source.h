#pragma once
// Keystrokes as the line editor sees them: the low byte is the character code,
// the high byte a scan code for keys without a character.

#include <cstdint>

using KeyCode = std::uint16_t;

constexpr KeyCode kKeyBackspace = 0x08;
constexpr KeyCode kKeyEnter = 0x0D;
constexpr KeyCode kKeyEscape = 0x1B;
constexpr KeyCode kKeyLeftArrow = 0x4B00;
// Any other key without a character (other arrows, function keys, escape
// sequences, non-ASCII characters): the editor ignores it.
constexpr KeyCode kKeyOther = 0x0000;

struct KeyEvent {
  enum class Kind {
    Key,         // `code` is the key
    Break,       // the break request arrived while waiting
    EndOfInput,  // no key will ever come; ends the run as a break does
  };
  Kind kind;
  KeyCode code = 0;
};

// The keyboard: nextKey() blocks until a key, a break or the end of input.
class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual KeyEvent nextKey() = 0;
};
