// The start: the tables, the first drawing of the grid and the two
// instances of the program, the run's and then the check's.

import { checkBroken, checkOn, checkPage, refreshCheck } from "./check_view.js";
import { byId } from "./dom.js";
import { draw, show } from "./grid.js";
import { nextKey, setState } from "./keys.js";
import { programOn } from "./program.js";
import { takeResults } from "./result_tables.js";
import { broken, runOn, runTables, write } from "./runs.js";
import { restoreKept, showKept } from "./storage.js";
import { drawTableList } from "./table_list.js";
import { takeExamples } from "./tables.js";
import { restoreUndoable, showUndo } from "./undo.js";
import { language } from "./words.js";

function start() {
  setState("loading");
  takeExamples();
  const storageNotes = [];
  restoreKept(storageNotes);
  restoreUndoable();
  byId("storage-words").textContent = storageNotes.join("\n");
  drawTableList();
  showKept();
  showUndo();
  draw();

  const page = { show, nextKey, write, results: takeResults, language: () => language, ...runTables };
  // The run's instance comes first, and with it the first prompt; the
  // check's is made when the page is next idle, so that it neither holds the
  // prompt back nor lengthens the tasks of the start.
  function whenIdle(work) {
    if (typeof requestIdleCallback === "function") requestIdleCallback(() => work(), { timeout: 1000 });
    else setTimeout(work, 0);
  }

  function makeChecker() {
    programOn(checkPage).then((module) => {
      checkOn(module);
      whenIdle(refreshCheck);
    }, checkBroken);
  }

  programOn(page)
    .then(runOn, broken)
    .then(() => whenIdle(makeChecker));
}

// The page as written is painted first, and its largest text with it; the
// start comes in the task after that frame. A page opened out of sight has
// no frame to wait for (and gets none until it is shown): it starts at once.
export function startWhenPainted() {
  if (document.hidden) start();
  else requestAnimationFrame(() => setTimeout(start, 0));
}
