/*
 * Pins the error numbers as literals, so a changed constant fails here too.
 */
#include "app/host_error.h"

#include <gtest/gtest.h>

namespace {

TEST(HostErrorTest, EachKindOfFailureHasItsNumber) {
  // None shares 51 with Other. Interrupted is left out because stopOnFileFailure ends the run
  // before asking for its number.
  struct Case {
    FileFailure failure;
    int number;
  } cases[] = {
      {FileFailure::NotFound, 53},     {FileFailure::PathNotFound, 76},  {FileFailure::TooManyFiles, 67},
      {FileFailure::AccessDenied, 75}, {FileFailure::NoMemory, 7},       {FileFailure::WriteProtected, 70},
      {FileFailure::NotReady, 71},     {FileFailure::DeviceIo, 72},      {FileFailure::DeviceFault, 57},
      {FileFailure::Other, 51},        {FileFailure::None, 51},
  };
  for (const Case& c : cases) EXPECT_EQ(hostErrorNumber(c.failure), c.number) << static_cast<int>(c.failure);
}

}  // namespace
