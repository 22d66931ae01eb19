#include "console/enter_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/program_end.h"
#include "tests/support/console_fixture.h"

namespace {

class EnterNumberTest : public ConsoleTest {
 protected:
  void SetUp() override { beginProgram(); }
  Single enter(const char* typed, bool cue = false) {
    host().type(typed);
    host().press(kKeyEnter);
    return enterNumber(console(), cue, Location::DialogueEnterK);
  }
};

TEST_F(EnterNumberTest, CueThenEchoThenLineEnd) {
  screen().moveCursor(1, 49, Location::None);
  EXPECT_EQ(enter("0.5", true), 0.5f);
  EXPECT_EQ(row(1), std::string(48, ' ') + "? 0.5");
  EXPECT_EQ(screen().cursorRow(), 2);
  EXPECT_EQ(screen().cursorColumn(), 1);
}

TEST_F(EnterNumberTest, NumberTakenFromTheStartOfTheLineAfterBlanks) {
  struct Case {
    const char* typed;
    Single value;
  } cases[] = {
      {"", 0},
      {"  12", 12},
      {"12abc", 12},
      {"abc", 0},
      {"1 234", 1},
      {".5", 0.5f},
      {"5.", 5},
      {"-", 0},
      {"1e3", 1000},
      {"1 E5", 1},
      {"-2.5", -2.5f},
      // A comma is the decimal point, as a Russian layout's decimal key types it.
      {"0,5", 0.5f},
      {"1,5", 1.5f},
      {",5", 0.5f},
      {"-1,25E1", -12.5f},
      {"1,5,3", 1.5f},
      {"1.5,3", 1.5f},
      {"1 ,5", 1},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_EQ(enter(c.typed), c.value) << '"' << c.typed << '"';
  }
}

TEST_F(EnterNumberTest, ACommaEntryIsShownAsTyped) {
  screen().moveCursor(1, 1, Location::None);
  EXPECT_EQ(enter("0,5"), 0.5f);
  EXPECT_EQ(row(1), "0,5");
}

TEST_F(EnterNumberTest, TooLargeForSingleStopsWithError6AfterTheLineEnd) {
  screen().moveCursor(1, 1, Location::None);
  // The largest single is about 3.4E38, so 1E39 can be parsed but not stored.
  EXPECT_EQ(stopReport([&] { enter("1E39"); }), "Error 6  at pgm-ctr: 113 ");
  EXPECT_EQ(row(1), "1E39");
  // The line end of the entry came first.
  EXPECT_EQ(screen().cursorRow(), 2);
  EXPECT_EQ(screen().cursorColumn(), 1);
}

TEST_F(EnterNumberTest, TooSmallForSingleBecomesDenormalOrZero) {
  // 1E-39 lies below the smallest normal single, about 1.18E-38, but above the smallest denormal,
  // about 1.4E-45; 1E-46 is under half of that and rounds to zero.
  Single denormal = enter("1E-39");
  EXPECT_EQ(std::fpclassify(denormal), FP_SUBNORMAL);
  EXPECT_EQ(enter("1E-46"), 0.0f);
}

TEST_F(EnterNumberTest, MinusZeroIsAZeroEqualToZero) {
  Single zero = enter("-0");
  EXPECT_EQ(zero, 0.0f);
  // Minus zero compares equal to zero, so only the sign bit shows that the minus was kept.
  EXPECT_TRUE(std::signbit(zero));
}

// An entry's text is read whole when the number is all of it, blanks
// before and after it aside; its value is the entry's either way.
TEST(ReadEntryTextTest, TheNumberAndWhetherItIsAllOfTheText) {
  struct Case {
    const char* text;
    double value;
    bool whole;
  } cases[] = {
      {"0.5", 0.5, true},   {"  0,5 ", 0.5, true}, {"-1E-3", -0.001, true}, {"&H1F", 31, true},
      {"12abc", 12, false}, {"1 2", 1, false},     {"1,5,3", 1.5, false},   {"", 0, false},
      {"   ", 0, false},    {"abc", 0, false},     {"1E", 0, false},        {"&H10000", 0, false},
  };
  for (const Case& c : cases) {
    const EntryReading reading = readEntryText(c.text);
    EXPECT_EQ(static_cast<float>(reading.value), static_cast<float>(c.value)) << c.text;
    EXPECT_EQ(reading.whole, c.whole) << '"' << c.text << '"';
  }
  // Of a text longer than an entry, what an entry holds.
  EXPECT_FALSE(readEntryText(std::string(300, '1')).whole);
}

}  // namespace
