#pragma once
// The user's wish for no colour (NO_COLOR set and not empty, as programs
// agree): the screen is shown in the terminal's own colours, with its text,
// layout and cursor unchanged.

#include <cstdint>

#include "platform/screen_image.h"

bool coloursWanted();

// `screen` with every cell, and the colours of a clear, in `colours`.
void paintInOneColour(const ScreenImage& screen, std::uint8_t colours, ScreenImage& out);
