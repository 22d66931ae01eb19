#include "app/exit_status.h"

#include <gtest/gtest.h>

namespace {

TEST(ExitStatusTest, OneStatusForEachKindOfEnd) {
  struct Case {
    ProgramEnd end;
    bool outputWritten;
    int status;
  } cases[] = {
      {{EndReason::Normal}, true, 0},
      {{EndReason::Break}, true, 130},
      {{EndReason::Error, 5, Location::None}, true, 5},
      {{EndReason::Error, 53, Location::TableOpen4}, true, 53},
      {{EndReason::Error, 76, Location::TableOpen1}, true, 76},
      // Results that did not reach their reader outweigh how the run ended.
      {{EndReason::Normal}, false, 1},
      {{EndReason::Break}, false, 1},
      {{EndReason::Error, 62, Location::RowRead}, false, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(exitStatusOf(c.end, c.outputWritten), c.status)
        << static_cast<int>(c.end.reason) << " " << c.end.errorNumber << " " << c.outputWritten;
}

TEST(ExitStatusTest, OutputLostIsOneLineWithTheReason) {
  EXPECT_EQ(outputLostInWords("the final screen", "No space left on device"),
            "whist: cannot write the final screen to standard output: No space left on device\n");
}

}  // namespace
