#pragma once
// The kind of a file by its path, from its status alone: a FIFO or a device
// is never opened to tell it.

#include "seam/host.h"

FileKind posixFileKind(const char* name);
