// The page around the program: its screen drawn cell by cell, the keys
// typed on it, the six tables it holds, and one run after another. Each
// module holds one concern; this one wires those that follow the tables
// and starts the page.

// First, so that the wasm opens and compiles while the rest is made.
import "./program.js";

import "./answer_form.js";
import { refreshCheck } from "./check_view.js";
import { editorFollowsTable } from "./editor.js";
import "./language.js";
import "./loading.js";
import { keepWhenLoaded } from "./offline.js";
import "./screen_size.js";
import { startWhenPainted } from "./start.js";
import { showKept } from "./storage.js";
import { drawTableList } from "./table_list.js";
import { followTables } from "./tables.js";
import { showUndo } from "./undo.js";
import "./zip.js";

// After a change of the tables, here or in another page: the list, the
// words on what is kept, the Undo, the check and the editor follow.
followTables(() => drawTableList());
followTables(() => showKept());
followTables(() => showUndo());
followTables(() => refreshCheck());
followTables((otherPage) => editorFollowsTable(otherPage));

startWhenPainted();
keepWhenLoaded();
