// The page's fixed figures beyond those the program's headers give: where
// the player's own tables are kept. The six in words are in words.js.

const FRAME_BYTES = ROWS * COLUMNS * 2;

const STORAGE_KEY = "whist.tables";
// Far more than 28 numbers need; localStorage holds a few megabytes.
const MAX_TABLE_BYTES = 256 * 1024;
