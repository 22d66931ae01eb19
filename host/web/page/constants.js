// The page's fixed figures beyond those the program's headers give: where
// the player's own tables are kept. The six in words are in words.js.

const FRAME_BYTES = ROWS * COLUMNS * 2;

// Each table is kept under a key of its own, so that two pages open at once
// change only the tables they change; older copies of the page kept all
// six under the one key STORAGE_KEY_BEFORE_TABLE_KEYS.
const TABLE_KEY_PREFIX = "whist.table.";
const SET_ASIDE_PREFIX = "whist.set-aside.";
const STORAGE_KEY_BEFORE_TABLE_KEYS = "whist.tables";
// Far more than 28 numbers need; localStorage holds a few megabytes.
const MAX_TABLE_BYTES = 256 * 1024;
