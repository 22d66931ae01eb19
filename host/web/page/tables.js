// The six tables the page holds: each its bytes, the player's own or the
// example, and the set of those left out.

function bytesOfText(text) {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return bytes;
}

function textOfBytes(bytes) {
  let text = "";
  for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
  return text;
}

// name -> { bytes, yours }; a name left out is absent from a run.
const tables = {};
const leftOut = new Set();

function takeExamples() {
  for (const name of TABLE_NAMES) tables[name] = { bytes: bytesOfText(WHIST_EXAMPLES[name]), yours: false };
  leftOut.clear();
}
