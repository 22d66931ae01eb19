#pragma once
// The standard 16-colour text palette, by its numbers. A foreground takes
// any of them (16 more make the same colours blink); a background shows
// only 0 ... 7, and 8 ... 15 show as 0 ... 7.

enum PaletteColour : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

// A foreground number plus this blinks.
constexpr int kBlinking = 16;
