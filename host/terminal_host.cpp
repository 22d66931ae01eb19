#include "host/terminal_host.h"

#include "host/text_dump.h"

void TerminalHost::beginRun() {
  takeTerminal();
  running_ = true;
}

void TerminalHost::show(const ScreenImage& screen, bool cleared) {
  LiveDisplay* display = liveDisplay();
  if (running_ && display) display->show(screen, cleared);
}

StreamWrite TerminalHost::finishRun(const ScreenImage& screen, bool afterBreak, ScreenText text) {
  // On a pipe the keys typed ahead are simply never read.
  if (afterBreak) dropTypedAhead();
  running_ = false;
  giveBack();
  if (text == ScreenText::Replaced) return {};
  const LiveDisplay* display = liveDisplay();
  TextDumpBuffer dump;
  if (display == nullptr || !showsOnStandardOutput())
    return writeOutput(formatTextDump(screen.cells, dump));
  if (display->showedWholeScreen()) return {};
  return writeOutput(formatTextDump(screen.cells, dump, DumpRows::UpToLastWritten));
}
