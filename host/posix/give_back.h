#pragma once
// What a signal handler needs to give the terminal back: the settings to
// restore and the bytes that put its screen back. The main flow keeps both
// up to date; the two *FromHandler calls do only async-signal-safe work.

#include <termios.h>
#include <cstddef>
#include <string_view>

// While set, giving the terminal back restores `original` on `fd`, and
// taking it again sets `raw`.
void setTerminalToRestore(int fd, const termios& original, const termios& raw);
void clearTerminalToRestore();

// The bytes that put the terminal's screen back (attributes, cursor, its
// position below the output), written to `fd`, the terminal the screen is
// shown on; none while no screen is shown.
constexpr std::size_t kGiveBackCapacity = 64;
void publishGiveBack(int fd, std::string_view bytes);

// The published bytes written, the original settings restored.
void giveBackFromHandler();
// The raw settings again, after a stop; true when the screen is shown on a
// terminal that this process has in the foreground, and so wants a redraw.
// A process continued in the background leaves the terminal alone.
bool takeTerminalFromHandler();
