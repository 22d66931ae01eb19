/*
 * Turns a number into its piece of the picture and writes that to the screen.
 */
#include "console/console.h"

#include "runtime/program_end.h"

// The break check precedes formatField, so a break leaves the picture's position unmoved.
Piece writeField(Console& console, ActivePicture& picture, Extended value, Location where) {
  if (console.terminal.breakRequested()) endOnBreak();
  Piece piece = formatField(picture, value, where);
  console.screen.writeText(piece.view());
  return piece;
}
