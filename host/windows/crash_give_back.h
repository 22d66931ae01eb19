#pragma once
// A run that ends in a fault gives the console back all the same: the
// filter of unhandled exceptions (access violations and the like) and the
// abort signal (also the end of an uncaught C++ exception) restore it, then
// the process ends as it would have without them.

void installCrashGiveBack();
void removeCrashGiveBack();
