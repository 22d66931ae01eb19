// PLACEHOLDER
#include "console/plain_form.h"
#include <cstdio>
// The cast drops the fraction: 2.75 gives " 2 ".
PlainText formatPlain(Extended v, Location) { PlainText p; p.length = std::snprintf(p.text, sizeof p.text, " %d ", (int)v); return p; }
