#include "host/posix/host_state.h"

PosixHostState posixHostState;
