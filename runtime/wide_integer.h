#pragma once
// 128-bit unsigned integers for the exact parts of the arithmetic.

#include <cstdint>

#ifndef __SIZEOF_INT128__
#error "whist's own extended arithmetic needs a compiler with unsigned __int128"
#endif

using UInt128 = unsigned __int128;

// A 128-bit constant as two 64-bit halves, the form a table can spell out.
struct UInt128Parts {
  std::uint64_t high;
  std::uint64_t low;
};

constexpr UInt128 fromParts(UInt128Parts parts) {
  return static_cast<UInt128>(parts.high) << 64 | parts.low;
}

constexpr std::uint64_t highHalf(UInt128 value) { return static_cast<std::uint64_t>(value >> 64); }
constexpr std::uint64_t lowHalf(UInt128 value) { return static_cast<std::uint64_t>(value); }

// The upper 128 bits of the 256-bit product, rounded down.
constexpr UInt128 multiplyHigh(UInt128 a, UInt128 b) {
  const UInt128 lowLow = static_cast<UInt128>(lowHalf(a)) * lowHalf(b);
  const UInt128 lowHigh = static_cast<UInt128>(lowHalf(a)) * highHalf(b);
  const UInt128 highLow = static_cast<UInt128>(highHalf(a)) * lowHalf(b);
  const UInt128 highHigh = static_cast<UInt128>(highHalf(a)) * highHalf(b);
  const UInt128 middle = (lowLow >> 64) + lowHalf(lowHigh) + lowHalf(highLow);
  return highHigh + (lowHigh >> 64) + (highLow >> 64) + (middle >> 64);
}
