// The fuzz input is the content of one table file. The reader is a pure
// function of the bytes: it reads fields until the data ends, each field at
// most 255 bytes, the next always further on, never past the end; and the
// same bytes served block by block from a host give the same fields.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/table_files.h"
#include "app/table_format.h"
#include "runtime/program_end.h"
#include "tests/support/memory_files.h"

namespace {

// The bytes, with a count of how far the reader looked.
class CountedBytes {
 public:
  explicit CountedBytes(std::string_view text) : text_(text) {}
  int peek() {
    if (at_ > text_.size()) __builtin_trap();
    return at_ < text_.size() ? static_cast<unsigned char>(text_[at_]) : kEndOfDataByte;
  }
  void advance() {
    if (peek() == kEndOfDataByte) __builtin_trap();  // never past the end of the data
    ++at_;
  }
  std::size_t at() const { return at_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

std::vector<std::string> fieldsOf(std::string_view text) {
  // A byte-order mark at the very start is no part of the data.
  CountedBytes bytes(text.substr(byteOrderMarkLength(text)));
  TableField field;
  std::vector<std::string> fields;
  for (;;) {
    std::size_t before = bytes.at();
    if (!readTableField(bytes, field)) break;
    if (field.length < 0 || field.length > kTableFieldCapacity) __builtin_trap();
    if (bytes.at() == before) __builtin_trap();  // every field moves on
    fields.emplace_back(field.view());
  }
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> fields = fieldsOf(text);

  // Through the host's blocks: the same fields, one block per 128 bytes, and
  // no request after the end of the data.
  static MemoryFiles files;
  files.add("S4.DAT", text);
  beginProgram();
  TableFileList tables(files);
  std::size_t read = 0;
  bool ended = false;
  try {
    tables.openTable(1, "S4.DAT", Location::TableOpen1);
    TableField field;
    for (; read < fields.size(); ++read) {
      tables.readField(1, field, Location::RowRead);
      if (field.view() != fields[read]) __builtin_trap();
    }
    tables.readField(1, field, Location::RowRead);  // the data has ended
  } catch (const ProgramEnd& end) {
    // Only the end of the data can stop a file that the host serves without fault.
    if (end.reason != EndReason::Error || end.errorNumber != 62) __builtin_trap();
    ended = true;
  }
  if (!ended) __builtin_trap();
  tables.closeAllTables();
  if (read != fields.size()) __builtin_trap();
  if (files.reads("S4.DAT") > static_cast<int>(size / 128 + 1)) __builtin_trap();
  if (files.openHandles() != 0) __builtin_trap();
  return 0;
}
