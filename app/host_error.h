#pragma once
// The run-time error number of a failure of the host's file services.

// `failure` is the errno value that a FileServices operation returned.
int hostErrorNumber(int failure);
