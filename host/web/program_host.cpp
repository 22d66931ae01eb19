#include "host/web/web_host.h"

// The page calls main for each run it starts, on the same host: the page
// keeps the keys and the tables, and the host holds nothing of a run.
Host programHost() {
  static WebHost host;
  return {host, host, WebHost::facts()};
}

// `whist --check` for the page, which shows how its tables read beside the
// run; it calls this in a second instance of the program, since a run may
// wait for a key in the first.
extern "C" int whist_check() {
  static WebHost host;
  const char* const argv[] = {"whist", "--check"};
  return runOnHost({host, host, WebHost::facts()}, 2, argv);
}
