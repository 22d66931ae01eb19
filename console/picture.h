#pragma once
// The picture form: a value laid out in a numeric field of a picture text,
// with the picture's literal text around it.

#include <string_view>

#include "runtime/arithmetic.h"
#include "runtime/locations.h"

constexpr int kMaxPictureLength = 255;

// The text one formatField call gives: literals, the field, literals.
struct Piece {
  char text[kMaxPictureLength + 40] = {};
  int length = 0;
  std::string_view view() const { return {text, static_cast<std::size_t>(length)}; }
};

// Makes `picture` the active picture, read from its start. A picture longer
// than 255 characters stops with error 5 at `where`.
void beginPicture(std::string_view picture, Location where);

// Formats one value through the active picture and moves on in it. Stops with
// error 6 at `where` when the value is not finite.
Piece formatField(Extended value, Location where);
