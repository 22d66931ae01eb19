#pragma once
// The run's hold on the page: the same four members as every platform's
// session. The page keeps the keys and the tables, so the session holds
// nothing of its own across runs, and the page may start one run after
// another in the same program:
//
//   static HostSession host;
//   installFileServices(&host.files());
//   StreamWrite screenText = host.finish(runWhist(host.keys()).reason);

#include "console/key_source.h"
#include "host/standard_streams.h"
#include "host/web/page_host.h"
#include "runtime/program_end.h"

class HostSession {
 public:
  // Shows screen() on the page from here on.
  HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  KeySource& keys() { return page_; }
  FileServices& files() { return page_; }

  // The end of a run: the final screen as text, all 25 rows, as a pipe
  // gets it, for the page to show beside the grid. The page itself drops
  // the keys typed ahead of a break.
  StreamWrite finish(EndReason reason);

 private:
  PageHost page_;
};
