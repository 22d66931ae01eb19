/*
 * Runs a table of program paths through installedExamplesFolder, handing it the layout with each
 * row, so the default layout of the build plays no part; an empty expectation marks a path that
 * does not fit the layout.
 */
#include "host/install_layout.h"

#include <gtest/gtest.h>

namespace {

constexpr InstallLayout kDebian = {"bin", "share/doc/whist/examples"};
// With "." only the file name is cut off: "Z:\whist.exe" leaves the prefix "Z:".
constexpr InstallLayout kOneFolder = {".", "examples"};

TEST(InstallLayoutTest, TheExamplesLieAtTheirPlaceBelowTheProgramsPrefix) {
  struct Case {
    const char* program;
    char separator;
    InstallLayout layout;
    const char* examples;
  } cases[] = {
      {"/usr/bin/whist", '/', kDebian, "/usr/share/doc/whist/examples"},
      {"/tmp/root/usr/local/bin/whist", '/', kDebian,
       "/tmp/root/usr/local/share/doc/whist/examples"},
      {"/bin/whist", '/', kDebian, "/share/doc/whist/examples"},
      {"C:\\Games\\whist\\whist.exe", '\\', kOneFolder, "C:\\Games\\whist\\examples"},
      {"Z:\\whist.exe", '\\', kOneFolder, "Z:\\examples"},
      // Run from its build: the program lies in no folder of an install.
      {"/home/ann/whist/build/whist", '/', kDebian, ""},
      {"/home/ann/sbin/whist", '/', kDebian, ""},
      {"whist", '/', kDebian, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(installedExamplesFolder(c.program, c.separator, c.layout), c.examples) << c.program;
}

}  // namespace
