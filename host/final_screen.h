#pragma once
// The final screen as text at the end of a run, on every platform: all 25
// rows when it was not shown live (standard output is no terminal or
// console), down to its last written row when the window was too small to
// show all of it, and nothing when the window showed it whole.

#include "console/screen.h"
#include "host/standard_streams.h"

// Writes to standard output; tells how that went (written, when there was
// nothing to write).
StreamWrite writeFinalScreen(const TextScreen& screen, bool shownLive, bool showedWhole);
