// The grid: the program's 25 rows of 80 cells, drawn as spans of one
// attribute each, and its cursor.

import { COLUMNS, CP866, ROWS, START_ATTRIBUTE } from "whist-program";
import { FRAME_BYTES } from "./constants.js";
import { byId } from "./dom.js";

// The character of each code page 866 byte on the screen.
const CHARACTERS = CP866.map((c) => String.fromCodePoint(c));

export const screenElement = byId("screen");
const rowElements = [];
for (let r = 0; r < ROWS; r++) {
  const row = document.createElement("div");
  screenElement.appendChild(row);
  rowElements.push(row);
}
const frame = new Uint8Array(FRAME_BYTES);
const drawn = new Uint8Array(FRAME_BYTES);
for (let i = 0; i < FRAME_BYTES; i += 2) {
  frame[i] = 0x20;
  frame[i + 1] = START_ATTRIBUTE;
}
export const cursor = { row: 1, column: 1, shown: false };
const drawnCursor = { row: 0, column: 0, shown: false };
let drawQueued = false;

export function show(cells, row, column, shown) {
  frame.set(cells);
  cursor.row = row;
  cursor.column = column;
  cursor.shown = shown;
  // The program runs on until it waits for a key; the page draws then,
  // once, whatever number of operations changed the grid meanwhile.
  if (!drawQueued) {
    drawQueued = true;
    queueMicrotask(draw);
  }
}

function classOf(attribute) {
  const name = "f" + (attribute & 0x0f) + " b" + ((attribute >> 4) & 0x07);
  return attribute & 0x80 ? name + " k" : name;
}

function cursorIn(row) {
  return cursor.shown && cursor.row === row + 1;
}

function rowChanged(row) {
  const from = row * COLUMNS * 2;
  for (let i = from; i < from + COLUMNS * 2; i++) if (frame[i] !== drawn[i]) return true;
  const wasIn = drawnCursor.shown && drawnCursor.row === row + 1;
  if (wasIn !== cursorIn(row)) return true;
  return cursorIn(row) && drawnCursor.column !== cursor.column;
}

// One span for each run of cells of one attribute; the cursor's cell is
// a span of its own.
function drawRow(row) {
  const spans = [];
  const cursorColumn = cursorIn(row) ? cursor.column - 1 : -1;
  let column = 0;
  while (column < COLUMNS) {
    const at = (row * COLUMNS + column) * 2;
    const attribute = frame[at + 1];
    let end = column + 1;
    if (column !== cursorColumn) {
      while (end < COLUMNS && end !== cursorColumn && frame[(row * COLUMNS + end) * 2 + 1] === attribute) end++;
    }
    let text = "";
    for (let c = column; c < end; c++) text += CHARACTERS[frame[(row * COLUMNS + c) * 2]];
    const span = document.createElement("span");
    span.className = column === cursorColumn ? classOf(attribute) + " cursor" : classOf(attribute);
    span.textContent = text;
    spans.push(span);
    column = end;
  }
  rowElements[row].replaceChildren(...spans);
}

export function draw() {
  drawQueued = false;
  for (let row = 0; row < ROWS; row++) if (rowChanged(row)) drawRow(row);
  drawn.set(frame);
  Object.assign(drawnCursor, cursor);
}
