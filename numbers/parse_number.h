#pragma once
// The one text syntax of numbers, typed or read from a table file.

#include "runtime/arithmetic.h"

// Reads a number from the start of `text` (`length` bytes, possibly 0) and
// returns its value with a 64-bit significand. Never fails: a text that is no
// number gives 0, and whatever follows the number is left unread.
// Skips no blanks of its own. A number is read by its value, whatever its
// count of digits; a magnitude of 10^324 or more comes out far beyond the
// single range (from 10^323 on), one below 10^-306 as a zero of its sign.
Extended parseNumber(const char* text, int length);

// The same, and how much of the text the number took: its length in bytes,
// or 0 for a text that is no number (also one that gives 0 for being none,
// as "&H10000" or "1E" do). What follows it is the rest of the text.
Extended parseNumber(const char* text, int length, int& numberLength);
