// The page's fixed figures beyond those the program's headers give: the
// six tables in words and where the player's own are kept.

const FRAME_BYTES = ROWS * COLUMNS * 2;

// The six tables by file number, as the program opens them: systems 1, 2
// and 3 in turn, four players and then three.
const TABLE_WORDS = [
  "1, Sochi/Leningrad; four players",
  "1, Sochi/Leningrad; three players",
  "2, Rostov; four players",
  "2, Rostov; three players",
  "3, Sochi with НД.ГОРОЙ; four players",
  "3, Sochi with НД.ГОРОЙ; three players",
];
const TABLES = TABLE_NAMES.map((name, i) => [name, TABLE_WORDS[i]]);
// Each table is kept under a key of its own, so that two pages open at once
// change only the tables they change; older copies of the page kept all
// six under the one key STORAGE_KEY_BEFORE_TABLE_KEYS.
const TABLE_KEY_PREFIX = "whist.table.";
const SET_ASIDE_PREFIX = "whist.set-aside.";
const STORAGE_KEY_BEFORE_TABLE_KEYS = "whist.tables";
// Far more than 28 numbers need; localStorage holds a few megabytes.
const MAX_TABLE_BYTES = 256 * 1024;
