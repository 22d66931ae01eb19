#pragma once
// The kind of a file by its path, from its status alone: a FIFO or a device
// is never opened to tell it.

#include "platform/host.h"

FileKind posixFileKind(const char* name);
