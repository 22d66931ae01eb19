// The page's fixed figures: the screen's size, the editor's key codes,
// the six tables and where the player's own are kept.

const ROWS = 25;
const COLUMNS = 80;
const FRAME_BYTES = ROWS * COLUMNS * 2;
const START_ATTRIBUTE = 0x07;

// The key codes of the line editor; -1 is the break.
const KEY_BACKSPACE = 0x08;
const KEY_ENTER = 0x0d;
const KEY_ESCAPE = 0x1b;
const KEY_LEFT = 0x4b00;
const KEY_OTHER = 0x0000;
const BREAK = -1;

const TABLES = [
  ["S4.DAT", "1, Sochi/Leningrad; four players"],
  ["S3.DAT", "1, Sochi/Leningrad; three players"],
  ["R4.DAT", "2, Rostov; four players"],
  ["R3.DAT", "2, Rostov; three players"],
  ["S4N.DAT", "3, Sochi with НД.ГОРОЙ; four players"],
  ["S3N.DAT", "3, Sochi with НД.ГОРОЙ; three players"],
];
const TABLE_NAMES = TABLES.map((t) => t[0]);
const STORAGE_KEY = "whist.tables";
// Far more than 28 numbers need; localStorage holds a few megabytes.
const MAX_TABLE_BYTES = 256 * 1024;

