// The page's fixed figures beyond those the program's headers give: where
// the player's own tables are kept. The six in words are in words.js.

const FRAME_BYTES = ROWS * COLUMNS * 2;

// A site hosted in a folder keeps what it keeps under keys that name the
// folder: two folders of one origin are two sites, as two static hosts
// are. The page at the top of its host, or opened from disk, keeps the
// keys it always had.
function storageScope() {
  if (!/^https?:$/.test(location.protocol)) return "";
  const folder = location.pathname.replace(/[^/]*$/, "");
  return folder === "/" ? "" : folder;
}
const STORAGE_SCOPE = storageScope();

// The key of `what` for this site: "whist.table.S4.DAT", or in the folder
// /a/ "whist@/a/.table.S4.DAT".
function storageKey(what, scope = STORAGE_SCOPE) {
  return (scope === "" ? "whist." : "whist@" + scope + ".") + what;
}

// Each table is kept under a key of its own, so that two pages open at once
// change only the tables they change, and the time it was kept under one
// more; older copies of the page kept all six under the one key
// STORAGE_KEY_BEFORE_TABLE_KEYS. A value set aside is numbered after the
// key it stood under: .1, .2 and on, none taking the place of another.
const TABLE_KEY_PREFIX = storageKey("table.");
const TABLE_TIME_PREFIX = storageKey("kept-at.");
const SET_ASIDE_PREFIX = storageKey("set-aside.");
const STORAGE_KEY_BEFORE_TABLE_KEYS = storageKey("tables");
// A folder's site started once: the tables its host kept for the whole
// origin before are copied to its own keys at its first start only.
const SITE_STARTED_KEY = storageKey("started");
// The changes this page can undo, kept for its tab alone (session storage)
// across a reload.
const UNDO_KEY = storageKey("undo");
// Far more than 28 numbers need; localStorage holds a few megabytes.
const MAX_TABLE_BYTES = 256 * 1024;
