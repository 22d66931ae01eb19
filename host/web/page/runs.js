// One run after another: the program's output, its end in words, and the
// final screen to copy.

import { EXIT_BREAK, EXIT_NORMAL, EXIT_STREAM_FAILED, NO_TABLE, STANDARD_OUTPUT } from "whist-program";
import { byId } from "./dom.js";
import { cursor, draw } from "./grid.js";
import { forgetKeys, setState } from "./keys.js";
import { hideResults, runResults, showResults } from "./result_tables.js";
import { leftOut, tables } from "./tables.js";
import { sayInto } from "./words.js";

// The program's instance of the runs, once it is made.
export let program = null;
let output = [];
let errors = [];

// The tables as a program opens them: each open its own place in its
// table's bytes. The run and the check have a set of slots each.
export function tableSlots() {
  let open = [];
  return {
    clear() {
      open = [];
    },
    openTable(name) {
      if (!(name in tables) || leftOut.has(name)) return NO_TABLE;
      open.push({ bytes: tables[name].bytes, at: 0 });
      return open.length - 1;
    },
    readTable(slot, block) {
      const table = open[slot];
      const got = Math.min(block.length, table.bytes.length - table.at);
      block.set(table.bytes.subarray(table.at, table.at + got));
      table.at += got;
      return got;
    },
    closeTable(slot) {
      open[slot] = null;
    },
  };
}

export const runTables = tableSlots();

export function write(stream, bytes) {
  (stream === STANDARD_OUTPUT ? output : errors).push(bytes);
}

export function textOf(chunks) {
  const decoder = new TextDecoder();
  return chunks.map((c) => decoder.decode(c, { stream: true })).join("") + decoder.decode();
}

function endInWords(status) {
  if (status === EXIT_NORMAL) return ["ended-normally"];
  if (status === EXIT_BREAK) return ["ended-break"];
  if (status === EXIT_STREAM_FAILED) return ["ended-unwritten"];
  return ["ended-error", status];
}

// Keys typed while the page loads belong to the first run; the keys a
// run leaves untaken end with it.
export function startRun() {
  output = [];
  errors = [];
  byId("final").hidden = true;
  byId("stderr").hidden = true;
  byId("end-words").textContent = "";
  byId("copy-words").textContent = "";
  byId("run-again").hidden = true;
  hideResults();
  setState("running");
  program.ccall("main", "number", ["number", "number"], [0, 0], { async: true }).then(ended, broken);
}

function ended(status) {
  forgetKeys();
  runTables.clear();
  // The run waits for no key now: no cursor stands where one would go.
  cursor.shown = false;
  draw();
  byId("final-screen").textContent = textOf(output);
  byId("final").hidden = false;
  const stderr = textOf(errors).trimEnd();
  byId("stderr").textContent = stderr;
  byId("stderr").hidden = stderr === "";
  sayInto(byId("end-words"), ...endInWords(status));
  byId("end-words").dataset.status = String(status);
  byId("run-again").hidden = false;
  if (runResults === null) hideResults();
  else showResults();
  setState("ended");
}

export function broken(error) {
  setState("ended");
  sayInto(byId("end-words"), "failed", error);
}

// The first run, on the instance made for the runs.
export function runOn(instance) {
  program = instance;
  startRun();
}

byId("run-again").addEventListener("click", () => {
  byId("run-again").blur();
  startRun();
});

byId("copy").addEventListener("click", async () => {
  const text = byId("final-screen").textContent;
  try {
    await navigator.clipboard.writeText(text);
    sayInto(byId("copy-words"), "copied");
  } catch (e) {
    const range = document.createRange();
    range.selectNodeContents(byId("final-screen"));
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    // A finger has no Ctrl+C: the browser's own Copy takes the selection.
    const byTap = matchMedia("(hover: none) and (pointer: coarse)").matches;
    sayInto(byId("copy-words"), document.execCommand("copy") ? "copied" : byTap ? "copy-selected-tap" : "copy-selected");
  }
});
