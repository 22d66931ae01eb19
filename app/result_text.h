#pragma once
// The results of a run as text for a script, in place of the screen: K and
// S, each as entered (the entry's text, whole) and as read (the shortest
// decimal of the single); then for each table (the left one, then the
// right one), with its system and its own players, and each whist
// (responsible, then semi-responsible), the rows n = 7 ... 10 with P and E
// twice: as the screen shows them (four places, or the overflow text) and
// as the shortest decimal that reads back to the single the run computed.
//
// CSV, one header line and one line per row, K and S on every one:
//
//   K,K_read,S,S_read,system,table,players,whist,n,P,E,P_stored,E_stored
//   "0,5",0.5,1,1,1,S4.DAT,4,responsible,7,0.6909,36.7802,0.69090736,36.780235
//
// JSON, one object:
//
//   {"K": {"given": "0,5", "read": 0.5},
//    "S": {"given": "1", "read": 1},
//    "tables": [
//     {"table": "S4.DAT", "system": 1, "system_name": "СОЧИ/ЛЕНИНГРАД", "players": 4,
//      "responsible": [{"n": 7, "P": "0.6909", "E": "36.7802",
//                       "P_stored": 0.69090736, "E_stored": 36.780235}, ...],
//      "semi-responsible": [...]},
//     ...]}
//
// The system's name is the second prompt's, in UTF-8.

#include <string>

#include "app/run_results.h"
#include "numbers/shortest_decimal.h"

// How a run shows its results: the screen (and its text where the screen
// was not seen), or the results alone as text on standard output.
enum class ResultFormat { Screen, Csv, Json };

// Every row of `results`; for ResultFormat::Screen nothing.
std::string resultText(const RunResults& results, ResultFormat format);
