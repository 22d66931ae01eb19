/*
 * Holds named contents in a fixed array and serves opens, reads and closes on them through
 * numbered handles, with failures that can be set per name. The setters reach a name's record
 * through entry(), which creates it when needed. openFile() ties a free handle slot to a record,
 * readFile() moves that slot's offset, and closeFile() frees it. Counts of opens and reads stay in
 * the record after a close, and a bounded log keeps the order of opens and closes.
 */
#include "tests/support/memory_files.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {
// Handles start well above 0 so that a handle of another service stands out.
constexpr int kHandleBase = 100;
}  // namespace

MemoryFiles::File* MemoryFiles::find(std::string_view name) {
  for (int i = 0; i < fileCount_; ++i)
    if (files_[i].name == name) return &files_[i];
  return nullptr;
}

const MemoryFiles::File* MemoryFiles::find(std::string_view name) const {
  return const_cast<MemoryFiles*>(this)->find(name);
}

MemoryFiles::File& MemoryFiles::entry(std::string_view name) {
  if (File* file = find(name)) return *file;
  // Names beyond the capacity go nowhere: their opens find no file.
  if (fileCount_ == kFileCapacity) return overflow_ = File{};
  // Records are never removed or moved, so the indexes kept in handles and events stay valid.
  File& file = files_[fileCount_++];
  file.name = name;
  return file;
}

void MemoryFiles::add(std::string_view name, std::string_view content) {
  File& file = entry(name);
  file.content = content;
  file.present = true;
}

void MemoryFiles::failOpen(std::string_view name, FileFailure failure) {
  entry(name).openFailure = failure;
}

void MemoryFiles::failRead(std::string_view name, int readNumber, FileFailure failure) {
  File& file = entry(name);
  file.failingRead = readNumber;
  file.readFailure = failure;
}

void MemoryFiles::failClose(std::string_view name, FileFailure failure) {
  entry(name).closeFailure = failure;
}

void MemoryFiles::setKind(std::string_view name, FileKind kind) {
  File& file = entry(name);
  file.kindSet = true;
  file.kind = kind;
}

FileKind MemoryFiles::fileKind(const char* name) {
  const File* file = find(name);
  if (file == nullptr) return FileKind::Unknown;
  // A kind that was set wins even for a name without content; openFile() does not look at it.
  if (file->kindSet) return file->kind;
  return file->present ? FileKind::File : FileKind::Unknown;
}

bool MemoryFiles::nameInOtherCase(const char* name, char* found, int size) {
  const std::string_view wanted(name);
  auto sameLetters = [&](const std::string& other) {
    // An exact match does not count, since only a difference in letter case is asked for.
    if (other.size() != wanted.size() || other == wanted) return false;
    for (std::size_t i = 0; i < other.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(other[i])) !=
          std::tolower(static_cast<unsigned char>(wanted[i])))
        return false;
    return true;
  };
  for (int i = 0; i < fileCount_; ++i) {
    const File& file = files_[i];
    if (!file.present || !sameLetters(file.name)) continue;
    // The ending zero needs room too: "S4.DAT" has six characters and needs a size of 7.
    if (static_cast<int>(file.name.size()) >= size) return false;
    std::copy(file.name.begin(), file.name.end(), found);
    found[file.name.size()] = '\0';
    return true;
  }
  return false;
}

int MemoryFiles::reads(std::string_view name) const {
  const File* file = find(name);
  return file != nullptr ? file->latestReads : -1;
}

int MemoryFiles::opens(std::string_view name) const {
  const File* file = find(name);
  return file != nullptr ? file->opens : 0;
}

int MemoryFiles::openHandles() const {
  return static_cast<int>(
      std::count_if(handles_.begin(), handles_.end(), [](const Handle& h) { return h.file >= 0; }));
}

std::string MemoryFiles::history() const {
  std::string text;
  // eventCount_ goes on counting once the log is full, so the loop must stop at the array's size.
  for (int i = 0; i < std::min(eventCount_, static_cast<int>(events_.size())); ++i) {
    if (!text.empty()) text += ' ';
    text += events_[i].open ? '+' : '-';
    text += files_[events_[i].file].name;
  }
  return text;
}

void MemoryFiles::record(bool open, int file) {
  if (eventCount_ < static_cast<int>(events_.size())) events_[eventCount_] = {open, file};
  ++eventCount_;
}

MemoryFiles::Handle* MemoryFiles::live(FileHandle handle) {
  // Handle 100 is slot 0 and 131 is slot 31; numbers outside that range and free slots give null.
  FileHandle index = handle - kHandleBase;
  if (index < 0 || index >= kHandleCapacity || handles_[index].file < 0) return nullptr;
  return &handles_[index];
}

FileFailure MemoryFiles::openFile(const char* name, FileHandle& handle) {
  File* file = find(name);
  if (file == nullptr) return FileFailure::NotFound;
  // Checked before `present`, so that a failure set for a name never added is still reported.
  if (file->openFailure != FileFailure::None) return file->openFailure;
  if (!file->present) return FileFailure::NotFound;
  auto free =
      std::find_if(handles_.begin(), handles_.end(), [](const Handle& h) { return h.file < 0; });
  if (free == handles_.end()) return FileFailure::TooManyFiles;
  int fileIndex = static_cast<int>(file - files_.data());
  *free = Handle{fileIndex, 0, 0};
  handle = kHandleBase + (free - handles_.begin());
  // Reached only by opens that succeed; refused ones are neither counted nor logged.
  ++file->opens;
  file->latestHandle = handle;
  file->latestReads = 0;
  record(true, fileIndex);
  return FileFailure::None;
}

FileFailure MemoryFiles::readFile(FileHandle handle, unsigned char* block, int size, int& got) {
  got = 0;
  Handle* h = live(handle);
  if (h == nullptr) return FileFailure::Other;
  File& file = files_[h->file];
  ++h->reads;
  // Reads through an older handle of the same file leave the count of the latest open alone.
  if (file.latestHandle == handle) file.latestReads = h->reads;
  // The read is already counted, so the first is number 1. A failing read leaves the offset where
  // it was, and the next read carries on from there.
  if (file.readFailure != FileFailure::None && h->reads == file.failingRead)
    return file.readFailure;
  int left = static_cast<int>(file.content.size()) - h->offset;
  // With 300 bytes and a size of 128, successive reads bring 128, 128, 44 and then 0.
  got = std::clamp(left, 0, size);
  std::memcpy(block, file.content.data() + h->offset, static_cast<std::size_t>(got));
  h->offset += got;
  return FileFailure::None;
}

FileFailure MemoryFiles::closeFile(FileHandle handle) {
  Handle* h = live(handle);
  if (h == nullptr) return FileFailure::Other;
  int fileIndex = h->file;
  *h = Handle{};
  record(false, fileIndex);
  // A failure set for the close is returned after the slot is freed, so openHandles() drops all
  // the same.
  return files_[fileIndex].closeFailure;
}
