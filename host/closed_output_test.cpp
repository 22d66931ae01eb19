/*
 * Checks that only empty text counts as written and that other text fails with the message for
 * EBADF.
 */
#include "host/closed_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

TEST(ClosedOutputTest, EveryTextIsLostAndSaidSoButNoText) {
  struct Case {
    std::string_view text;
    bool written;
    const char* failure;
  } cases[] = {
      {"", true, ""},
      {"\n", false, std::strerror(EBADF)},
      {"whist 1.0\n", false, std::strerror(EBADF)},
  };
  for (const Case& c : cases) {
    StreamWrite write = writeToClosedOutput(c.text);
    EXPECT_EQ(write.written, c.written) << c.text;
    // Compared as text, since strerror need not return one pointer.
    EXPECT_STREQ(write.failure, c.failure) << c.text;
  }
}

}  // namespace
