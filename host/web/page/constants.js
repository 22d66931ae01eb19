// The page's fixed figures beyond those the program gives: where the
// player's own tables are kept. The six in words are in words.js.

import { COLUMNS, ROWS } from "whist-program";

export const FRAME_BYTES = ROWS * COLUMNS * 2;

// A site hosted in a folder keeps what it keeps under keys that name the
// folder: two folders of one origin are two sites, as two static hosts
// are. The page at the top of its host, or opened from disk, keeps the
// keys it always had.
function storageScope() {
  if (!/^https?:$/.test(location.protocol)) return "";
  const folder = location.pathname.replace(/[^/]*$/, "");
  return folder === "/" ? "" : folder;
}
export const STORAGE_SCOPE = storageScope();

// The key of `what` for this site: "whist.table.S4.DAT", or in the folder
// /a/ "whist@/a/.table.S4.DAT".
export function storageKey(what, scope = STORAGE_SCOPE) {
  return (scope === "" ? "whist." : "whist@" + scope + ".") + what;
}

// Each table is kept under a key of its own, so that two pages open at once
// change only the tables they change, and the time it was kept under one
// more. A value set aside is numbered after the key it stood under: .1, .2
// and on, none taking the place of another.
export const TABLE_KEY_PREFIX = storageKey("table.");
export const TABLE_TIME_PREFIX = storageKey("kept-at.");
export const SET_ASIDE_PREFIX = storageKey("set-aside.");
// A folder's site started once: the tables its host kept for the whole
// origin before are copied to its own keys at its first start only.
export const SITE_STARTED_KEY = storageKey("started");
// The changes this page can undo, kept for its tab alone (session storage)
// across a reload.
export const UNDO_KEY = storageKey("undo");
// Far more than 28 numbers need; localStorage holds a few megabytes.
export const MAX_TABLE_BYTES = 256 * 1024;
