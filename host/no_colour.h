#pragma once
// The user's wish for no colour (NO_COLOR set and not empty, as programs
// agree): the screen is shown in the terminal's own colours, with its text,
// layout and cursor unchanged.

#include <cstdint>

#include "seam/screen_image.h"

bool coloursWanted();

// Every cell of `image`, and the colours of a clear, in `colours`.
void paintInOneColour(ScreenImage& image, std::uint8_t colours);
