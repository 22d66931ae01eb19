#pragma once
// The one text syntax of numbers, typed or read from a table file.

#include "runtime/arithmetic.h"

// Reads a number from the start of `text` (`length` bytes, possibly 0) and
// returns its value with a 64-bit significand. Never fails: a text that is no
// number gives 0, and whatever follows the number is left unread.
// Skips no blanks of its own.
Extended parseNumber(const char* text, int length);
