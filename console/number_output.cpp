/*
 * Writes a number as one screen text, laid out by the active picture.
 */
#include "console/number_output.h"

#include "console/console.h"
#include "runtime/program_end.h"

void writeField(Console& console, ActivePicture& picture, Extended value, Location where) {
  // Checked before formatField, so a break leaves the picture's position unmoved.
  if (console.host.breakRequested()) endOnBreak();
  console.screen.writeText(formatField(picture, value, where).view());
}
