#pragma once
// The run-time error number of a failure of the host's file services.

#include "app/file_services.h"
#include "runtime/locations.h"

int hostErrorNumber(FileFailure failure);

// Stops the run because of `failure` of a table's file, at `where`: by a
// break when the break request interrupted the host, else with the error
// number that hostErrorNumber gives.
[[noreturn]] void stopOnFileFailure(FileFailure failure, Location where);
