#include "host/no_colour.h"

#include <cstdlib>

bool coloursWanted() {
  const char* noColour = std::getenv("NO_COLOR");
  return noColour == nullptr || *noColour == '\0';
}

void paintInOneColour(const ScreenImage& screen, std::uint8_t colours, ScreenImage& out) {
  out = screen;
  out.attribute = colours;
  for (int row = 1; row <= kScreenRows; ++row)
    for (int column = 1; column <= screen.width(); ++column) out.cells.at(row, column).attribute = colours;
}
