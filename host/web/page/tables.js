// The six tables the page holds: each its bytes, the player's own or the
// example, and the set of those left out. Every change goes through
// changeTables, which keeps the tables it changed, and only those, and can
// be undone.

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

// A table as the player sees it: `own`, their bytes, or null for the
// example; and whether it is left out.
function stateOf(name) {
  return { own: tables[name].yours ? tables[name].bytes : null, leftOut: leftOut.has(name) };
}

function setTableState(name, state) {
  tables[name] = state.own
    ? { bytes: state.own, yours: true }
    : { bytes: bytesOfText(WHIST_EXAMPLES[name]), yours: false };
  if (state.leftOut) leftOut.add(name);
  else leftOut.delete(name);
}

const EXAMPLE = { own: null, leftOut: false };

function takeExamples() {
  for (const name of TABLE_NAMES) setTableState(name, EXAMPLE);
}

// The changes made in this page, latest last, each with the tables as they
// were before it and as it left them: enough to undo a run of presses made
// by mistake. They are the tab's own, and kept for it across a reload (in
// its session storage); an undo takes back only what this tab changed,
// and leaves a table another page has changed since as that page left it.
const UNDO_DEPTH = 100;
const undoable = [];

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

function restoreUndoable() {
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
function changeTables(what, changes) {
  const before = {};
  const after = {};
  for (const name of Object.keys(changes)) before[name] = storedValueOf(stateOf(name));
  applyChanges(changes);
  for (const name of Object.keys(changes)) after[name] = storedValueOf(stateOf(name));
  undoable.push({ what, before, after });
  if (undoable.length > UNDO_DEPTH) undoable.shift();
  keepUndoable();
  changed();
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
  changed();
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
