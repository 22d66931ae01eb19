// The start: the tables, the first drawing of the grid and the two
// instances of the program, the run's and the check's.

setState("loading");
takeExamples();
restoreKept();
drawTableList();
byId("kept-words").textContent = keptWords();
draw();
// The wasm is given, not fetched: the page makes no request at all.
const wasmBinary = inflate(bytesOfText(atob(WHIST_WASM_DEFLATED)));
const page = { show, nextKey, write, ...runTables };
createWhist({ page, wasmBinary }).then((module) => {
  program = module;
  startRun();
}, broken);
const checkPage = {
  show() {},
  nextKey: () => Promise.resolve(-1),
  write(stream, bytes) {
    if (stream === 1) checkOutput.push(bytes);
  },
  ...checkTables,
};
createWhist({ page: checkPage, wasmBinary }).then((module) => {
  checker = module;
  refreshCheck();
}, checkBroken);
