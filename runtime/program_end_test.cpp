/*
 * Runs each kind of stop under stopReport and compares the text it gives; a statement that does
 * not stop gives an empty text.
 */
#include "runtime/program_end.h"

#include <gtest/gtest.h>

#include "runtime/arithmetic.h"
#include "tests/support/stop_report.h"

namespace {

TEST(ProgramEndTest, EachEndOfARunIsOneStop) {
  beginProgram();
  // No Location has the number 571; the cast still holds it, since the enum's underlying type is
  // fixed.
  EXPECT_EQ(stopReport([] { raiseError(kErrorEndOfData, static_cast<Location>(571)); }),
            "Error 62  at pgm-ctr: 571 ");
  EXPECT_EQ(stopReport([] { endOnBreak(); }), "break");
  EXPECT_EQ(stopReport([] { endProgram(); }), "normal end");
}

TEST(ProgramEndTest, AFaultStopsTheStatementItAroseIn) {
  beginProgram();
  // 2^128 lies just above the largest single, so storing it overflows.
  const Extended beyondSingle = extended::fromParts(1, 128);
  EXPECT_EQ(stopReport([&] { storeSingle(beyondSingle, Location::RowEr); }),
            "Error 6  at pgm-ctr: 242 ");
  // To nearest, 32767.5 becomes 32768, one past the largest 16-bit integer.
  EXPECT_EQ(stopReport([] { roundToInt16(Extended(32767.5), Location::RowRead); }),
            "Error 6  at pgm-ctr: 230 ");
  EXPECT_EQ(stopReport([] { storeSingle(1.5, Location::RowEr); }), "");
}

}  // namespace
