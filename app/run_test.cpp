#include "app/run.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/example_tables.h"
#include "tests/support/typed_run.h"

namespace {

// The final screen of a run as text, row after row.
std::string screenText(const TypedRun& typed) {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) text += typed.row(row) + "\n";
  return text;
}

// A run owns its screen, its entry line, its picture and its table files:
// nothing of one run reaches the next, in the same process, on the same
// host or another.
TEST(RunTest, TwoRunsInOneProcessAreTheSameAndIndependent) {
  struct Case {
    const char* typed;
    EndReason reason;
  } cases[] = {
      {"0.5\r1\r", EndReason::Normal},
      {"0\r4\r", EndReason::Error},     // stops with tables open
      {"12345\x1b", EndReason::Break},  // ends inside an entry
      {"0\r1.25\r", EndReason::Error},  // a second pass, a field half read
  };
  for (const Case& first : cases) {
    for (const Case& second : cases) {
      TypedRun alone;
      examples::loadTables(alone.host.files);
      ASSERT_EQ(alone.reasonOf(second.typed), second.reason) << second.typed;

      TypedRun twice;
      examples::loadTables(twice.host.files);
      ASSERT_EQ(twice.reasonOf(first.typed), first.reason) << first.typed;
      ASSERT_EQ(twice.reasonOf(second.typed), second.reason)
          << first.typed << " then " << second.typed;
      EXPECT_EQ(screenText(twice), screenText(alone)) << first.typed << " then " << second.typed;
      EXPECT_EQ(twice.host.files.openHandles(), 0);
    }
  }
}

TEST(RunTest, EveryEndClosesTheTablesAndGivesTheCursorBack) {
  for (const char* typed : {"0\r1\r", "0\r4\r", "0\r"}) {
    TypedRun typed_;
    examples::loadTables(typed_.host.files);
    typed_.run(typed);
    EXPECT_EQ(typed_.host.files.openHandles(), 0) << typed;
    EXPECT_TRUE(typed_.screen().cursorShown()) << typed;
  }
}

}  // namespace
