// The six tables the page holds: each its bytes, the player's own or the
// example, and the set of those left out; and what follows them, told of
// each change.

import { TABLE_NAMES } from "whist-program";
import { EXAMPLES } from "whist-page-data";

export function bytesOfText(text) {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return bytes;
}

export function textOfBytes(bytes) {
  let text = "";
  for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
  return text;
}

// name -> { bytes, yours }; a name left out is absent from a run.
export const tables = {};
export const leftOut = new Set();

// A table as the player sees it: `own`, their bytes, or null for the
// example; and whether it is left out.
export function stateOf(name) {
  return { own: tables[name].yours ? tables[name].bytes : null, leftOut: leftOut.has(name) };
}

export function setTableState(name, state) {
  tables[name] = state.own
    ? { bytes: state.own, yours: true }
    : { bytes: bytesOfText(EXAMPLES[name]), yours: false };
  if (state.leftOut) leftOut.add(name);
  else leftOut.delete(name);
}

export const EXAMPLE = { own: null, leftOut: false };

export function takeExamples() {
  for (const name of TABLE_NAMES) setTableState(name, EXAMPLE);
}

// What shows the tables (the list, the words on what is kept, the Undo,
// the check, the editor), each told after a change, in the order given:
// follower(otherPage), where otherPage says the change came from another
// page open on the same storage.
const followers = [];

export function followTables(follower) {
  followers.push(follower);
}

export function tablesChanged(otherPage) {
  for (const follower of followers) follower(otherPage);
}
