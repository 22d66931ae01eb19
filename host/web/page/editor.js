// The editor of one table's text, which keeps the table's own line ends.

import { MAX_TABLE_BYTES } from "./constants.js";
import { byId } from "./dom.js";
import { bytesOfText, tables, textOfBytes } from "./tables.js";
import { changeTables } from "./undo.js";
import { say } from "./words.js";

// A text field shows every line end as LF. A table's own line ends are
// put back when it is kept, line by line, since an empty line means one
// thing after CR LF and another after LF; a line added takes the ends
// the table has most.
let editing = null;
let editingEnds = [];
// The table's bytes as the editor last showed or kept them: the editor
// never keeps its text over a version it has not shown.
let editingSeen = null;
// The field's text as the editor put it there, before the player's keys.
let editingShown = "";

function lineEndsOf(bytes) {
  return textOfBytes(bytes).match(/\r\n|\r|\n/g) || [];
}

function commonest(ends) {
  const counts = new Map();
  for (const end of ends) counts.set(end, (counts.get(end) || 0) + 1);
  let best = "\n";
  for (const [end, n] of counts) if (n > (counts.get(best) || 0)) best = end;
  return best;
}

const LINE_END_WORDS = { "\r\n": "CR LF", "\r": "CR", "\n": "LF" };

function lineEndWords(ends) {
  const kinds = [...new Set(ends)].map((e) => LINE_END_WORDS[e]);
  if (kinds.length === 0) return say("no-line-ends");
  if (kinds.length === 1) return say("line-ends-one", kinds[0]);
  return say("line-ends-mixed", kinds.join(", "));
}

function withLineEnds(text, ends) {
  const lines = text.split("\n");
  const other = commonest(ends);
  let joined = lines[0];
  for (let i = 1; i < lines.length; i++) joined += (i - 1 < ends.length ? ends[i - 1] : other) + lines[i];
  return joined;
}

function showInEditor(name) {
  editing = name;
  editingSeen = textOfBytes(tables[name].bytes);
  editingShown = editingSeen;
  editingEnds = lineEndsOf(tables[name].bytes);
  byId("editor").hidden = false;
  byId("editor").dataset.table = name;
  byId("editor-heading").textContent = say(tables[name].yours ? "editing-yours" : "editing-example", name);
  byId("editor-text").value = editingSeen;
  byId("editor-reload").hidden = true;
  byId("editor-words").textContent = lineEndWords(editingEnds);
}

export function openEditor(name) {
  showInEditor(name);
  byId("editor-text").focus();
}

export function closeEditor() {
  editing = null;
  byId("editor").hidden = true;
}

function editorIsBehind() {
  return editing !== null && textOfBytes(tables[editing].bytes) !== editingSeen;
}

// The table open in the editor changed under it (in another page, by an
// undo or a file): a text the player has not touched shows the change at
// once; one they have is kept in the field, and the editor asks before it
// takes the table's new text in its place.
export function editorFollowsTable(otherPage) {
  if (!editorIsBehind()) return;
  const name = editing;
  if (byId("editor-text").value === editingShown) {
    showInEditor(name);
    byId("editor-words").textContent = say(otherPage ? "edit-shown-newer" : "edit-shown-now", name);
    return;
  }
  byId("editor-reload").hidden = false;
  byId("editor-words").textContent = say("edit-behind", name);
}

byId("editor-reload").addEventListener("click", () => {
  if (editing === null) return;
  const name = editing;
  showInEditor(name);
  byId("editor-words").textContent = say("edit-shown-now", name) + " " + lineEndWords(editingEnds);
  byId("editor-text").focus();
});

byId("editor-save").addEventListener("click", () => {
  if (editing === null) return;
  const name = editing;
  if (editorIsBehind()) {
    editorFollowsTable(false);
    return;
  }
  const text = withLineEnds(byId("editor-text").value, editingEnds);
  const wide = [...text].find((ch) => ch.codePointAt(0) > 0xff);
  if (wide !== undefined) {
    byId("editor-words").textContent = say("not-a-byte", wide);
    return;
  }
  // The same limit as a file's.
  if (text.length > MAX_TABLE_BYTES) {
    byId("editor-words").textContent = say("edit-too-large", text.length, MAX_TABLE_BYTES);
    return;
  }
  editingSeen = text;
  editingShown = byId("editor-text").value;
  changeTables(["did-edit", name], { [name]: { own: bytesOfText(text), leftOut: false } });
  editingEnds = lineEndsOf(tables[name].bytes);
  byId("editor-words").textContent = say("edit-kept", name, text.length) + " " + lineEndWords(editingEnds);
});
byId("editor-close").addEventListener("click", closeEditor);
