// The start: the tables, the first drawing of the grid and the two
// instances of the program, the run's and then the check's.

// The page as written is painted first, and its largest text with it; the
// start comes in the task after that frame. A page opened out of sight has
// no frame to wait for (and gets none until it is shown): it starts at once.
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

  const pageLanguage = () => language;
  const page = { show, nextKey, write, results: takeResults, language: pageLanguage, ...runTables };
  const checkPage = {
    language: pageLanguage,
    show() {},
    nextKey: () => Promise.resolve(BREAK),
    results() {},
    write(stream, bytes) {
      if (stream === STANDARD_OUTPUT) checkOutput.push(bytes);
    },
    ...checkTables,
  };
  // The run's instance comes first, and with it the first prompt; the
  // check's is made when the page is next idle, so that it neither holds the
  // prompt back nor lengthens the tasks of the start.
  function whenIdle(work) {
    if (typeof requestIdleCallback === "function") requestIdleCallback(() => work(), { timeout: 1000 });
    else setTimeout(work, 0);
  }

  function makeChecker() {
    programOn(checkPage).then((module) => {
      checker = module;
      whenIdle(refreshCheck);
    }, checkBroken);
  }

  programOn(page)
    .then((module) => {
      program = module;
      startRun();
    }, broken)
    .then(() => whenIdle(makeChecker));
}
if (document.hidden) start();
else requestAnimationFrame(() => setTimeout(start, 0));
