#include "host/key_decoder.h"

#include "seam/cp866.h"

namespace {
constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kLf = 0x0A;
constexpr std::uint8_t kBs = 0x08;
constexpr std::uint8_t kDel = 0x7F;

bool isPrintable(std::uint8_t b) { return b >= 0x20 && b <= 0x7E; }
// ECMA-48: parameter bytes 30h-3Fh, intermediate bytes 20h-2Fh, final
// bytes 40h-7Eh.
bool isParameterOrIntermediate(std::uint8_t b) { return b >= 0x20 && b <= 0x3F; }
bool isFinal(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool isContinuation(std::uint8_t b) { return b >= 0x80 && b <= 0xBF; }
}  // namespace

void KeyDecoder::feed(std::uint8_t byte) {
  switch (state_) {
    case State::Ground: return ground(byte);
    case State::Escape: return escape(byte);
    case State::Csi: return controlSequence(byte);
    case State::CsiLinuxFunction: return linuxFunction(byte);
    case State::Ss3: return sequenceByte(byte);
    case State::MouseReport: return mouseReport(byte);
    case State::Utf8: return utf8(byte);
  }
}

void KeyDecoder::timeout() {
  if (state_ == State::Ground) return;
  emit(state_ == State::Escape ? kKeyEscape : kKeyOther);
  state_ = State::Ground;
}

KeyCode KeyDecoder::takeKey() {
  if (count_ == 0) return kKeyOther;
  KeyCode key = keys_[first_];
  first_ = (first_ + 1) % 2;
  --count_;
  return key;
}

void KeyDecoder::emit(KeyCode key) {
  if (count_ == 2) return;
  keys_[(first_ + count_) % 2] = key;
  ++count_;
}

void KeyDecoder::ground(std::uint8_t byte) {
  bool lineEndPending = afterCr_;
  afterCr_ = false;
  if (byte == kCr) {
    afterCr_ = true;
    return emit(kKeyEnter);
  }
  if (byte == kLf) {
    if (!lineEndPending) emit(kKeyEnter);
    return;
  }
  if (byte == kDel || byte == kBs) return emit(kKeyBackspace);
  if (byte == kEsc) {
    state_ = State::Escape;
    return;
  }
  if (isPrintable(byte)) return emit(byte);
  // UTF-8 lead bytes: C2-DF, E0-EF and F0-F4 begin characters of two, three
  // and four bytes. C0, C1 and F5-FF never occur in UTF-8.
  if (byte >= 0xC2 && byte <= 0xDF) return beginUtf8(byte, 1);
  if (byte >= 0xE0 && byte <= 0xEF) return beginUtf8(byte, 2);
  if (byte >= 0xF0 && byte <= 0xF4) return beginUtf8(byte, 3);
  emit(kKeyOther);
}

void KeyDecoder::escape(std::uint8_t byte) {
  sequenceEmpty_ = true;
  if (byte == '[') {
    state_ = State::Csi;
    firstCsiByte_ = true;
    return;
  }
  if (byte == 'O') {
    state_ = State::Ss3;
    return;
  }
  state_ = State::Ground;
  emit(kKeyEscape);
  ground(byte);
}

void KeyDecoder::controlSequence(std::uint8_t byte) {
  bool first = firstCsiByte_;
  firstCsiByte_ = false;
  // The Linux console's F1-F5: ESC [ [ A ... ESC [ [ E.
  if (first && byte == '[') {
    state_ = State::CsiLinuxFunction;
    return;
  }
  // An X10 mouse report: "ESC [ M" and three bytes, the button, column and
  // row, each 32 + its value. With parameters before it, M is a final byte
  // (ESC [ 2 M deletes two lines).
  if (first && byte == 'M') {
    state_ = State::MouseReport;
    remaining_ = 3;
    return;
  }
  sequenceByte(byte);
}

// A report's bytes are 20h-FFh; a control byte cannot be one of them, so it
// breaks the report off and keeps its own meaning (Enter, Esc, Backspace).
void KeyDecoder::mouseReport(std::uint8_t byte) {
  if (byte < 0x20) return breakOff(byte);
  if (--remaining_ > 0) return;
  state_ = State::Ground;
  emit(kKeyOther);
}

void KeyDecoder::linuxFunction(std::uint8_t byte) {
  state_ = State::Ground;
  emit(kKeyOther);
  if (!isFinal(byte)) ground(byte);
}

// CSI and SS3 share their shape: parameter bytes, then one final byte.
void KeyDecoder::sequenceByte(std::uint8_t byte) {
  if (isParameterOrIntermediate(byte)) {
    sequenceEmpty_ = false;
    return;
  }
  if (!isFinal(byte)) return breakOff(byte);
  state_ = State::Ground;
  emit(sequenceEmpty_ && byte == 'D' ? kKeyLeftArrow : kKeyOther);
}

// The sequence so far is one key, the byte that broke it counts on its own.
void KeyDecoder::breakOff(std::uint8_t byte) {
  state_ = State::Ground;
  emit(kKeyOther);
  ground(byte);
}

// The lead byte holds the top bits of the code point: 5, 4 or 3 of them
// before 1, 2 or 3 continuation bytes of 6 bits each.
void KeyDecoder::beginUtf8(std::uint8_t lead, int continuations) {
  state_ = State::Utf8;
  remaining_ = continuations;
  codePoint_ = lead & (0x3F >> continuations);
  // The shortest form is the only valid one: a character written with more
  // bytes than it needs hides what it is.
  smallestCodePoint_ = continuations == 1 ? 0x80 : continuations == 2 ? 0x800 : 0x10000;
}

void KeyDecoder::utf8(std::uint8_t byte) {
  if (!isContinuation(byte)) return breakOff(byte);
  codePoint_ = codePoint_ << 6 | (byte & 0x3F);
  if (--remaining_ > 0) return;
  state_ = State::Ground;
  emit(codePoint_ < smallestCodePoint_ ? kKeyOther : keyOfCharacterBeyondAscii(codePoint_));
}

KeyCode keyOfCharacter(char32_t codePoint) {
  if (codePoint >= 0x20 && codePoint <= 0x7E) return static_cast<KeyCode>(codePoint);
  return keyOfCharacterBeyondAscii(codePoint);
}

KeyCode keyOfCharacterBeyondAscii(char32_t codePoint) {
  int code = cp866FromCodePoint(codePoint);
  if (code < 0x80 || code == 0xFF) return kKeyOther;
  return static_cast<KeyCode>(code);
}
