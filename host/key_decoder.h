#pragma once
// Turns the bytes a keyboard sends into the keys the line editor knows.
//
// Pure: no clock and no input of its own. The caller feeds the bytes in the
// order they arrive and says when no further byte came within the wait for
// the rest of a sequence (timeout), or that no byte will ever come.
//
//   printable ASCII 20h ... 7Eh   the character
//   CR, LF, CR LF                 Enter (a line end typed ahead before the
//                                 terminal was set up arrives as LF)
//   7Fh, 08h                      Backspace
//   ESC alone                     Esc
//   ESC [ D, ESC O D              Left arrow
//   any other CSI or SS3 sequence one key without a character (kKeyOther)
//   ESC [ M and three bytes       an X10 mouse report: one kKeyOther
//   a multi-byte UTF-8 character  its code page 866 code 80h ... FEh
//                                 (keyOfCharacterBeyondAscii), or one
//                                 kKeyOther
//   any other byte                one kKeyOther
//
// ESC followed by any byte but "[" or "O" is Esc, and the byte counts on its
// own: keys typed ahead arrive without their timing, and an Esc typed
// between two digits must not swallow the second. The string introducers
// (ESC ] , ESC P, ESC _, ESC ^, ESC X) are no exception: a keyboard sends
// none, and reading on to a string terminator would swallow whatever is
// typed after an Esc.
//
// A terminal sends a sequence, a mouse report too, in one piece; a wait or
// the end of the input inside one ends it as it stands, and the bytes after
// count on their own.

#include <cstdint>

#include "seam/keys.h"

// The key of a character beyond ASCII, from a terminal or a console alike:
// its code 80h ... FEh in code page 866, which the display shows as the same
// character: the letters Ё ё А ... я and Є є Ї ї Ў ў, the shades, box
// drawing and blocks, and ° ∙ · √ № ¤ ■. Anything else is kKeyOther: a
// character the code page lacks; one whose code is below 80h, since the
// code page's glyphs for control codes (☺ for 01h, ⌂ for 7Fh) would arrive
// as Ctrl keys and DEL; and the no-break space, FFh, which shows as a blank
// but is not the blank that number entry skips.
KeyCode keyOfCharacterBeyondAscii(char32_t codePoint);

// The key of any character typed, given as its code point: printable ASCII
// as it is, the rest as keyOfCharacterBeyondAscii has it (a control
// character, which a keyboard sends as a key of its own, is kKeyOther).
KeyCode keyOfCharacter(char32_t codePoint);

class KeyDecoder {
 public:
  // One byte of input. Call only when no key is ready: one byte yields at
  // most two keys (an unfinished sequence and the byte that broke it).
  void feed(std::uint8_t byte);
  // No byte came within the wait: what is held is complete as it stands.
  void timeout();

  bool hasKey() const { return count_ > 0; }
  KeyCode takeKey();
  // Part of a sequence is held; only a further byte or timeout() settles it.
  bool waiting() const { return state_ != State::Ground; }

 private:
  enum class State { Ground, Escape, Csi, CsiLinuxFunction, Ss3, MouseReport, Utf8 };

  void emit(KeyCode key);
  void ground(std::uint8_t byte);
  void escape(std::uint8_t byte);
  void controlSequence(std::uint8_t byte);
  void linuxFunction(std::uint8_t byte);
  void sequenceByte(std::uint8_t byte);
  void mouseReport(std::uint8_t byte);
  void breakOff(std::uint8_t byte);
  void utf8(std::uint8_t byte);
  void beginUtf8(std::uint8_t lead, int continuations);

  State state_ = State::Ground;
  bool afterCr_ = false;            // an LF right after CR is the same Enter
  bool sequenceEmpty_ = true;       // no parameter or intermediate byte yet
  bool firstCsiByte_ = false;       // the byte right after "ESC ["
  int remaining_ = 0;               // bytes still to come of a mouse report or a UTF-8 character
  char32_t codePoint_ = 0;          // of the UTF-8 character, the bits so far
  char32_t smallestCodePoint_ = 0;  // that needs as many bytes as it has
  KeyCode keys_[2] = {};
  int first_ = 0;
  int count_ = 0;
};
