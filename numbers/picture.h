#pragma once
// The picture form: a value laid out in a numeric field of a picture text,
// with the picture's literal text around it.

#include <string_view>

#include "runtime/arithmetic.h"
#include "runtime/locations.h"

constexpr int kMaxPictureLength = 255;

// The picture in use by the output statements of a run: its text,
// unchanged until the next beginPicture, and the index at which the next
// field starts reading. Each run has its own.
struct ActivePicture {
  char text[kMaxPictureLength] = {};
  int length = 0;
  int position = 0;
  std::string_view view() const { return {text, static_cast<std::size_t>(length)}; }
};

// One numeric field: the digit positions before and after the point, and all
// its characters, the point included.
struct PictureField {
  int integerPositions = 0;
  int fractionPositions = 0;
  int width = 0;
};

// The text one formatField call gives: literals, the field, literals.
struct Piece {
  char text[kMaxPictureLength + 40] = {};
  int length = 0;
  std::string_view view() const { return {text, static_cast<std::size_t>(length)}; }
};

// Makes `picture` the active picture, read from its start. A picture longer
// than 255 characters stops with error 5 at `where`.
void beginPicture(ActivePicture& active, std::string_view picture, Location where);

// Formats one value through the active picture and moves on in it. Stops with
// error 6 at `where` when the value is not finite, and with error 5 when the
// picture holds no field at all.
Piece formatField(ActivePicture& active, Extended value, Location where);
