// The bytes a whole run sends to a terminal, against one minimal redraw of
// its final screen: the figure a slow line (a serial console, a remote
// session) pays for. Reported as a test property and on standard output.
//
//   build/host/host_tests --gtest_filter='TerminalBytes*'

#include <gtest/gtest.h>

#include <cstdio>

#include <memory>

#include "app/run.h"
#include "host/ansi_render.h"
#include "seam/cp866.h"
#include "tests/support/example_tables.h"
#include "tests/support/test_host.h"

namespace {

constexpr TerminalSize kTerminal{25, 80};
constexpr double kGoal = 1.5;

// The terminal as the display of a terminal draws on it, counting instead
// of writing.
struct CountingHost : TestHost {
  ShownScreen shown;
  FrameBuffer frame;
  std::size_t bytes = 0;
  int frames = 0;
  void show(const ScreenImage& screen, bool cleared) override {
    renderFrame(shown, screen, kTerminal, cleared, frame);
    bytes += frame.size();
    frames += frame.empty() ? 0 : 1;
  }
};

struct RunBytes {
  std::size_t run = 0;     // every frame of the run and the restore
  std::size_t redraw = 0;  // the renderer's one redraw of the final screen
  std::size_t plain = 0;   // a plain redraw, written out below
  int frames = 0;
};

// One redraw by the simplest rule that sends nothing twice: the erase in the
// page's colours, then for each row one position at its first cell that
// differs from the erase and every cell up to its last such cell, with the
// colours sent where they change (in full the first time, then only the
// parts that change).
std::size_t plainRedraw(const ScreenImage& screen, std::uint8_t page) {
  std::size_t bytes = std::char_traits<char>::length("\x1b[0;92;40m\x1b[2J");
  int colours = page;
  auto sgrLength = [](int from, int to) {
    std::size_t parameters = 0, length = 3;  // ESC [ ... m
    auto add = [&](int value) { length += (parameters++ ? 1 : 0) + (value >= 10 ? 2 : 1); };
    if ((from & 0x0F) != (to & 0x0F)) add(90);
    if ((from & 0x70) != (to & 0x70)) add(40);
    if ((from & 0x80) != (to & 0x80)) add(to & 0x80 ? 5 : 25);
    return length;
  };
  for (int row = 1; row <= kScreenRows; ++row) {
    int first = 0, last = 0;
    for (int column = 1; column <= screen.width(); ++column)
      if (screen.cells.at(row, column) != Cell{' ', page}) {
        if (first == 0) first = column;
        last = column;
      }
    if (first == 0) continue;
    bytes += std::snprintf(nullptr, 0, "\x1b[%d;%dH", row, first);
    for (int column = first; column <= last; ++column) {
      const Cell& cell = screen.cells.at(row, column);
      if (cell.attribute != colours) bytes += sgrLength(colours, cell.attribute);
      colours = cell.attribute;
      char32_t cp = kCp866CodePoints[cell.ch];
      bytes += cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
    }
  }
  return bytes;
}

RunBytes measureFullRun(const char* typed) {
  // Off the stack: the frame buffers are large.
  auto display = std::make_unique<CountingHost>();
  examples::loadTables(display->files);
  display->type(typed);
  display->beginRun();
  auto run = std::make_unique<Run>(*display, display->files);
  runWhist(*run);
  const ScreenImage& screen = run->console.screen.image();

  RunBytes bytes;
  RestoreBuffer restore;
  renderRestore(display->shown, screen, kTerminal, restore);
  bytes.run = display->bytes + restore.size();
  bytes.frames = display->frames;
  ShownScreen unknown;
  auto redraw = std::make_unique<FrameBuffer>();
  renderFrame(unknown, screen, kTerminal, true, *redraw);
  bytes.redraw = redraw->size();
  bytes.plain = plainRedraw(screen, screen.cells.at(3, 1).attribute);
  return bytes;
}

TEST(TerminalBytesTest, AFullRunSendsAtMostOneAndAHalfRedrawsOfItsFinalScreen) {
  RunBytes bytes = measureFullRun("0\r1\r");
  double ratio = static_cast<double>(bytes.run) / static_cast<double>(bytes.redraw);
  std::printf(
      "full run in examples/ (0, 1): %zu bytes in %d frames; one redraw of its final "
      "screen: %zu bytes (plain rule: %zu); ratio %.2f\n",
      bytes.run, bytes.frames, bytes.redraw, bytes.plain, ratio);
  ::testing::Test::RecordProperty("run_bytes", static_cast<int>(bytes.run));
  ::testing::Test::RecordProperty("redraw_bytes", static_cast<int>(bytes.redraw));
  EXPECT_LE(ratio, kGoal);
  // The renderer's redraw is a minimal one: no longer than the plain rule's.
  EXPECT_LE(bytes.redraw, bytes.plain);
}

}  // namespace
