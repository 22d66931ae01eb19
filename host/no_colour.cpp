/*
 * Treats an empty NO_COLOR like an unset one, and recolours an image in place, leaving its
 * characters as they are.
 */
#include "host/no_colour.h"

#include <cstdlib>

bool coloursWanted() {
  const char* noColour = std::getenv("NO_COLOR");
  return noColour == nullptr || *noColour == '\0';
}

void paintInOneColour(ScreenImage& image, std::uint8_t colours) {
  image.attribute = colours;
  for (int row = 1; row <= kScreenRows; ++row)
    for (int column = 1; column <= image.width(); ++column)
      image.cells.at(row, column).attribute = colours;
}
