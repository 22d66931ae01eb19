// Arbitrary bytes, cut by waits at arbitrary points, through the key
// decoder: it must never fail, never emit a key the line editor does not
// know, never emit more keys than bytes, and settle after every wait.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/key_decoder.h"

namespace {

bool isKnownKey(KeyCode key) {
  return (key >= 0x20 && key <= 0x7E) || key == kKeyBackspace || key == kKeyEnter ||
         key == kKeyEscape || key == kKeyLeftArrow || key == kKeyOther;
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
  auto drain = [&] {
    int ready = 0;
    while (decoder.hasKey()) {
      check(isKnownKey(decoder.takeKey()));
      check(++ready <= 2);
      ++keys;
    }
    check(keys <= fed);
  };
  for (char c : stream) {
    decoder.feed(static_cast<std::uint8_t>(c));
    ++fed;
    drain();
    if (nextWait-- == 0) {
      decoder.timeout();
      drain();
      check(!decoder.waiting());
      nextWait = provider.ConsumeIntegralInRange<std::size_t>(0, 16);
    }
  }
  decoder.timeout();
  drain();
  check(!decoder.waiting());
  // Every byte ends up in some key or in a sequence that became one.
  check(fed == 0 || keys > 0);
  return 0;
}
