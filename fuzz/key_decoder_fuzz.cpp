// Arbitrary bytes, cut by waits at arbitrary points, through the key
// decoder: it must never fail, never emit a key the line editor does not
// know, never emit more keys than bytes, and settle after every wait. A
// character comes only from what was typed: an ASCII one is the byte just
// fed, one of code page 866 the UTF-8 form of its character ending there;
// a wait yields no character.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/byte_buffer.h"
#include "host/key_decoder.h"
#include "seam/cp866.h"

namespace {

bool isKnownKey(KeyCode key) {
  return isCharacterKey(key) || key == kKeyBackspace || key == kKeyEnter || key == kKeyEscape ||
         key == kKeyLeftArrow || key == kKeyOther;
}

std::string utf8Of(char32_t cp) {
  ByteBuffer<4> bytes;
  bytes.appendUtf8(cp);
  return std::string(bytes.view());
}

// The first `fed` bytes of `stream` end with the character `key`.
bool typedJustNow(KeyCode key, const std::string& stream, std::size_t fed) {
  std::string typed =
      key < 0x80 ? std::string(1, static_cast<char>(key)) : utf8Of(kCp866CodePoints[key]);
  return fed >= typed.size() && stream.compare(fed - typed.size(), typed.size(), typed) == 0;
}

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

// The input: a stream of bytes, then the gaps (in bytes) between the waits.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  std::string stream = provider.ConsumeRandomLengthString();
  std::size_t nextWait = provider.ConsumeIntegralInRange<std::size_t>(0, 16);

  KeyDecoder decoder;
  std::size_t fed = 0;
  std::size_t keys = 0;
  auto drain = [&](bool afterWait) {
    int ready = 0;
    while (decoder.hasKey()) {
      KeyCode key = decoder.takeKey();
      check(isKnownKey(key));
      if (isCharacterKey(key)) check(!afterWait && typedJustNow(key, stream, fed));
      check(++ready <= 2);
      ++keys;
    }
    check(keys <= fed);
  };
  for (char c : stream) {
    decoder.feed(static_cast<std::uint8_t>(c));
    ++fed;
    drain(false);
    if (nextWait-- == 0) {
      decoder.timeout();
      drain(true);
      check(!decoder.waiting());
      nextWait = provider.ConsumeIntegralInRange<std::size_t>(0, 16);
    }
  }
  decoder.timeout();
  drain(true);
  check(!decoder.waiting());
  // Every byte ends up in some key or in a sequence that became one.
  check(fed == 0 || keys > 0);
  return 0;
}
