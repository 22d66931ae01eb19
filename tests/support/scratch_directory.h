/*
 * The constructor claims a new directory under the system's temporary one and the destructor
 * deletes it. An empty path_ means none was made, so check made() before file(), write() or
 * read(): without a directory, file("A") is "/A".
 */
#pragma once
// A fresh directory for tests that need real files; removed with its
// content. Made with the standard library alone, so every platform has it.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::random_device random;
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    // A name already taken makes create_directory return false with no error, so another random
    // name is tried; a real error ends the loop with path_ empty.
    for (int attempt = 0; attempt < 100 && !error && path_.empty(); ++attempt) {
      std::filesystem::path candidate = temporary / ("whist-" + std::to_string(random()));
      if (std::filesystem::create_directory(candidate, error)) path_ = candidate.string();
    }
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy's destructor would remove the directory while the original still uses it.
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  bool made() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  void write(const std::string& name, const std::string& content) const {
    std::ofstream(file(name), std::ios::binary) << content;
  }
  // A file that cannot be opened reads as "", the same as an empty one.
  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string path_;
};
