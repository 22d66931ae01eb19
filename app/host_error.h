#pragma once
// The run-time error number of a failure of the host's file services.

#include "app/file_services.h"

int hostErrorNumber(FileFailure failure);
