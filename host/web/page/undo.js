// The changes made in this page, latest last, each with the tables as they
// were before it and as it left them: enough to undo a run of presses made
// by mistake. Every change goes through changeTables, which keeps the
// tables it changed, and only those. The changes are the tab's own, and
// kept for it across a reload (in its session storage); an undo takes back
// only what this tab changed, and leaves a table another page has changed
// since as that page left it.

import { TABLE_NAMES } from "whist-program";
import { UNDO_KEY } from "./constants.js";
import { byId } from "./dom.js";
import { keepTable, readStoredValue, storedValueOf } from "./storage.js";
import { EXAMPLE, setTableState, stateOf, tablesChanged } from "./tables.js";
import { ENGLISH, say, sayInto } from "./words.js";

const UNDO_DEPTH = 100;
export const undoable = [];

function tabStorage() {
  try {
    return window.sessionStorage;
  } catch (e) {
    return null; // storage switched off: the changes are undone until a reload
  }
}

// As many of the latest changes as the tab's storage takes.
function keepUndoable() {
  const storage = tabStorage();
  if (storage === null) return;
  for (let from = 0; from <= undoable.length; from++) {
    try {
      if (from === undoable.length) storage.removeItem(UNDO_KEY);
      else storage.setItem(UNDO_KEY, JSON.stringify(undoable.slice(from)));
      return;
    } catch (e) {
      // Too much for the tab's storage: the oldest change goes first.
    }
  }
}

// A stored value or null, as storedValueOf writes one.
function isStoredForm(value) {
  return value === null || (typeof value === "string" && readStoredValue(value).state !== undefined);
}

function isUndoEntry(entry) {
  if (entry === null || typeof entry !== "object" || !Array.isArray(entry.what)) return false;
  if (!(entry.what[0] in ENGLISH) || !entry.before || !entry.after) return false;
  const names = Object.keys(entry.before);
  return names.length > 0 && names.every((n) => TABLE_NAMES.includes(n) && isStoredForm(entry.before[n])
    && n in entry.after && isStoredForm(entry.after[n]));
}

export function restoreUndoable() {
  const storage = tabStorage();
  let entries = [];
  try {
    entries = JSON.parse(storage === null ? "[]" : storage.getItem(UNDO_KEY) || "[]");
  } catch (e) {
    entries = [];
  }
  if (!Array.isArray(entries)) entries = [];
  undoable.push(...entries.filter(isUndoEntry).slice(-UNDO_DEPTH));
}

function stateOfStored(value) {
  return value === null ? EXAMPLE : readStoredValue(value).state;
}

// `changes` maps a table's name to its new state; `what` names the change
// as the key of its words and their values (["did-leave-out", "S4.DAT"]).
export function changeTables(what, changes) {
  const before = {};
  const after = {};
  for (const name of Object.keys(changes)) before[name] = storedValueOf(stateOf(name));
  applyChanges(changes);
  for (const name of Object.keys(changes)) after[name] = storedValueOf(stateOf(name));
  undoable.push({ what, before, after });
  if (undoable.length > UNDO_DEPTH) undoable.shift();
  keepUndoable();
  tablesChanged(false);
}

function undoLast() {
  const last = undoable.pop();
  if (!last) return;
  const back = {};
  const changedSince = [];
  for (const name of Object.keys(last.before)) {
    if (storedValueOf(stateOf(name)) === last.after[name]) back[name] = stateOfStored(last.before[name]);
    else changedSince.push(name);
  }
  applyChanges(back);
  keepUndoable();
  tablesChanged(false);
  const what = say(...last.what);
  if (changedSince.length) sayInto(byId("load-words"), "undone-but", what, changedSince.join(", "));
  else sayInto(byId("load-words"), "undone", what);
}

function applyChanges(changes) {
  for (const [name, state] of Object.entries(changes)) {
    setTableState(name, state);
    keepTable(name);
  }
}

export function showUndo() {
  const last = undoable[undoable.length - 1];
  byId("undo").hidden = !last;
  byId("undo").textContent = last ? say("undo-what", say(...last.what)) : say("undo");
}

byId("undo").addEventListener("click", undoLast);
