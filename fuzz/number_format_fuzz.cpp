// The plain and picture forms on any single value and any picture text. The
// first four bytes are the bit pattern of the value (little-endian); the rest,
// if any, is a picture. Stops are observed through the end of the run they cause.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "numbers/picture.h"
#include "numbers/plain_form.h"
#include "runtime/program_end.h"

namespace {

// Seven field positions and seven blanks; checkU depends on both counts and on there being a
// single field.
constexpr std::string_view kU = "##.####       ";
constexpr std::string_view kSevenBlanks = "       ";
// Four bytes of value and up to 300 of picture, so that lengths above the limit of 255 are reached
// too.
constexpr std::size_t kMaxInput = 4 + 300;

void require(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "number output broke the rule: %s\n", rule);
  std::abort();
}

// Runs `action`; the number of the error it stopped with, or 0.
template <typename Action>
int errorOf(Action action) {
  try {
    action();
  } catch (const ProgramEnd& end) {
    // A run that ends for another reason, such as a break, breaks the rule here instead of passing
    // as an error number.
    require(end.reason == EndReason::Error, "a stop is an error stop");
    return end.errorNumber;
  }
  return 0;
}

// A single "#" or "." counts as a field; a picture with neither must stop with error 5.
bool hasField(std::string_view picture) {
  return picture.find_first_of("#.") != std::string_view::npos;
}

void checkPlain(Single value, const PlainText& plain) {
  std::string_view text = plain.view();
  require(text.size() >= 3 && text.size() <= 24, "a plain text has 3 to 24 characters");
  // Negative zero is not below 0, so it must show a blank here.
  require(text.front() == (value < 0 ? '-' : ' '), "the sign position");
  require(text.back() == ' ', "one trailing blank");
  // Drops the sign position and the last blank; the sign is put back after parsing.
  std::string body(text.substr(1, text.size() - 2));
  Extended back = std::strtold(body.c_str(), nullptr);
  if (value < 0) back = -back;
  // Rounding to 16 digits is off by at most 5e-16 of the value. For zero the tolerance is zero, so
  // the text must read back as exactly 0.
  require(std::fabs(back - value) <= 6e-16L * std::fabs(static_cast<Extended>(value)),
          "16 digits of the value");
}

void checkU(Single value, const PlainText& plain) {
  ActivePicture active;
  beginPicture(active, kU, Location::None);
  Piece piece = formatField(active, value, Location::None);
  std::string_view text = piece.view();
  require(active.position == 0, "after U the position is back at 0");
  // The length is tested first, since substr would throw or wrap round on a shorter text.
  require(text.size() > 7 && text.substr(text.size() - 7) == kSevenBlanks,
          "U ends with seven blanks");
  if (text.front() == '%') {
    std::string_view shown = plain.view();
    if (shown.front() == ' ') shown.remove_prefix(1);
    // Leaves out "%" and the seven blanks but keeps the plain form's own last blank. For 123.4f
    // the piece has 26 characters, and the 18 between are "123.4000015258789 ".
    require(text.substr(1, text.size() - 8) == shown, "the overflow text is the plain text");
    return;
  }
  require(text.size() == 14, "a fitting value takes seven positions");
  std::string field(text.substr(0, 7));
  Extended shown = std::strtold(field.c_str(), nullptr);
  // Half a unit of the fourth decimal place, plus a little slack that grows with the value.
  require(std::fabs(shown - value) <= 0.00005L + 1e-15L * std::fabs(static_cast<Extended>(value)),
          "the field is the value to four places");
}

void checkPicture(Single value, std::string_view picture) {
  if (picture.size() > static_cast<std::size_t>(kMaxPictureLength)) {
    ActivePicture active;
    require(errorOf([&] { beginPicture(active, picture, Location::None); }) == 5,
            "a long picture stops with error 5");
    return;
  }
  ActivePicture active;
  beginPicture(active, picture, Location::None);
  // The three values go through one active picture without a new beginPicture, so each starts
  // where the last one left the position.
  const Single values[] = {value, -value, value / 1024};
  for (Single v : values) {
    // The missing field comes first: such a picture gives error 5 even for a value that is not
    // finite.
    int expected = !hasField(picture) ? 5 : std::isfinite(v) ? 0 : 6;
    Piece piece;
    require(errorOf([&] { piece = formatField(active, v, Location::None); }) == expected,
            "the stop of a picture");
    if (expected != 0) return;
    require(piece.length >= 1 && piece.length <= static_cast<int>(sizeof piece.text),
            "the piece fits its buffer");
    // The position must wrap to the start and never rest at the length of the picture.
    require(active.position >= 0 && active.position < static_cast<int>(picture.size()),
            "the position stays in the picture");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A static initialiser runs once per process, so the program is begun before the first input and
  // not again.
  static bool begun = (beginProgram(), true);
  (void)begun;
  if (size < 4 || size > kMaxInput) return 0;
  std::uint32_t bits =
      data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24;
  Single value;
  // Copies the bit pattern unchanged, so infinities, NaNs and denormals are all reached.
  std::memcpy(&value, &bits, sizeof value);
  std::string_view picture(reinterpret_cast<const char*>(data + 4), size - 4);

  if (!std::isfinite(value)) {
    require(errorOf([&] { formatPlain(value, Location::None); }) == 6,
            "formatPlain stops with error 6");
    ActivePicture active;
    beginPicture(active, kU, Location::None);
    require(errorOf([&] { formatField(active, value, Location::None); }) == 6,
            "formatField stops with error 6");
  } else {
    PlainText plain = formatPlain(value, Location::None);
    checkPlain(value, plain);
    checkU(value, plain);
  }
  // Runs for values that are not finite as well, which tests error 6 on arbitrary pictures.
  if (size > 4) checkPicture(value, picture);
  return 0;
}
