#include "numbers/powers_of_ten.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// 10^k by each recipe, as significand x 2^exponent. The two disagree in the
// last bits for most k beyond the exact table, and for every negative k the
// output forms by its own recipe; both columns are the digits users see, so
// a change of either recipe, or one recipe put in the place of the other,
// fails here.
struct PowerCase {
  int k;
  std::uint64_t readSignificand;
  int readExponent;
  std::uint64_t shownSignificand;
  int shownExponent;
};

constexpr PowerCase kPowerCases[] = {
    {-324, 0xCF42894A5DCE3587, -1140, 0xCF42894A5DCE3589, -1140},
    {-306, 0xB3C4F1BA87BC867F, -1080, 0xB3C4F1BA87BC867E, -1080},
    {-100, 0xDFF9772470297F8B, -396, 0xDFF9772470297F8B, -396},
    {-20, 0xBCE5086492111AE5, -130, 0xBCE5086492111AE6, -130},
    {-19, 0xEC1E4A7DB69561A5, -127, 0xEC1E4A7DB69561A4, -127},
    {-18, 0x9392EE8E921D5D07, -123, 0x9392EE8E921D5D09, -123},
    {-2, 0xA3D70A3D70A3D70A, -70, 0xA3D70A3D70A3D70B, -70},
    {-1, 0xCCCCCCCCCCCCCCCD, -67, 0xCCCCCCCCCCCCCCCD, -67},
    {0, 0x8000000000000000, -63, 0x8000000000000000, -63},
    {1, 0xA000000000000000, -60, 0xA000000000000000, -60},
    {18, 0xDE0B6B3A76400000, -4, 0xDE0B6B3A76400000, -4},
    {19, 0x8AC7230489E80000, 0, 0x8AC7230489E80001, 0},
    {20, 0xAD78EBC5AC620005, 3, 0xAD78EBC5AC620004, 3},
    {100, 0x924D692CA61BE6D2, 269, 0x924D692CA61BE6D2, 269},
    {306, 0xB6472E511C814736, 953, 0xB6472E511C814737, 953},
    {324, 0x9E19DB92B4E31BF5, 1013, 0x9E19DB92B4E31BF4, 1013},
};

TEST(PowersOfTenTest, EachRecipeGivesItsOwnBits) {
  for (const PowerCase& c : kPowerCases) {
    EXPECT_EQ(timesPowerOfTenAsRead(1, c.k), extended::fromParts(c.readSignificand, c.readExponent))
        << "read 10^" << c.k;
    EXPECT_EQ(timesPowerOfTenAsShown(1, c.k),
              extended::fromParts(c.shownSignificand, c.shownExponent))
        << "shown 10^" << c.k;
  }
}

// The exact powers are exact in both: a whole number times 10^k up to 10^18
// is the whole number, when it fits 64 bits.
TEST(PowersOfTenTest, ExactPowersGiveWholeNumbers) {
  std::uint64_t power = 1;
  for (int k = 0; k <= kLastExactPowerOfTen; ++k, power *= 10) {
    EXPECT_EQ(timesPowerOfTenAsRead(7, k), static_cast<Extended>(7 * power)) << k;
    EXPECT_EQ(timesPowerOfTenAsShown(7, k), static_cast<Extended>(7 * power)) << k;
    EXPECT_EQ(timesPowerOfTenAsRead(static_cast<Extended>(7 * power), -k), 7) << k;
  }
}

}  // namespace
