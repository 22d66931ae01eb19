// PLACEHOLDER
#include "console/picture.h"
void beginPicture(std::string_view, Location) {}
// Gives an empty piece: length 0, so view() holds no characters.
Piece formatField(Extended, Location) { return {}; }
