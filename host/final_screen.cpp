/*
 * Formats the screen into a local buffer and writes it; showedWhole matters only when shownLive is
 * true.
 */
#include "host/final_screen.h"

#include "host/text_dump.h"

StreamWrite writeFinalScreen(const TextScreen& screen, bool shownLive, bool showedWhole) {
  TextDumpBuffer dump;
  if (!shownLive) return writeStandardOutput(formatTextDump(screen, dump));
  if (showedWhole) return {};
  return writeStandardOutput(formatTextDump(screen, dump, DumpRows::UpToLastWritten));
}
