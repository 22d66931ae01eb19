/*
 * Follows a fault from recordFault or raiseError to the ProgramEnd that is thrown, and checks the
 * reason, number and location it carries. Each test starts from beginProgram, since pendingFault
 * and breakRequest are globals that outlast a test.
 */
#include "runtime/errors.h"

#include <gtest/gtest.h>

#include "runtime/program_end.h"

namespace {

// Turns the throw into a value to examine; a raiseError that came back would fail the test here.
ProgramEnd stopWith(int number, Location where) {
  try {
    raiseError(number, where);
  } catch (const ProgramEnd& end) {
    return end;
  }
  ADD_FAILURE() << "raiseError returned";
  return {};
}

class ErrorStopTest : public ::testing::Test {
 protected:
  void SetUp() override { beginProgram(); }
};

TEST_F(ErrorStopTest, AnErrorEndsTheRunWithItsNumberAndPlace) {
  ProgramEnd end = stopWith(kErrorEndOfData, static_cast<Location>(571));
  EXPECT_EQ(end.reason, EndReason::Error);
  EXPECT_EQ(end.errorNumber, 62);
  EXPECT_EQ(locationNumber(end.where), 571);
}

TEST_F(ErrorStopTest, PendingFaultIsReportedInsteadAndCleared) {
  recordFault(kErrorDivisionByZero);
  recordFault(kErrorOverflow);  // a second fault leaves the first
  EXPECT_EQ(pendingFault, kErrorDivisionByZero);
  // The number recorded first wins over the one passed in, but the location is that of the call:
  // 62 goes in, 11 comes out.
  ProgramEnd end = stopWith(kErrorEndOfData, Location::RowRead);
  EXPECT_EQ(end.errorNumber, kErrorDivisionByZero);
  EXPECT_EQ(end.where, Location::RowRead);
  EXPECT_EQ(pendingFault, 0);
}

TEST_F(ErrorStopTest, EndStatementStopsOnlyWithAPendingFault) {
  endStatement(Location::RowPr);  // nothing pending: goes on
  recordFault(kErrorOverflow);
  try {
    endStatement(Location::RowEr);
    ADD_FAILURE() << "a pending fault did not stop the run";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, EndReason::Error);
    EXPECT_EQ(end.errorNumber, kErrorOverflow);
    EXPECT_EQ(end.where, Location::RowEr);
  }
  EXPECT_EQ(pendingFault, 0);
}

TEST_F(ErrorStopTest, BreakEndsWithoutAnErrorAndClearsTheRequest) {
  breakRequest = 1;
  try {
    endOnBreak();
    ADD_FAILURE() << "endOnBreak returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, EndReason::Break);
    EXPECT_EQ(end.errorNumber, 0);
  }
  EXPECT_EQ(breakRequest, 0);
}

}  // namespace
