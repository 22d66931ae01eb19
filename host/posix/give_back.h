#pragma once
// What a signal handler needs to give the terminal back: the bytes that put
// its screen back, and the settings that terminal.cpp keeps. The main flow
// keeps both up to date; the two *FromHandler calls do only
// async-signal-safe work.

#include <string_view>

// The bytes that put the terminal's screen back (attributes, cursor, its
// position below the output), written to `fd`, the terminal the screen is
// shown on; none while no screen is shown. At most kGiveBackCapacity
// (host_state.h).
void publishGiveBack(int fd, std::string_view bytes);

// The published bytes written, the settings found restored.
void giveBackFromHandler();
// The run's settings again, after a stop; true when the screen is shown on a
// terminal that this process has in the foreground, and so wants a redraw.
// A process continued in the background leaves the terminal alone.
bool takeTerminalFromHandler();
