// The text make_page.py writes the compressed wasm as, seven bits to a
// character: a character below `pairBase` is one group of seven bits; one
// from `pairBase` on is two, a group that cannot stand in the text (by its
// place in `escaped`) and the one after it. The groups fill `length` bytes,
// high bit first; the bits left over are fill.
export function bytesOfSevenBitText(text, length, escaped, pairBase) {
  const bytes = new Uint8Array(length);
  let held = 0;
  let count = 0;
  let at = 0;
  const take = (group) => {
    held = (held << 7) | group;
    count += 7;
    if (count < 8) return;
    count -= 8;
    bytes[at++] = held >> count;
    held &= (1 << count) - 1;
  };
  for (let i = 0; i < text.length; i++) {
    const group = text.charCodeAt(i);
    if (group < pairBase) {
      take(group);
      continue;
    }
    const pair = group - pairBase;
    take(escaped[pair >> 7]);
    take(pair & 0x7f);
  }
  return bytes;
}
