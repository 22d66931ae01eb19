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

// A key that types a character: printable ASCII and the characters of code
// page 866 beyond it (Cyrillic letters among them); FFh, the no-break space,
// would look like the blank that number entry skips but is not it.
constexpr bool isCharacterKey(KeyCode key) {
  return (key >= 0x20 && key <= 0x7E) || (key >= 0x80 && key <= 0xFE);
}

struct KeyEvent {
  enum class Kind {
    Key,          // `code` is the key
    Break,        // the break request arrived while waiting
    EndOfInput,   // no key will ever come: the input has ended
    InputFailed,  // the input cannot be read; `failure` says why
  };
  Kind kind;
  KeyCode code = 0;
  // For InputFailed: the system's words.
  const char* failure = "";
};
