// Counts the heap allocations of a whole run in process: every malloc,
// calloc, realloc and aligned allocation of the process (operator new
// included, which is counted by itself as well), phase by phase.
//
//   build-bench/bench/allocation_count
//
// It replaces the allocation functions of the whole executable, so it is a
// program of its own and never part of the unit tests. Exit status 1 when
// the rows of a table allocate, or the full run does not end normally.

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "app/given_answers.h"
#include "app/run.h"
#include "host/posix/posix_host.h"
#include "runtime/program_end.h"
#include "tests/support/example_tables.h"
#include "tests/support/test_host.h"

// The allocator proper, under the names the C library exports it by.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* block, std::size_t size);
extern "C" void* __libc_memalign(std::size_t alignment, std::size_t size);
extern "C" void __libc_free(void* block);

namespace {

struct Counts {
  long heap = 0;  // every allocation of the process
  long news = 0;  // of them, by operator new
  long end = 0;   // for a difference: the heap count at its later end
};

Counts counted;
// The sizes of the latest allocations, to tell what a few of them are.
constexpr int kSizesKept = 64;
std::size_t latestSizes[kSizesKept];

void note(std::size_t size) { latestSizes[counted.heap++ % kSizesKept] = size; }

Counts operator-(const Counts& a, const Counts& b) {
  return {a.heap - b.heap, a.news - b.news, a.heap};
}

void* newBlock(std::size_t size) {
  ++counted.news;
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) std::abort();
  return block;
}

void* newAlignedBlock(std::size_t size, std::align_val_t alignment) {
  ++counted.news;
  note(size);
  void* block = __libc_memalign(static_cast<std::size_t>(alignment), size == 0 ? 1 : size);
  if (block == nullptr) std::abort();
  return block;
}

}  // namespace

extern "C" void* malloc(std::size_t size) noexcept {
  note(size);
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
  note(count * size);
  return __libc_calloc(count, size);
}
extern "C" void* realloc(void* block, std::size_t size) noexcept {
  note(size);
  return __libc_realloc(block, size);
}
extern "C" void* memalign(std::size_t alignment, std::size_t size) noexcept {
  note(size);
  return __libc_memalign(alignment, size);
}
extern "C" void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  note(size);
  return __libc_memalign(alignment, size);
}
extern "C" int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
  note(size);
  *block = __libc_memalign(alignment, size);
  return *block != nullptr ? 0 : ENOMEM;
}
extern "C" void free(void* block) noexcept { __libc_free(block); }

