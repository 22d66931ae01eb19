/*
 * Compares each text with the one expected, then reads it back with strtof, so that a text naming
 * a neighbouring single fails too.
 */
#include "numbers/shortest_decimal.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ShortestDecimalTest, TheShortestDecimalReadsBackToTheSameSingle) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{0.1f, "0.1"},
               {66.47f, "66.47"},
               {-0.25f, "-0.25"},
               {0.0f, "0"},
               {1e20f, "1e+20"},
               {36.780235f, "36.780235"},
               {1e-45f, "1e-45"},
               {16777216.0f, "16777216"},
               // A whole number written out where that is no longer.
               {10.0f, "10"},
               {-20.0f, "-20"},
               {10000.0f, "10000"},
               {1e5f, "1e+05"},
               {0.0001f, "0.0001"},
               {1.5e-5f, "1.5e-05"}};
  for (const Case& c : cases) {
    EXPECT_EQ(shortestDecimal(c.value), c.text);
    // This compares numbers, for which -0 equals 0; the sign of a zero is checked only by the text
    // above.
    EXPECT_EQ(std::strtof(shortestDecimal(c.value).c_str(), nullptr), c.value) << c.text;
  }
}

}  // namespace
