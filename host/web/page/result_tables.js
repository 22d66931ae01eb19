// The result as real tables, for a screen too narrow for the grid's text to
// be read: the digits of the cells the run drew, read off the grid, never
// computed anew.

// The table pass writes each row's label from three columns before its
// table's base and its two values from four columns after it; the right
// table's label ends the left table's row. Rows n = 7 ... 10 stand at
// 1 ... 4 below each block's row.
const LABEL_FROM = -3;
const VALUES_FROM = 4;
const FIRST_N = 7;
const ROWS_OF_A_BLOCK = 4;
const TABLE_HALVES = [
  { base: LEFT_TABLE_BASE, last: RIGHT_TABLE_BASE + VALUES_FROM - 1, players: "players-4" },
  { base: RIGHT_TABLE_BASE, last: COLUMNS, players: "players-3" },
];

// The characters of row `row`, columns `from` ... `to` (1-based), of the
// cells in foreground `colour`; every other cell reads as a blank.
function cellsInColour(row, from, to, colour) {
  let text = "";
  for (let column = from; column <= to; column++) {
    const at = ((row - 1) * COLUMNS + column - 1) * 2;
    text += (frame[at + 1] & 0x0f) === colour ? CHARACTERS[frame[at]] : " ";
  }
  return text;
}

// P is the piece that begins in the first value's field; E is what
// follows. A value too large for its field is a longer piece that pushes E
// on, and the right table's label may cut into a long left row: the pieces
// are shown as the screen shows them, and a cell written over (by an error
// report, say) is missing as it is on the screen.
function valuesAt(row, half) {
  const text = cellsInColour(row, half.base + VALUES_FROM, half.last, RESULT_COLOUR);
  const pieces = text.trim() === "" ? [] : text.trim().split(/\s+/);
  if (text.search(/\S/) >= RESULT_FIELD) pieces.unshift("");
  return [pieces[0] || "", pieces.slice(1).join(" ")];
}

// The rows of one table the run drew (its label shown), each with the two
// values of either block as the screen shows them.
function rowsDrawn(half) {
  const rows = [];
  for (let i = 1; i <= ROWS_OF_A_BLOCK; i++) {
    const n = String(FIRST_N + i - 1);
    const label = cellsInColour(UPPER_BLOCK_ROW + i, half.base + LABEL_FROM, half.base + VALUES_FROM - 1, LABEL_COLOUR);
    if (label.trim() !== n) continue;
    rows.push({ n, upper: valuesAt(UPPER_BLOCK_ROW + i, half), lower: valuesAt(LOWER_BLOCK_ROW + i, half) });
  }
  return rows;
}

function newElement(tag, text, attributes = {}) {
  const made = document.createElement(tag);
  if (text !== undefined) made.textContent = text;
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
  return made;
}

// One table for each number of players: n, P and E, the responsible whist's
// rows and then the semi-responsible whist's, each group under its heading.
function resultTable(half, rows) {
  const table = newElement("table", undefined, { class: "result-table" });
  table.append(newElement("caption", say(half.players)));
  const head = newElement("thead");
  const columns = newElement("tr");
  for (const name of ["n", "P", "E"]) columns.append(newElement("th", name, { scope: "col" }));
  head.append(columns);
  table.append(head);
  for (const [kind, block] of [["responsible", "upper"], ["semi-responsible", "lower"]]) {
    const body = newElement("tbody");
    const heading = newElement("tr");
    heading.append(newElement("th", say(kind), { scope: "rowgroup", colspan: "3" }));
    body.append(heading);
    for (const row of rows) {
      const line = newElement("tr");
      line.append(newElement("th", row.n, { scope: "row" }));
      for (const value of row[block]) line.append(newElement("td", value));
      body.append(line);
    }
    table.append(body);
  }
  return table;
}

function showResults() {
  const made = [];
  for (const half of TABLE_HALVES) {
    const rows = rowsDrawn(half);
    if (rows.length) made.push(resultTable(half, rows));
  }
  byId("result-tables").replaceChildren(...made);
  byId("results").hidden = made.length === 0;
}

function hideResults() {
  byId("results").hidden = true;
  byId("result-tables").replaceChildren();
}
