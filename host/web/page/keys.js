// The keys: what the program is handed for each key pressed, typed ahead
// or given by the answer form, and the break. A character goes as its code
// point, which the program maps to its own key; a key without a character
// as NAMED_KEY_BASE plus its key code.

import { BREAK, KEY_BACKSPACE, KEY_ENTER, KEY_ESCAPE, KEY_LEFT, NAMED_KEY_BASE } from "whist-program";
import { screenElement } from "./grid.js";

// "loading" until the program waits for its first key, then "waiting"
// (for a key) and "running" by turns, "ended" after a run.
export let state = "loading";
const typedAhead = [];
let takeKey = null;
// The Enters handed to the run so far: which of its two questions the next
// key answers.
export let entersGiven = 0;
// What follows the state (the answer form), told of each change.
const stateFollowers = [];

export function followState(follower) {
  stateFollowers.push(follower);
}

export function setState(next) {
  state = next;
  document.body.dataset.state = next;
  for (const follower of stateFollowers) follower();
  screenElement.setAttribute("aria-busy", next === "waiting" || next === "ended" ? "false" : "true");
}

function acceptsKeys() {
  return state !== "ended";
}

export function pushKey(code) {
  if (!acceptsKeys()) return;
  if (code === ENTER) entersGiven++;
  if (takeKey === null) {
    typedAhead.push(code);
    return;
  }
  const take = takeKey;
  takeKey = null;
  setState("running");
  take(code);
}

// The break takes the keys typed ahead with it.
export function pushBreak() {
  if (!acceptsKeys()) return;
  typedAhead.length = 0;
  pushKey(BREAK);
}

// A run's end: the keys it left untaken end with it.
export function forgetKeys() {
  takeKey = null;
  typedAhead.length = 0;
  entersGiven = 0;
}

export function nextKey() {
  if (typedAhead.length) return Promise.resolve(typedAhead.shift());
  setState("waiting");
  return new Promise((resolve) => {
    takeKey = resolve;
  });
}

// Text selected on the page: Ctrl+C copies it, as everywhere else, and is
// the break only when nothing is selected. A text field keeps its keys.
function hasSelection() {
  const selection = getSelection();
  return selection !== null && !selection.isCollapsed && selection.toString() !== "";
}

function isBreak(e) {
  if (e.key === "Cancel") return true; // Ctrl+Break
  if (!e.ctrlKey || e.altKey || e.metaKey) return false;
  if (e.code === "Pause" || e.key === "Pause") return true;
  return (e.code === "KeyC" || e.key === "c" || e.key === "C") && !hasSelection();
}

export const ENTER = NAMED_KEY_BASE + KEY_ENTER;
const BACKSPACE = NAMED_KEY_BASE + KEY_BACKSPACE;
const ESCAPE = NAMED_KEY_BASE + KEY_ESCAPE;
const LEFT = NAMED_KEY_BASE + KEY_LEFT;

// The program's key for a key press, or null for a key that stays the
// browser's (Tab, the other arrows, shortcuts with Ctrl, Alt or Meta).
function keyOf(e) {
  if (isBreak(e)) return BREAK;
  switch (e.key) {
    case "Enter": return ENTER;
    case "Backspace": return BACKSPACE;
    case "Escape": return ESCAPE;
    case "ArrowLeft": return LEFT;
  }
  const altGraph = e.getModifierState && e.getModifierState("AltGraph");
  if (!altGraph && (e.ctrlKey || e.altKey || e.metaKey)) return null;
  if ([...e.key].length !== 1) return null;
  return e.key.codePointAt(0);
}

// A table's text, the file picker's own keys and the like stay theirs.
function isTextField(element) {
  if (element.tagName === "TEXTAREA") return true;
  if (element.tagName !== "INPUT") return false;
  return !["file", "button", "checkbox", "radio", "submit", "reset"].includes(element.type);
}

// A page button that has the focus from the keyboard (Tab) keeps Enter
// and Space, until a key for the run is typed: then it gives the focus up,
// so that the Enter or Space that follows is the run's too and presses no
// button. One clicked with the mouse gives the focus up at once.
function isPageButton(element) {
  return element.tagName === "BUTTON";
}

document.addEventListener("click", (e) => {
  if (e.detail > 0 && e.target.closest && e.target.closest("button")) e.target.closest("button").blur();
});

document.addEventListener("keydown", (e) => {
  if (e.isComposing || e.keyCode === 229 || !acceptsKeys()) return;
  const target = e.target;
  if (isTextField(target)) return;
  if (isPageButton(target) && (e.key === "Enter" || e.key === " ")) return;
  const key = keyOf(e);
  if (key === null) return;
  e.preventDefault();
  if (isPageButton(target)) target.blur();
  if (key === BREAK) pushBreak();
  else pushKey(key);
});
