#include "host/key_reader.h"

namespace {
constexpr std::uint8_t kInterruptCharacter = 0x03;
}  // namespace

KeyEvent KeyReader::nextKey() {
  for (;;) {
    if (interrupted_ || source_.breakRequested()) return {KeyEvent::Kind::Break};
    if (decoder_.hasKey()) return {KeyEvent::Kind::Key, decoder_.takeKey()};
    if (next_ < end_) {
      std::uint8_t byte = bytes_[next_++];
      if (origin_ == ByteOrigin::Terminal && byte == kInterruptCharacter) {
        interrupted_ = true;
        continue;
      }
      decoder_.feed(byte);
      continue;
    }
    if (ended_) {
      // A sequence cut off by the end of input is complete as it stands.
      decoder_.timeout();
      if (decoder_.hasKey()) continue;
      if (failed_) return {KeyEvent::Kind::InputFailed, 0, source_.failure()};
      return {KeyEvent::Kind::EndOfInput};
    }
    int got = 0;
    bool timed = origin_ == ByteOrigin::Terminal;
    int timeoutMs = decoder_.waiting() && timed ? kSequenceWaitMs : -1;
    switch (source_.waitForBytes(bytes_, sizeof bytes_, got, timeoutMs)) {
      case ByteSource::Wait::Bytes:
        next_ = 0;
        end_ = got;
        break;
      case ByteSource::Wait::Timeout: decoder_.timeout(); break;
      case ByteSource::Wait::Woken: break;
      case ByteSource::Wait::Ended: ended_ = true; break;
      case ByteSource::Wait::Failed:
        ended_ = true;
        failed_ = true;
        break;
    }
  }
}
