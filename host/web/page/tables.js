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
// were before it: enough to undo a run of presses made by mistake.
const UNDO_DEPTH = 100;
const undoable = [];

// `changes` maps a table's name to its new state; `what` names the change
// in words ("S4.DAT left out").
function changeTables(what, changes) {
  const before = {};
  for (const name of Object.keys(changes)) before[name] = stateOf(name);
  undoable.push({ what, before });
  if (undoable.length > UNDO_DEPTH) undoable.shift();
  applyChanges(changes);
}

function undoLast() {
  const last = undoable.pop();
  if (!last) return;
  applyChanges(last.before);
  byId("load-words").textContent = say("undone", last.what);
}

function applyChanges(changes) {
  for (const [name, state] of Object.entries(changes)) {
    setTableState(name, state);
    keepTable(name);
  }
  changed();
}
