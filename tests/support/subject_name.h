#pragma once
// The name of the one subject of a contract suite's instantiation, which
// ends the name of each of its tests. The parameter is a maker function,
// which GoogleTest would name by its address: a name that changes with
// every build and run, and that `ctest -R`, the timing CTest keeps of each
// test and the history of its failures cannot follow.
//
//   INSTANTIATE_TEST_SUITE_P(Posix, KeyContractTest, testing::Values(&makePipeKeys),
//                            SubjectName{"Pipe"});

#include <gtest/gtest.h>

#include <string>

struct SubjectName {
  const char* name;  // letters and digits only, as GoogleTest wants them

  template <typename Param>
  std::string operator()(const testing::TestParamInfo<Param>&) const {
    return name;
  }
};
