// Code page 866: the character of each byte on the screen, and the key of
// each character typed.

const CHARACTERS = WHIST_CP866.map((c) => String.fromCodePoint(c));
// The keys of the characters beyond ASCII, as every host has them
// (keyOfCharacterBeyondAscii): 80h ... FEh. FFh, the no-break space,
// shows as a blank but is not the blank that number entry skips.
const CODE_OF = new Map();
for (let code = 0x80; code <= 0xfe; code++) CODE_OF.set(CHARACTERS[code], code);

// A character typed: ASCII as it is, the rest of code page 866 (the
// Cyrillic letters first of all) by its code, anything else a key the
// editor does not take.
function codeOfCharacter(ch) {
  const point = ch.codePointAt(0);
  if (point >= 0x20 && point <= 0x7e) return point;
  return CODE_OF.has(ch) ? CODE_OF.get(ch) : KEY_OTHER;
}
