#include "host/web/session.h"

#include "console/screen.h"
#include "host/text_dump.h"

HostSession::HostSession() { screen().attach(&page_); }

// All 25 rows, whatever the grid showed: the page offers them as text to
// copy, the same text a pipe gets.
StreamWrite HostSession::finish(EndReason) {
  TextDumpBuffer dump;
  return writeStandardOutput(formatTextDump(screen(), dump));
}
