#include "host/standard_streams.h"

#include "host/web/page_bridge.h"

// The page takes everything it is given: a write never fails.
StreamWrite writeStandardOutput(std::string_view text) {
  page_bridge::write(page_bridge::kStandardOutput, text);
  return {};
}

StreamWrite writeStandardError(std::string_view text) {
  page_bridge::write(page_bridge::kStandardError, text);
  return {};
}

// A page has no descriptors that could be found closed.
void openClosedStandardStreams() {}
