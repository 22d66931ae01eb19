/*
 * Computes in integers what the x87 unit does with its 80-bit values: arithmetic, comparison,
 * rounding to whole numbers and conversion to and from the built-in floating types. An arithmetic
 * operation first settles NaN, infinity and zero, then unpacks its operands into a normalized
 * significand and an exponent, works in 128 bits and leaves the one rounding to roundAndPack.
 * Whatever falls below those 128 bits survives as a sticky lowest bit, enough to tell a tie from a
 * value just above it. The special cases must come first, since unpacking needs a finite nonzero
 * value.
 */
#include "runtime/extended_portable.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <ostream>

#include "runtime/wide_integer.h"

namespace {

// A field f gives the significand's leading bit the weight 2^(f - 16383), so 1 is field 16383 with
// significand 2^63.
constexpr int kBias = 16383;
constexpr int kMaxField = 0x7FFF;
constexpr std::uint16_t kSign = 0x8000;
// The 80-bit format stores this bit, where float and double imply it, so infinity carries it as
// well.
constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
// Far beyond any scaling that still leaves a finite nonzero result.
constexpr int kScaleLimit = 1 << 17;

// A value's bit pattern and back; memcpy, since not every C++ library this
// builds with has std::bit_cast.
template <typename Bits, typename Value>
Bits bitsOf(Value value) {
  static_assert(sizeof(Bits) == sizeof(Value));
  Bits bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

template <typename Value, typename Bits>
Value valueOfBits(Bits bits) {
  static_assert(sizeof(Bits) == sizeof(Value));
  Value value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The field must lie in 0 ... kMaxField, as a larger one would run into the sign bit. Nothing is
// normalized or rounded here.
PortableExtended pack(bool negative, int field, std::uint64_t significand) {
  return PortableExtended::fromBits(static_cast<std::uint16_t>((negative ? kSign : 0) | field),
                                    significand);
}

PortableExtended zero(bool negative) { return pack(negative, 0, 0); }
PortableExtended infinity(bool negative) { return pack(negative, kMaxField, kLeadingBit); }
// The x87 unit's answer to an invalid operation, the "indefinite".
PortableExtended defaultNaN() { return pack(true, kMaxField, kLeadingBit | kQuietBit); }
PortableExtended quieted(PortableExtended x) {
  return PortableExtended::fromBits(x.signAndExponent(), x.significand() | kQuietBit);
}

int exponentField(PortableExtended x) { return x.signAndExponent() & kMaxField; }
bool isZero(PortableExtended x) { return exponentField(x) == 0 && x.significand() == 0; }

// A finite nonzero value: significand x 2^(exponent - kBias - 63), the
// leading bit of the significand set; a subnormal gets an exponent below 1.
struct Unpacked {
  bool negative;
  int exponent;
  std::uint64_t significand;
};

// x must not be zero, whose shift of 64 would be undefined. Field 0 has the scale of field 1,
// hence 1 - shift: the smallest subnormal, significand 1, shifts by 63 and becomes 2^63 with
// exponent -62.
Unpacked unpack(PortableExtended x) {
  const int field = exponentField(x);
  if (field != 0) return {x.isNegative(), field, x.significand()};
  const int shift = std::countl_zero(x.significand());
  return {x.isNegative(), 1 - shift, x.significand() << shift};
}

// Larger in magnitude, comparing exponent first.
bool above(const Unpacked& a, const Unpacked& b) {
  return a.exponent != b.exponent ? a.exponent > b.exponent : a.significand > b.significand;
}

// Gives 128 for zero, which is no valid shift count, so a caller that shifts by the result must
// pass a nonzero value.
int leadingZeros(UInt128 value) {
  const std::uint64_t high = highHalf(value);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(lowHalf(value));
}

// Every bit shifted out is kept as a sticky lowest bit, enough to round right.
UInt128 shiftRightSticky(UInt128 value, int shift) {
  // From 128 places on nothing but the sticky bit is left, and the mask below needs a smaller
  // count.
  if (shift >= 128) return value != 0 ? 1 : 0;
  const UInt128 lost = value & ((static_cast<UInt128>(1) << shift) - 1);
  // Binary 1001 shifted by 2 leaves 10 and loses 01, so the result is 11.
  return value >> shift | (lost != 0 ? 1 : 0);
}

// A tie goes to the even neighbour: with rest equal to half, a kept 2 stays 2 and a kept 3 becomes
// 4.
bool roundsUp(std::uint64_t kept, std::uint64_t rest, std::uint64_t half) {
  return rest > half || (rest == half && (kept & 1) != 0);
}

// The value (high half + low half / 2^64) x 2^(exponent - kBias - 63), the
// leading bit of the high half set, rounded to nearest at 64 bits; below the
// normal range it is rounded on the subnormal grid, beyond it is infinite.
PortableExtended roundAndPack(bool negative, int exponent, UInt128 value) {
  if (exponent >= kMaxField) return infinity(negative);
  if (exponent <= 0) {
    // The shift comes before the rounding, so that a subnormal is rounded once, on its own grid.
    // Exponent 0 already needs one place, because field 0 has the scale of field 1.
    value = shiftRightSticky(value, 1 - exponent);
    exponent = 0;
  }
  std::uint64_t significand = highHalf(value);
  if (roundsUp(significand, lowHalf(value), kLeadingBit)) {
    ++significand;
    // A significand of all ones wraps to 0 when rounded up. It stands for 2^64, which is 2^63 with
    // the exponent one higher.
    if (significand == 0) {
      significand = kLeadingBit;
      if (++exponent >= kMaxField) return infinity(negative);
    }
  }
  if (exponent == 0 && (significand & kLeadingBit) != 0)
    exponent = 1;  // rounded up to the smallest normal
  return pack(negative, exponent, significand);
}

// At least one operand must be a NaN. Of two, the one with the larger significand wins, a if they
// are equal, and the winner keeps its sign and payload.
PortableExtended nanResult(PortableExtended a, PortableExtended b) {
  if (!a.isNaN()) return quieted(b);
  if (!b.isNaN()) return quieted(a);
  return quieted(b.significand() > a.significand() ? b : a);
}

PortableExtended addMagnitudes(bool negative, const Unpacked& larger, const Unpacked& smaller) {
  // One bit of headroom for the carry.
  const UInt128 big = static_cast<UInt128>(larger.significand) << 63;
  // The larger operand comes first so that this shift count is never negative.
  const UInt128 small = shiftRightSticky(static_cast<UInt128>(smaller.significand) << 63,
                                         larger.exponent - smaller.exponent);
  UInt128 sum = big + small;
  int exponent = larger.exponent + 1;
  // With no carry the sum moves back up one place. 1 + 1 is 2^126 + 2^126 = 2^127 and keeps the
  // raised exponent; 1 + 0.5 stays below 2^127 and returns to the exponent of 1.
  if ((sum >> 127) == 0) {
    sum <<= 1;
    --exponent;
  }
  return roundAndPack(negative, exponent, sum);
}

PortableExtended subtractMagnitudes(bool negative, const Unpacked& larger,
                                    const Unpacked& smaller) {
  // No headroom is needed, as a difference cannot carry. Bits are lost only when the exponents
  // differ by more than 64, and from a difference of 2 on the result moves up by at most one
  // place, so the sticky bit stays far below the rounding point.
  const UInt128 big = static_cast<UInt128>(larger.significand) << 64;
  const UInt128 small = shiftRightSticky(static_cast<UInt128>(smaller.significand) << 64,
                                         larger.exponent - smaller.exponent);
  const UInt128 difference = big - small;
  // The difference is never zero, since add calls this only when one magnitude is above the other.
  // For 1 - 0.75 it is 2^125, so the shift is 2 and the exponent drops by 2, giving 0.25.
  const int shift = leadingZeros(difference);
  return roundAndPack(negative, larger.exponent - shift, difference << shift);
}

PortableExtended addNonFinite(PortableExtended a, PortableExtended b) {
  if (a.isNaN() || b.isNaN()) return nanResult(a, b);
  // With the NaNs gone, a finite a means that b is the infinity.
  if (a.isFinite()) return b;
  if (b.isFinite() || a.isNegative() == b.isNegative()) return a;
  return defaultNaN();  // infinities of opposite signs
}

PortableExtended add(PortableExtended a, PortableExtended b) {
  if (!a.isFinite() || !b.isFinite()) return addNonFinite(a, b);
  // Two zeros give -0 only when both are negative.
  if (isZero(a)) return isZero(b) ? zero(a.isNegative() && b.isNegative()) : b;
  if (isZero(b)) return a;
  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  // Both helpers take the larger magnitude first: they shift by the exponent difference and
  // subtract without a sign.
  if (x.negative == y.negative)
    return above(y, x) ? addMagnitudes(x.negative, y, x) : addMagnitudes(x.negative, x, y);
  if (above(x, y)) return subtractMagnitudes(x.negative, x, y);
  if (above(y, x)) return subtractMagnitudes(y.negative, y, x);
  return zero(false);  // an exact cancellation is +0 when rounding to nearest
}

PortableExtended multiplyNonFinite(PortableExtended a, PortableExtended b, bool negative) {
  if (a.isNaN() || b.isNaN()) return nanResult(a, b);
  if (isZero(a) || isZero(b)) return defaultNaN();  // zero times infinity
  return infinity(negative);
}

// The order of the tests decides the mixed cases: infinity / 0 is met as an infinite dividend and
// stays infinite, 0 / infinity as an infinite divisor and gives zero. Only finite operands reach
// the test for a zero divisor.
PortableExtended divideSpecial(PortableExtended a, PortableExtended b, bool negative) {
  if (a.isNaN() || b.isNaN()) return nanResult(a, b);
  if (!a.isFinite()) return b.isFinite() ? infinity(negative) : defaultNaN();
  if (!b.isFinite()) return zero(negative);
  if (isZero(b)) return isZero(a) ? defaultNaN() : infinity(negative);
  return zero(negative);  // zero divided by a finite nonzero value
}

enum class Direction { Nearest, Down, TowardZero };

// |x| < 1, not zero.
PortableExtended fractionToWhole(bool negative, int exponent, std::uint64_t significand,
                                 Direction direction) {
  bool one = false;
  // Exponent kBias - 1 covers 0.5 up to 1, and a significand above the leading bit excludes 0.5
  // itself, a tie that goes to the even 0. So 0.75 gives 1 and 0.5 gives 0.
  if (direction == Direction::Nearest) one = exponent == kBias - 1 && significand > kLeadingBit;
  if (direction == Direction::Down) one = negative;
  // The sign survives on a zero too: -0.25 rounded to nearest is -0.
  return one ? pack(negative, kBias, kLeadingBit) : zero(negative);
}

PortableExtended toWhole(PortableExtended x, Direction direction) {
  if (!x.isFinite()) return x.isNaN() ? quieted(x) : x;
  const int field = exponentField(x);
  // From 2^63 on, the lowest bit of the significand weighs at least 1, so the value is whole
  // already.
  if (field >= kBias + 63 || isZero(x)) return x;
  const bool negative = x.isNegative();
  // Magnitudes below 1 must leave here, or fractionBits would reach 64 and the shift of unit would
  // be undefined.
  if (field < kBias) return fractionToWhole(negative, field, x.significand(), direction);
  const int fractionBits = kBias + 63 - field;
  const std::uint64_t unit = std::uint64_t{1} << fractionBits;
  const std::uint64_t fraction = x.significand() & (unit - 1);
  std::uint64_t whole = x.significand() - fraction;
  bool up = false;
  // For 2.5 fractionBits is 62 and the fraction is 2^61, exactly half a unit. The whole part 2 is
  // even, so it stays; 3.5 has the same fraction but an odd 3, and goes up.
  if (direction == Direction::Nearest) up = roundsUp(whole >> fractionBits, fraction, unit >> 1);
  // Truncating the magnitude moves a negative value up, so rounding down needs one more unit: -2.5
  // becomes -3.
  if (direction == Direction::Down) up = negative && fraction != 0;
  if (!up) return pack(negative, field, whole);
  whole += unit;
  // The sum wraps to 0 when it reaches the next power of two: 3.5 goes from 3 x 2^62 to 2^64,
  // which is 4 with the field one higher.
  if (whole == 0) return pack(negative, field + 1, kLeadingBit);
  return pack(negative, field, whole);
}

// The bits of an IEEE format with `Digits` significand bits and exponents
// up to `MaxExponent`, the sign left out, rounded to nearest.
template <int Digits, int MaxExponent>
std::uint64_t narrowBits(const Unpacked& u) {
  constexpr int kMinExponent = 1 - MaxExponent;
  constexpr std::uint64_t kInfinity = static_cast<std::uint64_t>(2 * MaxExponent + 1)
                                      << (Digits - 1);
  int exponent = u.exponent - kBias;
  if (exponent > MaxExponent) return kInfinity;
  // The shift leaves the kept bits in the high half and the lost ones in the low half. For a float
  // it is 40, and more below 2^-126: 2^-149 needs 23 more, 63 in all, and leaves 1, the smallest
  // subnormal.
  const int shift = 64 - Digits + (exponent < kMinExponent ? kMinExponent - exponent : 0);
  const UInt128 value = shiftRightSticky(static_cast<UInt128>(u.significand) << 64, shift);
  std::uint64_t kept = highHalf(value);
  if (roundsUp(kept, lowHalf(value), kLeadingBit)) ++kept;
  // A subnormal's bits are its significand; one rounded up to the smallest
  // normal carries into the exponent field by itself.
  if (exponent < kMinExponent) return kept;
  // Rounding up all ones gives exactly 2^Digits, so halving it loses nothing.
  if (kept >> Digits != 0) {
    kept >>= 1;
    if (++exponent > MaxExponent) return kInfinity;
  }
  // The leading bit is implied in the narrower format and is masked off. For 1 as a float this
  // leaves fraction 0 and field 127, the bits 0x3F800000.
  const std::uint64_t fraction = kept & ((std::uint64_t{1} << (Digits - 1)) - 1);
  return static_cast<std::uint64_t>(exponent + MaxExponent) << (Digits - 1) | fraction;
}

// The bits of a narrower IEEE format: `Digits` significand bits, `Width` bits in all.
template <int Digits, int MaxExponent, int Width>
std::uint64_t narrowed(PortableExtended x) {
  constexpr std::uint64_t kSignOut = std::uint64_t{1} << (Width - 1);
  constexpr std::uint64_t kInfinity = static_cast<std::uint64_t>(2 * MaxExponent + 1)
                                      << (Digits - 1);
  const std::uint64_t sign = x.isNegative() ? kSignOut : 0;
  if (x.isNaN()) {
    // The shift lines up the highest payload bits with the narrower fraction. The quiet bit is
    // then set in any case, since a payload cut to zero would otherwise read as infinity.
    const std::uint64_t payload = (x.significand() & ~kLeadingBit) >> (64 - Digits);
    return sign | kInfinity | payload | (std::uint64_t{1} << (Digits - 2));
  }
  if (!x.isFinite()) return sign | kInfinity;
  if (isZero(x)) return sign;
  return sign | narrowBits<Digits, MaxExponent>(unpack(x));
}

// From a narrower IEEE format's fields; exact.
PortableExtended widened(bool negative, int field, std::uint64_t fraction, int digits,
                         int maxExponent) {
  const int maxField = 2 * maxExponent + 1;
  if (field == maxField && fraction == 0) return infinity(negative);
  // A NaN keeps its payload, moved to the top of the fraction, and always comes out quiet.
  if (field == maxField)
    return pack(negative, kMaxField, kLeadingBit | kQuietBit | fraction << (64 - digits));
  const int lowestExponent = 2 - maxExponent - digits;  // of a subnormal's last bit
  // For a float lowestExponent is -149. The float 1 has field 127 and fraction 0, so it becomes
  // 2^23 x 2^(126 - 149) = 1. Field 0 has no implied leading bit and shares the scale of field 1,
  // hence field - 1.
  PortableExtended x = field == 0
                           ? PortableExtended::scaled(fraction, lowestExponent)
                           : PortableExtended::scaled(fraction | std::uint64_t{1} << (digits - 1),
                                                      field - 1 + lowestExponent);
  return negative ? -x : x;
}

}  // namespace

PortableExtended operator+(PortableExtended a, PortableExtended b) { return add(a, b); }

PortableExtended operator-(PortableExtended a, PortableExtended b) {
  // Settled before the negation, so that a NaN in b comes out with its own sign.
  if (b.isNaN()) return nanResult(a, b);
  return add(a, -b);
}

PortableExtended operator*(PortableExtended a, PortableExtended b) {
  const bool negative = a.isNegative() != b.isNegative();
  if (!a.isFinite() || !b.isFinite()) return multiplyNonFinite(a, b, negative);
  if (isZero(a) || isZero(b)) return zero(negative);
  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  // Two significands of at least 2^63 give an exact product of at least 2^126, so at most one
  // shift brings its top bit to place 127. 1.5 x 1.5 = 2.25 needs none and keeps the exponent
  // raised by one; 1 x 1 needs it and gets that one taken off.
  UInt128 product = static_cast<UInt128>(x.significand) * y.significand;
  int exponent = x.exponent + y.exponent - kBias + 1;
  if ((product >> 127) == 0) {
    product <<= 1;
    --exponent;
  }
  return roundAndPack(negative, exponent, product);
}

PortableExtended operator/(PortableExtended a, PortableExtended b) {
  const bool negative = a.isNegative() != b.isNegative();
  if (!a.isFinite() || !b.isFinite() || isZero(a) || isZero(b))
    return divideSpecial(a, b, negative);
  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  // The quotient's first 64 bits, then 64 more and whether anything is left.
  int exponent = x.exponent - y.exponent + kBias;
  UInt128 numerator = static_cast<UInt128>(x.significand) << 63;
  // Doubling a smaller dividend keeps the quotient between 2^63 and 2^64, its leading bit set. For
  // 1 / 3 the exponent ends at kBias - 2 and the quotient is 0xAAAAAAAAAAAAAAAA.
  if (x.significand < y.significand) {
    numerator <<= 1;
    --exponent;
  }
  const std::uint64_t quotient = static_cast<std::uint64_t>(numerator / y.significand);
  const UInt128 remainder =
      static_cast<UInt128>(static_cast<std::uint64_t>(numerator % y.significand)) << 64;
  // The remainder is below the divisor, so this second quotient fits 64 bits as well. For 1 / 3 it
  // is above half, and the last digit of the first one rounds up from A to B.
  const std::uint64_t more = static_cast<std::uint64_t>(remainder / y.significand);
  // Without this bit, a quotient just above a tie would pass for the tie itself.
  const bool inexact = remainder % y.significand != 0;
  return roundAndPack(negative, exponent,
                      static_cast<UInt128>(quotient) << 64 | more | (inexact ? 1 : 0));
}

bool operator==(PortableExtended a, PortableExtended b) {
  if (a.isNaN() || b.isNaN()) return false;
  // The two zeros differ in their sign bit but compare equal.
  if (isZero(a) && isZero(b)) return true;
  return a.signAndExponent() == b.signAndExponent() && a.significand() == b.significand();
}

bool operator<(PortableExtended a, PortableExtended b) {
  if (a.isNaN() || b.isNaN() || (isZero(a) && isZero(b))) return false;
  if (a.isNegative() != b.isNegative()) return a.isNegative();
  // Exponent field and significand in turn order the magnitudes.
  const UInt128 x = static_cast<UInt128>(exponentField(a)) << 64 | a.significand();
  const UInt128 y = static_cast<UInt128>(exponentField(b)) << 64 | b.significand();
  // Among negative values the larger magnitude is the smaller number: -2 < -1 because 1 < 2.
  return a.isNegative() ? y < x : x < y;
}

PortableExtended::PortableExtended(float value) {
  const auto bits = bitsOf<std::uint32_t>(value);
  *this = widened(bits >> 31 != 0, static_cast<int>(bits >> 23) & 0xFF, bits & 0x7FFFFF, 24, 127);
}

PortableExtended::PortableExtended(double value) {
  const auto bits = bitsOf<std::uint64_t>(value);
  *this = widened(bits >> 63 != 0, static_cast<int>(bits >> 52) & 0x7FF,
                  bits & ((std::uint64_t{1} << 52) - 1), 53, 1023);
}

PortableExtended::operator float() const {
  return valueOfBits<float>(static_cast<std::uint32_t>(narrowed<24, 127, 32>(*this)));
}

PortableExtended::operator double() const {
  return valueOfBits<double>(narrowed<53, 1023, 64>(*this));
}

// Where long double is the 80-bit format itself its bits are taken over;
// elsewhere the value is split into exact parts (frexp, ldexp and floor
// round nothing) and rounded here.
PortableExtended::PortableExtended(long double value) {
  if constexpr (std::numeric_limits<long double>::digits == 64) {
    // The ten bytes of the x87 format are the significand, then sign and exponent; the padding
    // that follows is not read.
    std::memcpy(&significand_, &value, sizeof significand_);
    std::memcpy(&signAndExponent_, reinterpret_cast<const char*>(&value) + sizeof significand_,
                sizeof signAndExponent_);
    return;
  }
  const bool negative = std::signbit(value);
  if (std::isnan(value)) {
    *this = pack(negative, kMaxField, kLeadingBit | kQuietBit);
  } else if (std::isinf(value)) {
    *this = infinity(negative);
  } else if (value == 0) {
    *this = zero(negative);
  } else {
    int exponent = 0;
    // frexp gives a fraction from 0.5 up to 1, so top lies between 2^63 and 2^64 and its whole
    // part has the leading bit set, as roundAndPack requires. The same convention gives 1 the
    // exponent 1, hence exponent - 1 below.
    const long double top = std::ldexp(std::frexp(std::fabs(value), &exponent), 64);
    const long double high = std::floor(top);
    const long double rest = std::ldexp(top - high, 64);
    const long double low = std::floor(rest);
    // The next 64 bits fill the low half, and anything still left beyond them becomes the sticky
    // bit.
    const UInt128 bits = static_cast<UInt128>(static_cast<std::uint64_t>(high)) << 64 |
                         static_cast<std::uint64_t>(low) | (rest != low ? 1 : 0);
    *this = roundAndPack(negative, exponent - 1 + kBias, bits);
  }
}

// Exact wherever long double holds 64 bits.
PortableExtended::operator long double() const {
  if constexpr (std::numeric_limits<long double>::digits == 64) {
    long double value = 0;
    std::memcpy(&value, &significand_, sizeof significand_);
    std::memcpy(reinterpret_cast<char*>(&value) + sizeof significand_, &signAndExponent_,
                sizeof signAndExponent_);
    return value;
  }
  const bool negative = isNegative();
  if (isNaN())
    return negative ? -std::numeric_limits<long double>::quiet_NaN()
                    : std::numeric_limits<long double>::quiet_NaN();
  if (!isFinite()) return negative ? -HUGE_VALL : HUGE_VALL;
  if (isZero(*this)) return negative ? -0.0L : 0.0L;
  // The significand is taken as a whole number, hence the 63 subtracted from the exponent: 1 is
  // 2^63 x 2^-63. A long double of fewer bits rounds it in the cast.
  const Unpacked u = unpack(*this);
  const long double magnitude =
      std::ldexp(static_cast<long double>(u.significand), u.exponent - kBias - 63);
  return negative ? -magnitude : magnitude;
}

std::uint64_t PortableExtended::wholeMagnitude() const {
  if (!isFinite() || isZero(*this)) return 0;
  const Unpacked u = unpack(*this);
  const int exponent = u.exponent - kBias;
  // Fractions below 1 give 0, and so does a magnitude of 2^64 or more, which does not fit. For
  // 5.75 the exponent is 2, and the shift by 61 leaves 5.
  if (exponent < 0 || exponent > 63) return 0;
  return u.significand >> (63 - exponent);
}

long long PortableExtended::toInteger() const {
  const std::uint64_t magnitude = wholeMagnitude();
  // The negation is done unsigned, where it wraps instead of overflowing: 5 becomes 2^64 - 5,
  // which converts to -5. The result is the value itself for magnitudes below 2^63.
  return static_cast<long long>(isNegative() ? 0 - magnitude : magnitude);
}

PortableExtended PortableExtended::roundToNearest() const {
  return toWhole(*this, Direction::Nearest);
}
PortableExtended PortableExtended::roundDown() const { return toWhole(*this, Direction::Down); }
PortableExtended PortableExtended::roundTowardZero() const {
  return toWhole(*this, Direction::TowardZero);
}

PortableExtended PortableExtended::timesPowerOfTwo(int n) const {
  if (isNaN()) return quieted(*this);
  if (!isFinite() || isZero(*this)) return *this;
  const Unpacked u = unpack(*this);
  // The limit keeps the exponent sum from overflowing an int. It exceeds the whole span of
  // exponents, so a clamped n still ends in infinity or zero.
  const int scale = n < -kScaleLimit ? -kScaleLimit : n > kScaleLimit ? kScaleLimit : n;
  // The low half is empty, so a result in the normal range is exact and only a subnormal one can
  // round.
  return roundAndPack(u.negative, u.exponent + scale, static_cast<UInt128>(u.significand) << 64);
}

// The special results are those of the library's ilogb. A subnormal reports its true exponent,
// down to -16445 for the smallest, because unpack normalizes it.
int PortableExtended::binaryExponent() const {
  if (isNaN()) return FP_ILOGBNAN;
  if (!isFinite()) return INT_MAX;
  if (isZero(*this)) return FP_ILOGB0;
  return unpack(*this).exponent - kBias;
}

std::ostream& operator<<(std::ostream& out, PortableExtended x) {
  // Where long double has fewer than 64 significand bits, the text shows the value after rounding
  // to that type.
  return out << static_cast<long double>(x);
}
