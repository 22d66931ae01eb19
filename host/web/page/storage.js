// The player's own tables kept in the browser's local storage, across a
// reload and between the pages open at once. Each table is one key,
// TABLE_KEY_PREFIX and its name (and the time it was kept another,
// TABLE_TIME_PREFIX and its name), holding {"text": its bytes one character a
// byte} for the player's own, with "leftOut": true for one left out (an
// example left out has no text), or {"notKept": true} where the latest
// change could not be kept: then no older copy may come back as if it were
// the latest. A table that is the example and not left out has no key.

import { TABLE_NAMES } from "whist-program";
import {
  SET_ASIDE_PREFIX, SITE_STARTED_KEY, STORAGE_SCOPE, TABLE_KEY_PREFIX, TABLE_TIME_PREFIX, MAX_TABLE_BYTES, storageKey,
} from "./constants.js";
import { byId } from "./dom.js";
import { EXAMPLE, bytesOfText, leftOut, setTableState, stateOf, tables, tablesChanged, textOfBytes } from "./tables.js";
import { say } from "./words.js";

// name -> why the browser did not keep the table as this page has it.
export const notKept = new Map();
// name -> when the table as this page has it was kept (or changed, where
// it could not be kept), in ms since 1970; none for an example.
export const keptAt = new Map();

function browserStorage() {
  try {
    return window.localStorage;
  } catch (e) {
    return null; // storage switched off for this page
  }
}

function keyOfTable(name) {
  return TABLE_KEY_PREFIX + name;
}

function tableOfKey(key) {
  if (key === null || !key.startsWith(TABLE_KEY_PREFIX)) return null;
  const name = key.slice(TABLE_KEY_PREFIX.length);
  return TABLE_NAMES.includes(name) ? name : null;
}

export function storedValueOf(state) {
  if (!state.own && !state.leftOut) return null;
  const value = state.own ? { text: textOfBytes(state.own) } : {};
  if (state.leftOut) value.leftOut = true;
  return JSON.stringify(value);
}

// A table text as the page takes one from a file or the editor: bytes,
// at most MAX_TABLE_BYTES of them; null when it is one.
function whyNoTableText(text) {
  if (typeof text !== "string") return "its text is not a string";
  if (/[^\x00-\xff]/.test(text)) return "its text holds a character that is no byte";
  if (text.length > MAX_TABLE_BYTES) return "its text is more than " + MAX_TABLE_BYTES + " bytes";
  return null;
}

// A stored value: { state }, { notKept: true }, or { invalid: why }.
export function readStoredValue(raw) {
  let value;
  try {
    value = JSON.parse(raw);
  } catch (e) {
    return { invalid: "it is not JSON" };
  }
  if (value === null || typeof value !== "object" || Array.isArray(value)) return { invalid: "it is not an object" };
  if (value.notKept === true && Object.keys(value).length === 1) return { notKept: true };
  const extra = Object.keys(value).filter((k) => k !== "text" && k !== "leftOut");
  if (extra.length) return { invalid: "it holds " + JSON.stringify(extra[0]) };
  if ("text" in value && whyNoTableText(value.text) !== null) return { invalid: whyNoTableText(value.text) };
  if ("leftOut" in value && value.leftOut !== true) return { invalid: "its leftOut is not true" };
  if (!("text" in value) && !("leftOut" in value)) return { invalid: "it holds neither a text nor leftOut" };
  return { state: { own: "text" in value ? bytesOfText(value.text) : null, leftOut: "leftOut" in value } };
}

// Keeps the table as this page has it; a failure is remembered and said,
// and the older copy is taken away, so that a reload shows the example
// rather than a version the player has since changed.
export function keepTable(name) {
  const storage = browserStorage();
  const value = storedValueOf(stateOf(name));
  if (value === null) keptAt.delete(name);
  else keptAt.set(name, Date.now());
  try {
    if (storage === null) throw new DOMException("local storage is switched off", "SecurityError");
    if (value === null) storage.removeItem(keyOfTable(name));
    else storage.setItem(keyOfTable(name), value);
    notKept.delete(name);
  } catch (e) {
    notKept.set(name, e.name);
    forgetStored(storage, name);
  }
  keepTime(storage, name);
}

// The time beside the table; a time that cannot be kept is the time of
// the next start.
function keepTime(storage, name) {
  if (storage === null) return;
  try {
    if (keptAt.has(name) && !notKept.has(name)) storage.setItem(TABLE_TIME_PREFIX + name, String(keptAt.get(name)));
    else storage.removeItem(TABLE_TIME_PREFIX + name);
  } catch (e) {
    removeItem(storage, TABLE_TIME_PREFIX + name);
  }
}

function readTime(raw) {
  const time = Number(raw);
  return raw !== null && /^\d{1,15}$/.test(raw) && Number.isSafeInteger(time) ? time : null;
}

function restoreTime(storage, name, notes) {
  const time = readTime(readItem(storage, TABLE_TIME_PREFIX + name, notes));
  if (time !== null && stateOf(name).own !== null) keptAt.set(name, time);
  else keptAt.delete(name);
}

