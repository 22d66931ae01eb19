#pragma once
// The program's entry: the start-up dialogue that asks for K and S.

#include "console/key_source.h"

// Runs the dialogue and hands K and S to the table pass, which ends the run.
[[noreturn]] void runProgram(KeySource& keys);
