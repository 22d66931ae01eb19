#pragma once
// Keystrokes as the program sees them: the low byte is the character code
// (code page 866), the high byte a scan code for keys without a character.

#include <cstdint>

using KeyCode = std::uint16_t;

constexpr KeyCode kKeyBackspace = 0x08;
constexpr KeyCode kKeyEnter = 0x0D;
constexpr KeyCode kKeyEscape = 0x1B;
constexpr KeyCode kKeyLeftArrow = 0x4B00;
// Any other key without a character (other arrows, function keys, escape
// sequences, characters code page 866 lacks): the editor ignores it.
constexpr KeyCode kKeyOther = 0x0000;

struct KeyEvent {
  enum class Kind {
    Key,         // `code` is the key
    Break,       // the break request arrived while waiting
    EndOfInput,  // no key will ever come
  };
  Kind kind;
  KeyCode code = 0;
};
