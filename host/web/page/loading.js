// Tables loaded from files, picked or dropped onto the page, and the way
// back to the examples.

import { TABLE_NAMES } from "whist-program";
import { MAX_TABLE_BYTES } from "./constants.js";
import { byId } from "./dom.js";
import { closeEditor } from "./editor.js";
import { EXAMPLE } from "./tables.js";
import { changeTables } from "./undo.js";
import { say } from "./words.js";

// A file's name as a table's: the six names in either case of the ASCII
// letters alone (ſ is no s here, nor K the Kelvin sign a k).
function tableNameOf(fileName) {
  const upper = fileName.replace(/[a-z]/g, (c) => c.toUpperCase());
  return TABLE_NAMES.includes(upper) ? upper : null;
}

// Up to this many files each get a line of their own; more are summed up.
const FILES_TOLD_ONE_BY_ONE = 12;
const NAMES_IN_A_SUMMARY = 5;

// Each file on its own: { file, name, bytes } for a table taken, or
// { file, why } for one that is not.
async function readTableFile(file) {
  const name = tableNameOf(file.name);
  if (name === null) return { file, why: say("not-a-table-name") };
  if (file.size > MAX_TABLE_BYTES) return { file, why: say("file-too-large", file.size, MAX_TABLE_BYTES) };
  try {
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (bytes.length > MAX_TABLE_BYTES) return { file, why: say("file-too-large", bytes.length, MAX_TABLE_BYTES) };
    return { file, name, bytes };
  } catch (e) {
    return { file, why: say("file-unreadable", (e.name || "Error") + (e.message ? ": " + e.message : "")) };
  }
}

function fileWords({ file, name, bytes, why }) {
  if (why) return say("file-not-used", file.name, why);
  return say(file.name === name ? "file-taken" : "file-taken-as", file.name, name, bytes.length);
}

function summaryWords(results) {
  const taken = results.filter((r) => !r.why);
  const names = [...new Set(taken.map((r) => r.name))].join(", ");
  const words = [taken.length ? say("files-taken", results.length, taken.length, names) : say("files-none-taken", results.length)];
  const reasons = new Map();
  for (const r of results.filter((r) => r.why)) {
    const kind = r.why.replace(/ \(.*$/, "");
    if (!reasons.has(kind)) reasons.set(kind, []);
    reasons.get(kind).push(r.file.name);
  }
  for (const [kind, names] of reasons) {
    const some = names.slice(0, NAMES_IN_A_SUMMARY).join(", ");
    const more = names.length - NAMES_IN_A_SUMMARY;
    words.push(more > 0 ? say("files-not-used-more", names.length, kind, some, more) : say("files-not-used", names.length, kind, some));
  }
  return words;
}

// Every file is read before any is used, so that the list, the run and
// what is kept change together; a later file of the same name wins.
async function loadFiles(files) {
  const results = await Promise.all(files.map(readTableFile));
  const changes = {};
  for (const r of results) if (!r.why) changes[r.name] = { own: r.bytes, leftOut: false };
  const words = results.length > FILES_TOLD_ONE_BY_ONE ? summaryWords(results) : results.map(fileWords);
  byId("load-words").textContent = words.join("\n");
  const names = Object.keys(changes);
  if (names.length) changeTables(["did-load", names.join(", ")], changes);
}

const picker = byId("tables");
picker.addEventListener("change", async () => {
  const files = [...picker.files];
  picker.value = "";
  await loadFiles(files);
});

document.addEventListener("dragover", (e) => {
  e.preventDefault();
  document.body.classList.add("dropping");
});
document.addEventListener("dragleave", (e) => {
  if (e.relatedTarget === null) document.body.classList.remove("dropping");
});
document.addEventListener("drop", (e) => {
  e.preventDefault();
  document.body.classList.remove("dropping");
  if (e.dataTransfer && e.dataTransfer.files.length) loadFiles([...e.dataTransfer.files]);
});

byId("examples").addEventListener("click", () => {
  const changes = {};
  for (const name of TABLE_NAMES) changes[name] = EXAMPLE;
  closeEditor();
  changeTables(["did-take-examples"], changes);
  byId("load-words").textContent = say("examples-taken");
});
