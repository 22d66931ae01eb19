// PLACEHOLDER
#include "console/decimal_form.h"
// Every call returns a default DecimalForm, whatever the value or location.
DecimalForm toDecimalForm(Extended, Location) { return {}; }
