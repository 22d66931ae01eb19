#include "numbers/picture.h"

#include <cstring>

#include "numbers/plain_form.h"
#include "runtime/program_end.h"

namespace {

// A plain text whose exponent lies below this is laid out as zero.
constexpr int kLowestShownExponent = -36;
constexpr int kMaxPlainLength = sizeof(PlainText::text) - 1;
// The longest digit run: 36 zeros, the 16 digits of a plain text and zeros up
// to the integer positions of a field (a value that needs more overflows
// before its digits are placed), then filled to the fraction positions.
constexpr int kMaxRunDigits = 2 * kMaxPictureLength + 64;

// The widest piece: all the literal text of a picture but its one field
// character, then "%" and the plain text in place of that field.
static_assert((kMaxPictureLength - 1) + 1 + kMaxPlainLength <=
              static_cast<int>(sizeof(Piece::text)));

// The digits of a value with the point left out: `integer` of them stand
// before the point, `fraction` after it.
struct DigitRun {
  char digits[kMaxRunDigits];
  int count = 0;
  int integer = 0;
  int fraction = 0;
  bool negative = false;

  void insertZerosInFront(int zeros) {
    std::memmove(digits + zeros, digits, count);
    std::memset(digits, '0', zeros);
    count += zeros;
  }
  void appendZeros(int zeros) {
    std::memset(digits + count, '0', zeros);
    count += zeros;
  }
};

bool isFieldCharacter(char c) { return c == '#' || c == '.'; }

void append(Piece& piece, std::string_view text) {
  std::memcpy(piece.text + piece.length, text.data(), text.size());
  piece.length += static_cast<int>(text.size());
}

void appendLiterals(ActivePicture& active, Piece& piece) {
  while (active.position < active.length && !isFieldCharacter(active.text[active.position])) {
    piece.text[piece.length++] = active.text[active.position++];
  }
}

// A field is one unbroken run of "#" with at most one point among them; a
// second point begins the next field.
PictureField readField(ActivePicture& active) {
  PictureField field;
  bool afterPoint = false;
  for (; active.position < active.length; ++active.position, ++field.width) {
    char c = active.text[active.position];
    if (c == '.' && afterPoint) break;
    if (c == '.') {
      afterPoint = true;
    } else if (c == '#') {
      ++(afterPoint ? field.fractionPositions : field.integerPositions);
    } else {
      break;
    }
  }
  return field;
}

// The sign, the digits and the exponent after "E" of a plain text.
int readPlain(const PlainText& plain, DigitRun& run) {
  run.negative = plain.text[0] == '-';
  int at = 1;
  bool afterPoint = false;
  for (; plain.text[at] == '.' || (plain.text[at] >= '0' && plain.text[at] <= '9'); ++at) {
    if (plain.text[at] == '.') {
      afterPoint = true;
      continue;
    }
    run.digits[run.count++] = plain.text[at];
    ++(afterPoint ? run.fraction : run.integer);
  }
  if (plain.text[at] != 'E') return 0;
  int sign = plain.text[at + 1] == '-' ? -1 : 1;
  int exponent = 0;
  for (at += 2; plain.text[at] >= '0' && plain.text[at] <= '9'; ++at)
    exponent = exponent * 10 + (plain.text[at] - '0');
  return sign * exponent;
}

// Drops the digits beyond `places` decimals, away from zero on a 5.
void roundAt(DigitRun& run, int places) {
  int keep = run.integer + places;
  bool up = run.digits[keep] >= '5';
  run.count = keep;
  run.fraction = places;
  if (!up) return;
  int at = keep - 1;
  while (at >= 0 && run.digits[at] == '9') run.digits[at--] = '0';
  if (at >= 0) {
    ++run.digits[at];
    return;
  }
  run.insertZerosInFront(1);
  run.digits[0] = '1';
  ++run.integer;
}

// The digits of the plain text with the point where the field needs it;
// false when they already need more integer positions than the field has.
bool placeDigits(const PlainText& plain, const PictureField& field, DigitRun& run) {
  int exponent = readPlain(plain, run);
  // Zero has no integer digit to show: a field without integer positions
  // takes it as well as any fraction below one.
  bool zero = run.count == 1 && run.digits[0] == '0';
  if (zero || exponent < kLowestShownExponent) {
    run = DigitRun{};
    run.appendZeros(field.fractionPositions);
    run.fraction = field.fractionPositions;
    return true;
  }
  run.integer += exponent;
  run.fraction -= exponent;
  if (run.integer > field.integerPositions) return false;
  if (run.integer < 0) {
    run.insertZerosInFront(-run.integer);
    run.integer = 0;
  }
  if (run.fraction < 0) {
    run.appendZeros(-run.fraction);
    run.fraction = 0;
  }
  if (run.fraction > field.fractionPositions) roundAt(run, field.fractionPositions);
  run.appendZeros(field.fractionPositions - run.fraction);
  run.fraction = field.fractionPositions;
  return true;
}

// The field filled from its right end, blanks in what is left; false when the
// characters need more positions than the field has.
bool appendField(Piece& piece, const DigitRun& run, const PictureField& field) {
  int f = field.fractionPositions;
  if (run.integer > field.integerPositions) return false;
  bool zeroBeforePoint = run.integer == 0 && field.integerPositions > 0;
  int needed = f + (f > 0) + run.integer + zeroBeforePoint + run.negative;
  if (needed > field.width) return false;
  for (int blanks = field.width - needed; blanks > 0; --blanks) piece.text[piece.length++] = ' ';
  if (run.negative) piece.text[piece.length++] = '-';
  append(piece, {run.digits, static_cast<std::size_t>(run.integer)});
  if (zeroBeforePoint) piece.text[piece.length++] = '0';
  if (f > 0) piece.text[piece.length++] = '.';
  append(piece, {run.digits + run.integer, static_cast<std::size_t>(f)});
  return true;
}

// "%" and the plain text, unrounded, without its leading blank.
void appendOverflow(Piece& piece, const PlainText& plain) {
  std::string_view text = plain.view();
  if (text.front() == ' ') text.remove_prefix(1);
  piece.text[piece.length++] = '%';
  append(piece, text);
}

}  // namespace

void beginPicture(ActivePicture& active, std::string_view picture, Location where) {
  if (picture.size() > static_cast<std::size_t>(kMaxPictureLength))
    raiseError(kErrorBadArgument, where);
  std::memcpy(active.text, picture.data(), picture.size());
  active.length = static_cast<int>(picture.size());
  active.position = 0;
}

Piece formatField(ActivePicture& active, Extended value, Location where) {
  Piece piece;
  appendLiterals(active, piece);
  if (active.position == active.length) raiseError(kErrorBadArgument, where);
  PictureField field = readField(active);
  bool fieldEndsPicture = active.position == active.length;
  if (fieldEndsPicture) active.position = 0;
  PlainText plain = formatPlain(value, where);
  DigitRun run;
  if (!placeDigits(plain, field, run) || !appendField(piece, run, field))
    appendOverflow(piece, plain);
  if (fieldEndsPicture) return piece;
  appendLiterals(active, piece);
  if (active.position == active.length) active.position = 0;
  return piece;
}
