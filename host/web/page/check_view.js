// The check view: how the six tables read, as the program's check tells it.

import { BREAK, EXIT_CHECK_MARKED, EXIT_NORMAL, EXIT_STREAM_FAILED, STANDARD_OUTPUT } from "whist-program";
import { byId } from "./dom.js";
import { tableSlots, textOf } from "./runs.js";
import { language, sayInto } from "./words.js";

// How the six tables read, number by number, as `whist --check` tells it:
// a second instance of the program, since the run may wait for a key in
// the first. Told anew whenever the tables change.
let checker = null;
const checkTables = tableSlots();
let checkOutput = [];

// The bridge of the check's instance: it shows nothing, takes the break
// for a key, and keeps its standard output alone.
export const checkPage = {
  language: () => language,
  show() {},
  nextKey: () => Promise.resolve(BREAK),
  results() {},
  write(stream, bytes) {
    if (stream === STANDARD_OUTPUT) checkOutput.push(bytes);
  },
  ...checkTables,
};

// The check's instance, once it is made: told at once, and whenever the
// tables change.
export function checkOn(instance) {
  checker = instance;
}

function checkInWords(status) {
  if (status === EXIT_NORMAL) return ["check-all-read"];
  if (status === EXIT_STREAM_FAILED) return ["check-unwritten"];
  if (status === EXIT_CHECK_MARKED) return ["check-marked"];
  return ["check-error", status];
}

function showCheck(...parts) {
  const heading = document.createElement("h3");
  sayInto(heading, "check-heading");
  byId("check").replaceChildren(heading, ...parts);
  byId("check").hidden = false;
}

function checkWords(key, ...values) {
  const words = document.createElement("p");
  words.id = "check-words";
  sayInto(words, key, ...values);
  return words;
}

// The check is the page's own addition: when it fails, the run goes on,
// and only the check's place says so.
export function checkBroken(error) {
  showCheck(checkWords("check-failed", error));
}

export function refreshCheck() {
  if (!checker) return;
  checkTables.clear();
  checkOutput = [];
  let status;
  try {
    status = checker.ccall("whist_check", "number", [], []);
  } catch (error) {
    checkBroken(error);
    return;
  }
  const words = checkWords(...checkInWords(status));
  words.dataset.status = String(status);
  const text = document.createElement("pre");
  text.id = "check-text";
  text.className = "check-text";
  // It scrolls sideways: the keyboard reaches it too.
  text.tabIndex = 0;
  text.textContent = textOf(checkOutput);
  showCheck(words, text);
}
