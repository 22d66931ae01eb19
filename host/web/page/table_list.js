// The list of the six tables, with a button to view or edit each and one
// to leave it out or put it back.

import { TABLE_NAMES } from "whist-program";
import { byId } from "./dom.js";
import { openEditor } from "./editor.js";
import { notKept } from "./storage.js";
import { leftOut, stateOf, tables } from "./tables.js";
import { changeTables } from "./undo.js";
import { say } from "./words.js";

export function drawTableList() {
  const body = byId("table-list").tBodies[0];
  const rows = TABLE_NAMES.map((name, i) => {
    const row = document.createElement("tr");
    const what = say("table-" + (i + 1));
    const state = (leftOut.has(name) ? say("state-left-out") : tables[name].yours ? say("state-yours", tables[name].bytes.length) : say("state-example"))
      + (notKept.has(name) ? say("state-not-kept") : "");
    row.className = leftOut.has(name) ? "left-out" : tables[name].yours ? "yours" : "";
    row.dataset.table = name;
    const file = document.createElement("th");
    file.scope = "row";
    file.textContent = name;
    row.appendChild(file);
    for (const text of [what, state]) {
      const cell = document.createElement("td");
      cell.textContent = text;
      row.appendChild(cell);
    }
    const actions = document.createElement("td");
    actions.appendChild(button(say("view-or-edit"), "edit", () => openEditor(name)));
    actions.appendChild(document.createTextNode(" "));
    actions.appendChild(leftOut.has(name)
      ? button(say("put-back"), "put-back", () => leaveOut(name, false))
      : button(say("leave-out"), "leave-out", () => leaveOut(name, true)));
    row.appendChild(actions);
    return row;
  });
  body.replaceChildren(...rows);
}

function leaveOut(name, out) {
  changeTables([out ? "did-leave-out" : "did-put-back", name], { [name]: { own: stateOf(name).own, leftOut: out } });
}

function button(text, action, onClick) {
  const b = document.createElement("button");
  b.type = "button";
  b.textContent = text;
  b.dataset.action = action;
  b.addEventListener("click", onClick);
  return b;
}