function forgetStored(storage, name) {
  if (storage === null) return;
  try {
    storage.setItem(keyOfTable(name), JSON.stringify({ notKept: true }));
  } catch (e) {
    try {
      storage.removeItem(keyOfTable(name));
    } catch (ignored) {
      // Nothing is stored where nothing can be written.
    }
  }
}

// A value the page does not know is moved aside, under SET_ASIDE_PREFIX
// and the first number not yet taken, where the player (or a later page)
// can still find it.
function setAside(storage, key, raw, why, notes) {
  let number = 1;
  while (readItem(storage, SET_ASIDE_PREFIX + key + "." + number, notes) !== null) number++;
  const aside = SET_ASIDE_PREFIX + key + "." + number;
  try {
    storage.setItem(aside, raw);
    storage.removeItem(key);
    notes.push("The stored " + key + " was not one this page knows (" + why + "): it is set aside as " + aside + ".");
  } catch (e) {
    notes.push("The stored " + key + " was not one this page knows (" + why + "), and could not be set aside (" + e.name + "): the page leaves it alone.");
  }
}

// At the start: every table as stored. What is found wrong is said in
// `notes`; the page starts whatever the storage holds.
export function restoreKept(notes) {
  const storage = browserStorage();
  if (storage === null) {
    notes.push("This browser keeps nothing for this page: your tables last until it is closed.");
    return;
  }
  adoptTablesOfTheOrigin(storage, notes);
  for (const name of TABLE_NAMES) {
    const raw = readItem(storage, keyOfTable(name), notes);
    if (raw === null) continue;
    const stored = readStoredValue(raw);
    if (stored.invalid) {
      setAside(storage, keyOfTable(name), raw, stored.invalid, notes);
    } else if (stored.notKept) {
      notes.push(name + ": your latest change to it could not be kept in this browser, so it is the example here.");
      removeItem(storage, keyOfTable(name));
    } else {
      setTableState(name, stored.state);
    }
    restoreTime(storage, name, notes);
  }
}

// Before the tables were kept by folder, the site of each folder of a host
// kept them for the whole origin: a folder's site takes a copy of those
// at its first start, and they are its own from then on.
function adoptTablesOfTheOrigin(storage, notes) {
  if (STORAGE_SCOPE === "" || readItem(storage, SITE_STARTED_KEY, notes) !== null) return;
  const copied = [];
  for (const what of ["language", ...TABLE_NAMES.flatMap((n) => ["table." + n, "kept-at." + n])]) {
    const raw = readItem(storage, storageKey(what, ""), notes);
    if (raw === null || readItem(storage, storageKey(what), notes) !== null) continue;
    try {
      storage.setItem(storageKey(what), raw);
      if (what.startsWith("table.")) copied.push(what.slice("table.".length));
    } catch (e) {
      notes.push("The tables this host kept before could not be copied to this folder's site (" + e.name + ").");
      return;
    }
  }
  try {
    storage.setItem(SITE_STARTED_KEY, "1");
  } catch (e) {
    // Copied again at the next start, where this site holds none of its own.
  }
  if (copied.length) notes.push("Copied from what this host kept for all its folders: " + copied.join(", ") + ".");
}

function readItem(storage, key, notes) {
  try {
    return storage.getItem(key);
  } catch (e) {
    notes.push(key + " could not be read (" + e.name + ").");
    return null;
  }
}

function removeItem(storage, key) {
  try {
    storage.removeItem(key);
  } catch (e) {
    // Left as it is: read again, it says the same.
  }
}

// A change in another page open on the same storage: the tables it
// changed, and only those, follow it here.
function followOtherPage(e) {
  if (e.storageArea !== browserStorage()) return;
  if (e.key !== null && e.key.startsWith(TABLE_TIME_PREFIX)) {
    const name = e.key.slice(TABLE_TIME_PREFIX.length);
    const time = readTime(e.newValue);
    if (TABLE_NAMES.includes(name) && time !== null) keptAt.set(name, time);
    return;
  }
  const names = e.key === null ? TABLE_NAMES : [tableOfKey(e.key)].filter((n) => n !== null);
  if (!names.length) return;
  for (const name of names) {
    const raw = e.key === null ? null : e.newValue;
    const stored = raw === null ? { state: EXAMPLE } : readStoredValue(raw);
    if (stored.state) {
      setTableState(name, stored.state);
      notKept.delete(name);
    } else {
      notKept.set(name, stored.notKept ? "another page could not keep its change" : "another page kept it in a form this page does not know");
    }
  }
  tablesChanged(true);
}

window.addEventListener("storage", followOtherPage);

function keptWords() {
  const yours = TABLE_NAMES.filter((n) => tables[n].yours && !notKept.has(n));
  const words = [];
  if (yours.length) words.push(say("kept-yours", yours.join(", ")));
  if (leftOut.size) words.push(say("kept-left-out", [...leftOut].join(", ")));
  const kept = words.length ? words.join(" ") + " " + say("kept-until") : say("all-examples");
  if (!notKept.size) return kept;
  const lost = [...notKept].map(([name, why]) => name + " (" + why + ")").join(", ");
  return kept + " " + say("not-kept", lost);
}

export function showKept() {
  byId("kept-words").textContent = keptWords();
}
