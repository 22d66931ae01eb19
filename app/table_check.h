#pragma once
// whist --check: the six tables of the current directory read as a run
// reads them, shown as plain text on the host's standard output. For each
// table its numbers as read, in the program's plain form; a mark and a line
// of words for every field that a run may not read as its writer meant (an
// empty field, text after a number, a field that is no number); whether
// anything follows the 28th number. Last comes the first error a run would
// stop with, in the words of an error stop. It reads no key and takes no
// terminal: any host can show its text.
//
// A name that holds no file (a named pipe, a device) is said to be one and
// never opened. Each table's words are written once it is read, not when
// all six are.
//
// Returns the exit status: 0 when the six tables read with no number marked,
// 3 when they read but a number is marked or a table is no file (the last
// line counts them), the number of that first error when a table stops a
// run, 1 when the text could not be written, 130 when a break ended a wait
// for a table.

#include "seam/host.h"

class Words;

// The words are in the language of `words`; the numbers, the names and the
// grid are the same in every language.
int checkTables(const Host& host, const Words& words);