void* operator new(std::size_t size) { return newBlock(size); }
void* operator new[](std::size_t size) { return newBlock(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return newBlock(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return newBlock(size); }
void* operator new(std::size_t size, std::align_val_t a) { return newAlignedBlock(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return newAlignedBlock(size, a); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }

namespace {

// The test host, noting the counts when the dialogue takes its first key
// and when it has taken its last one.
class WatchedHost : public TestHost {
 public:
  KeyEvent nextKey() override {
    if (taken_++ == 0) firstKey = counted;
    KeyEvent event = TestHost::nextKey();
    lastKey = counted;
    return event;
  }
  void startRun(const char* typed) {
    retype(typed);
    taken_ = 0;
  }
  Counts firstKey, lastKey;

 private:
  int taken_ = 0;
};

struct RunCounts {
  Counts beforeKeys, dialogue, tablePass, total;
  EndReason reason = EndReason::Error;
};

RunCounts countRun(WatchedHost& keys, const char* typed) {
  keys.startRun(typed);
  RunCounts run;
  Counts start = counted;
  keys.beginRun();
  {
    Run state(keys, keys.files);
    giveAnswers(state.console, nullptr, nullptr);  // as a run without --k and --system
    run.reason = runWhist(state).reason;
  }
  Counts stop = counted;
  run.beforeKeys = keys.firstKey - start;
  run.dialogue = keys.lastKey - keys.firstKey;
  run.tablePass = stop - keys.lastKey;
  run.total = stop - start;
  return run;
}

const char* reasonName(EndReason reason) {
  switch (reason) {
    case EndReason::Normal: return "normal end";
    case EndReason::Error: return "error stop";
    case EndReason::Break: return "break";
    case EndReason::InputLost: return "keys lost";
  }
  return "?";
}

// With `sizes`, the size of each allocation too, while they are still kept.
void printCounts(const char* what, const Counts& c, bool sizes = false) {
  std::printf("  %-40s %4ld (operator new: %ld)", what, c.heap, c.news);
  if (sizes && c.heap > 0 && counted.heap - (c.end - c.heap) <= kSizesKept) {
    std::printf(", bytes:");
    for (long i = c.end - c.heap; i < c.end; ++i) std::printf(" %zu", latestSizes[i % kSizesKept]);
  }
  std::printf("\n");
}

void printRun(const char* title, const RunCounts& run) {
  std::printf("%s, %s:\n", title, reasonName(run.reason));
  printCounts("start of the run, up to the K key", run.beforeKeys);
  printCounts("dialogue, first to last key", run.dialogue);
  printCounts("table pass, to the end of the run", run.tablePass, true);
  printCounts("whole run", run.total);
}

// With S = 1 the right-hand table, read after the four rows of the left one.
constexpr int kRightTableOfFirstSystem = 2;

// The first `rows` lines of a table of four lines of seven numbers; a read
// beyond them stops the run with error 62.
std::string firstRows(const std::string& table, int rows) {
  std::size_t end = 0;
  for (int row = 0; row < rows; ++row) end = table.find('\n', end) + 1;
  return table.substr(0, end);
}

}  // namespace

int main() {
  Counts beforeMain = counted - Counts{};
  printCounts("static initialisation, before main", beforeMain, true);
  {
    Counts start = counted;
    PosixHost host;
    host.beginRun();
    printCounts("host start-up (PosixHost)", counted - start);
    start = counted;
    const HostFacts facts = PosixHost::facts();
    printCounts("the host's facts (PosixHost::facts)", counted - start);
  }

  // The harness's own set-up, not the program's; it shows that the counting
  // sees operator new.
  Counts start = counted;
  static WatchedHost host;
  MemoryFiles& files = host.files;
  std::string source = examples::loadTables(files);
  printCounts("(harness: the tables read into memory)", counted - start);
  std::printf("tables: %s; typed: 0.5 Enter 1 Enter\n\n", source.c_str());

  printRun("first run in the process", countRun(host, "0.5\r1\r"));
  printRun("second run", countRun(host, "0.5\r1\r"));

  // Runs that stop after 4 + r rows: the right-hand table holds r rows only.
  // With the same stop each time, any difference is what the rows allocate.
  std::printf("\nruns that stop with error 62 after 4 + r rows (S = 1):\n");
  bool fromExamples = false;
  const char* right = kTableNames[kRightTableOfFirstSystem];
  std::string fullRight = examples::tableText(kRightTableOfFirstSystem, fromExamples);
  long afterRows[4] = {};
  for (int r = 0; r < 4; ++r) {
    files.add(right, firstRows(fullRight, r));
    RunCounts run = countRun(host, "0.5\r1\r");
    afterRows[r] = run.total.heap;
    std::printf("  r = %d: %4ld allocations, %s\n", r, run.total.heap, reasonName(run.reason));
  }
  files.add(right, fullRight);
  RunCounts eight = countRun(host, "0.5\r1\r");
  std::printf("  all 8 rows: %4ld allocations, %s\n", eight.total.heap, reasonName(eight.reason));
  std::printf("per row: %.2f allocations\n", (afterRows[3] - afterRows[0]) / 3.0);
  bool rowsAllocate =
      afterRows[0] != afterRows[1] || afterRows[1] != afterRows[2] || afterRows[2] != afterRows[3];
  return rowsAllocate || eight.reason != EndReason::Normal ? 1 : 0;
}
