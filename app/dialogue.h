#pragma once
// The start-up dialogue: the screen in the program's colours, then the
// questions for the whisting coefficient K and the system S.

#include "app/run_results.h"

struct Console;

struct DialogueAnswers {
  GivenNumber coefficient;  // K; 0 asks for the optimal coefficient
  GivenNumber system;       // S; 1, 2 and 3 name a pair of tables
};

// Clears the screen and asks for K and S. Nothing is validated: every
// number is an answer, and a text that is no number is 0.
DialogueAnswers askCoefficientAndSystem(Console& console);
