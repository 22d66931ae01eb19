#pragma once
// An extended floating type of the program's own, for machines whose long
// double has no 64-bit significand: sign, 15-bit exponent and a 64-bit
// significand with an explicit leading bit, laid out as the 80-bit format.
//
// Every operation rounds once, to nearest with ties to even, at 64 bits, and
// gives the bits an x87 unit gives at 64-bit precision with every exception
// masked: signed zeros, subnormals and infinities alike, and the unit's
// default NaN for an invalid operation. (A NaN operand comes out quieted; of
// two, the one with the larger significand. No input of the program makes a
// NaN, so their payloads are not held to the unit's.)
//
// The program's own values stay far inside the format: the parser's results
// lie within 10^-307 ... 10^325 in magnitude, every variable is a single,
// and the sums, products and quotients of a row's singles stay within
// 10^-170 ... 10^170. Only the tests of the decimal conversion reach the
// edges, with the largest value and the smallest normal and subnormal ones.
//
// Only integer arithmetic is used, so the results do not depend on the
// host's floating-point unit or its rounding mode.

#include <bit>
#include <cstdint>
#include <iosfwd>
#include <limits>

class PortableExtended {
 public:
  constexpr PortableExtended() = default;  // +0
  constexpr PortableExtended(int value) : PortableExtended(static_cast<long long>(value)) {}
  constexpr PortableExtended(long value) : PortableExtended(static_cast<long long>(value)) {}
  constexpr PortableExtended(long long value)
      : PortableExtended(fromMagnitude(value < 0, value < 0
                                                      ? 0 - static_cast<unsigned long long>(value)
                                                      : static_cast<unsigned long long>(value))) {}
  constexpr PortableExtended(unsigned value) : PortableExtended(fromMagnitude(false, value)) {}
  constexpr PortableExtended(unsigned long value) : PortableExtended(fromMagnitude(false, value)) {}
  constexpr PortableExtended(unsigned long long value)
      : PortableExtended(fromMagnitude(false, value)) {}
  PortableExtended(float value);
  PortableExtended(double value);
  // Rounded once to 64 bits where long double is wider.
  PortableExtended(long double value);

  // The raw 80-bit encoding.
  static constexpr PortableExtended fromBits(std::uint16_t signAndExponent,
                                             std::uint64_t significand) {
    PortableExtended x;
    x.signAndExponent_ = signAndExponent;
    x.significand_ = significand;
    return x;
  }
  constexpr std::uint16_t signAndExponent() const { return signAndExponent_; }
  constexpr std::uint64_t significand() const { return significand_; }

  // significand x 2^exponent, exact while the result is a normal number.
  static constexpr PortableExtended scaled(std::uint64_t significand, int exponent) {
    if (significand == 0) return {};
    const int shift = std::countl_zero(significand);
    return fromBits(static_cast<std::uint16_t>(kBias + 63 - shift + exponent),
                    significand << shift);
  }

  explicit operator float() const;
  explicit operator double() const;
  explicit operator long double() const;
  // Toward zero, as a cast does; the value must fit.
  explicit operator int() const { return static_cast<int>(toInteger()); }
  explicit operator long() const { return static_cast<long>(toInteger()); }
  explicit operator long long() const { return toInteger(); }
  explicit operator unsigned long() const { return static_cast<unsigned long>(wholeMagnitude()); }
  explicit operator unsigned long long() const { return wholeMagnitude(); }

  friend PortableExtended operator+(PortableExtended a, PortableExtended b);
  friend PortableExtended operator-(PortableExtended a, PortableExtended b);
  friend PortableExtended operator*(PortableExtended a, PortableExtended b);
  friend PortableExtended operator/(PortableExtended a, PortableExtended b);
  constexpr PortableExtended operator-() const {
    return fromBits(static_cast<std::uint16_t>(signAndExponent_ ^ kSignBit), significand_);
  }
  constexpr PortableExtended operator+() const { return *this; }
  PortableExtended& operator+=(PortableExtended b) { return *this = *this + b; }
  PortableExtended& operator-=(PortableExtended b) { return *this = *this - b; }
  PortableExtended& operator*=(PortableExtended b) { return *this = *this * b; }
  PortableExtended& operator/=(PortableExtended b) { return *this = *this / b; }

  friend bool operator==(PortableExtended a, PortableExtended b);
  friend bool operator<(PortableExtended a, PortableExtended b);
  friend bool operator>(PortableExtended a, PortableExtended b) { return b < a; }
  friend bool operator<=(PortableExtended a, PortableExtended b) { return a < b || a == b; }
  friend bool operator>=(PortableExtended a, PortableExtended b) { return b < a || a == b; }

  constexpr PortableExtended magnitude() const {
    return fromBits(static_cast<std::uint16_t>(signAndExponent_ & ~kSignBit), significand_);
  }
  // To a whole number: nearest with ties to even, down, or toward zero.
  PortableExtended roundToNearest() const;
  PortableExtended roundDown() const;
  PortableExtended roundTowardZero() const;
  // x 2^n, rounded where the result is subnormal.
  PortableExtended timesPowerOfTwo(int n) const;
  // The exponent of the leading bit; for zero, infinity and NaN what ilogb
  // returns on this machine.
  int binaryExponent() const;
  constexpr bool isNegative() const { return (signAndExponent_ & kSignBit) != 0; }
  constexpr bool isFinite() const { return exponentField() != kMaxExponentField; }
  constexpr bool isNaN() const { return !isFinite() && (significand_ << 1) != 0; }

 private:
  static constexpr int kBias = 16383;
  static constexpr int kMaxExponentField = 0x7FFF;
  static constexpr std::uint16_t kSignBit = 0x8000;

  static constexpr PortableExtended fromMagnitude(bool negative, unsigned long long magnitude) {
    PortableExtended x = scaled(magnitude, 0);
    return negative ? -x : x;
  }
  constexpr int exponentField() const { return signAndExponent_ & kMaxExponentField; }
  long long toInteger() const;
  std::uint64_t wholeMagnitude() const;

  std::uint64_t significand_ = 0;
  std::uint16_t signAndExponent_ = 0;
};

// As long double, which holds it exactly where long double has 64 bits or more.
std::ostream& operator<<(std::ostream& out, PortableExtended x);

template <>
class std::numeric_limits<PortableExtended> {
 public:
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool is_iec559 = false;
  static constexpr int radix = 2;
  static constexpr int digits = 64;
  static constexpr int min_exponent = -16381;
  static constexpr int max_exponent = 16384;
  static constexpr float_round_style round_style = round_to_nearest;
  static constexpr PortableExtended min() {
    return PortableExtended::fromBits(0x0001, 0x8000000000000000u);
  }
  static constexpr PortableExtended max() {
    return PortableExtended::fromBits(0x7FFE, ~std::uint64_t{0});
  }
  static constexpr PortableExtended lowest() { return -max(); }
  static constexpr PortableExtended epsilon() {
    return PortableExtended::fromBits(16383 - 63, 0x8000000000000000u);
  }
  static constexpr PortableExtended denorm_min() { return PortableExtended::fromBits(0, 1); }
  static constexpr PortableExtended infinity() {
    return PortableExtended::fromBits(0x7FFF, 0x8000000000000000u);
  }
  static constexpr PortableExtended quiet_NaN() {
    return PortableExtended::fromBits(0x7FFF, 0xC000000000000000u);
  }
};
