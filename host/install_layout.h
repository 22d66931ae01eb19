#pragma once
// Where an install put the example tables, found from where it put the
// program: both lie at fixed places below one prefix, so the one gives the
// other wherever the install was unpacked.

#include <string>
#include <string_view>

// The folders below the prefix, with "/" between their parts; "." for the
// prefix itself.
struct InstallLayout {
  std::string_view programFolder;
  std::string_view examplesFolder;
};

// This build's layout (cmake/install_layout.cmake).
InstallLayout installLayout();

// The folder an install put the example tables in, for the program file
// `program` (a full path whose parts `separator` parts: '/' or '\\'); ""
// when the program does not lie where an install of `layout` puts it (in
// its build tree, say).
std::string installedExamplesFolder(std::string_view program, char separator,
                                    const InstallLayout& layout = installLayout());
