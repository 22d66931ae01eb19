// PLACEHOLDER until the parser lands.
#include "console/parse_number.h"
Extended parseNumber(const char*, int) { return 0; }
