// The fuzz input is the content of one table file. Every run ends with 28
// numbers read or with an error stop; the host is asked for one block per
// 128 bytes and never after the end of the data.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/support/memory_files.h"
#include "app/run_whist.h"
#include "app/table_files.h"
#include "runtime/program_end.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFiles files;
  files.add("S4.DAT", std::string_view(reinterpret_cast<const char*>(data), size));
  beginProgram();
  installFileServices(&files);
  int reads = 0;
  try {
    openTable(1, "S4.DAT", Location::TableOpen1);
    for (; reads < 28; ++reads) readTableNumber(1, Location::RowRead);
    closeTable(1, Location::TableClose1);
  } catch (const ProgramEnd& end) {
    // Only the end of the data can stop a file that the host serves without fault.
    if (end.reason != EndReason::Error) __builtin_trap();
    finishRun(end);
  }
  if (files.reads("S4.DAT") > static_cast<int>(size / 128 + 1)) __builtin_trap();
  if (files.openHandles() != 0) __builtin_trap();
  installFileServices(nullptr);
  return 0;
}
