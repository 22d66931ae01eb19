// The list of the six tables, with a button to view or edit each and one
// to leave it out or put it back.

function drawTableList() {
  const body = byId("table-list").tBodies[0];
  const rows = TABLES.map(([name, what]) => {
    const row = document.createElement("tr");
    const state = leftOut.has(name) ? "left out" : tables[name].yours ? "yours, " + tables[name].bytes.length + " bytes" : "example";
    row.className = leftOut.has(name) ? "left-out" : tables[name].yours ? "yours" : "";
    row.dataset.table = name;
    for (const text of [name, what, state]) {
      const cell = document.createElement("td");
      cell.textContent = text;
      row.appendChild(cell);
    }
    const actions = document.createElement("td");
    actions.appendChild(button("View or edit", "edit", () => openEditor(name)));
    actions.appendChild(document.createTextNode(" "));
    actions.appendChild(leftOut.has(name)
      ? button("Put back", "put-back", () => { leftOut.delete(name); changed(); })
      : button("Leave out", "leave-out", () => { leftOut.add(name); changed(); }));
    row.appendChild(actions);
    return row;
  });
  body.replaceChildren(...rows);
}

function button(text, action, onClick) {
  const b = document.createElement("button");
  b.type = "button";
  b.textContent = text;
  b.dataset.action = action;
  b.addEventListener("click", onClick);
  return b;
}

function changed() {
  keep();
  drawTableList();
  refreshCheck();
}
