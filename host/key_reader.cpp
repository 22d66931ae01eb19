/*
 * Turns bytes into key events, trying in order a break, a decoded key, a buffered byte, the end,
 * then a new wait.
 */
#include "host/key_reader.h"

KeyEvent KeyReader::nextKey() {
  for (;;) {
    if (source_.breakRequested()) return {KeyEvent::Kind::Break};
    if (decoder_.hasKey()) return {KeyEvent::Kind::Key, decoder_.takeKey()};
    if (next_ < end_) {
      decoder_.feed(bytes_[next_++]);
      continue;
    }
    if (ended_) {
      // A sequence cut off by the end of input is complete as it stands.
      decoder_.timeout();
      // With nothing held timeout() gives no key, and the input is over.
      if (decoder_.hasKey()) continue;
      return {KeyEvent::Kind::EndOfInput};
    }
    int got = 0;
    // Only a terminal's unfinished sequence limits the wait.
    int timeoutMs = decoder_.waiting() && timed_ ? kSequenceWaitMs : -1;
    switch (source_.waitForBytes(bytes_, sizeof bytes_, got, timeoutMs)) {
      case ByteSource::Wait::Bytes:
        next_ = 0;
        end_ = got;
        break;
      case ByteSource::Wait::Timeout: decoder_.timeout(); break;
      case ByteSource::Wait::Woken: break;
      case ByteSource::Wait::Ended: ended_ = true; break;
    }
  }
}
