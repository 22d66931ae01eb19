/*
 * Works on the text of the path alone and never looks at the disk: the file name is cut off, then
 * the program's folder, and the examples folder is put after what is left.
 */
#include "host/install_layout.h"

namespace {

// `folder` with the platform's separator between its parts.
std::string withSeparator(std::string_view folder, char separator) {
  std::string path(folder);
  for (char& c : path)
    if (c == '/') c = separator;
  return path;
}

}  // namespace

// The build defines both (cmake/install_layout.cmake).
InstallLayout installLayout() { return {WHIST_PROGRAM_INSTALL_DIR, WHIST_EXAMPLES_INSTALL_DIR}; }

std::string installedExamplesFolder(std::string_view program, char separator,
                                    const InstallLayout& layout) {
  const std::size_t last = program.rfind(separator);
  if (last == std::string_view::npos) return "";
  std::string_view prefix = program.substr(0, last);
  if (layout.programFolder != ".") {
    // The separator in front makes the match cover whole folder names: "/bin" does not match the
    // end of "/home/ann/sbin", while a prefix of just "/bin" matches and leaves nothing.
    const std::string below = separator + withSeparator(layout.programFolder, separator);
    if (prefix.size() < below.size() || prefix.substr(prefix.size() - below.size()) != below)
      return "";
    prefix.remove_suffix(below.size());
  }
  return std::string(prefix) + separator + withSeparator(layout.examplesFolder, separator);
}
