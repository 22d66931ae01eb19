#include "app/given_answers.h"

#include <utility>

#include "console/console.h"
#include "seam/cp866.h"

namespace {

// The length of the UTF-8 sequence that `lead` begins; 0 for a byte that
// begins none.
int sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// A character beyond ASCII types its code page 866 code, as on a keyboard;
// none below 80h (the glyphs of control codes) and not the no-break space.
KeyCode keyOfCodePoint(char32_t codePoint) {
  const int code = cp866FromCodePoint(codePoint);
  if (code < 0x80 || code == 0xFF) return kKeyOther;
  return static_cast<KeyCode>(code);
}

}  // namespace

std::vector<KeyCode> keysOfText(std::string_view text) {
  std::vector<KeyCode> keys;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int length = sequenceLength(lead);
    if (length == 1) {
      keys.push_back(isCharacterKey(lead) ? lead : kKeyOther);
      ++at;
      continue;
    }
    bool whole = length > 0 && at + static_cast<std::size_t>(length) <= text.size();
    char32_t codePoint = lead & (0x7F >> length);
    for (int k = 1; whole && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(k)]);
      whole = (next & 0xC0) == 0x80;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    keys.push_back(whole ? keyOfCodePoint(codePoint) : kKeyOther);
    at += whole ? static_cast<std::size_t>(length) : 1;
  }
  return keys;
}

void giveAnswers(Console& console, const char* coefficient, const char* system) {
  // A run without answers given reserves no room for them.
  if (coefficient == nullptr && system == nullptr) return;
  for (const char* given : {coefficient, system}) {
    if (given == nullptr) {
      console.given.give({});
      continue;
    }
    std::vector<KeyCode> keys = keysOfText(given);
    keys.push_back(kKeyEnter);
    console.given.give(std::move(keys));
  }
}
