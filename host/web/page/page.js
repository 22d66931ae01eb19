// The page around the program: its screen drawn cell by cell, the keys
// typed on it, the six tables it holds, and one run after another.
// Before this script the page has the program's module (createWhist), its
// wasm (WHIST_WASM_DEFLATED: raw DEFLATE in base64, which inflate opens),
// the code page 866 table
// (WHIST_CP866: the Unicode code point of each code) and the example tables
// (WHIST_EXAMPLES: name -> their bytes, one character a byte).
(function () {
  "use strict";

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

  const byId = (id) => document.getElementById(id);

  // ---------------------------------------------------------------- code page 866

  const CHARACTERS = WHIST_CP866.map((c) => String.fromCodePoint(c));
  // The keys of the characters beyond ASCII, as every host has them
  // (keyOfCharacterBeyondAscii): 80h ... FEh. FFh, the no-break space,
  // shows as a blank but is not the blank that number entry skips.
  const CODE_OF = new Map();
  for (let code = 0x80; code <= 0xfe; code++) CODE_OF.set(CHARACTERS[code], code);

  // A character typed: ASCII as it is, the rest of code page 866 (the
  // Cyrillic letters first of all) by its code, anything else a key the
  // editor does not take.
  function codeOfCharacter(ch) {
    const point = ch.codePointAt(0);
    if (point >= 0x20 && point <= 0x7e) return point;
    return CODE_OF.has(ch) ? CODE_OF.get(ch) : KEY_OTHER;
  }

  // ---------------------------------------------------------------- the grid

  const screenElement = byId("screen");
  const rowElements = [];
  for (let r = 0; r < ROWS; r++) {
    const row = document.createElement("div");
    screenElement.appendChild(row);
    rowElements.push(row);
  }
  const frame = new Uint8Array(FRAME_BYTES);
  const drawn = new Uint8Array(FRAME_BYTES);
  for (let i = 0; i < FRAME_BYTES; i += 2) {
    frame[i] = 0x20;
    frame[i + 1] = START_ATTRIBUTE;
  }
  const cursor = { row: 1, column: 1, shown: false };
  const drawnCursor = { row: 0, column: 0, shown: false };
  let drawQueued = false;

  function show(cells, row, column, shown) {
    frame.set(cells);
    cursor.row = row;
    cursor.column = column;
    cursor.shown = shown;
    // The program runs on until it waits for a key; the page draws then,
    // once, whatever number of operations changed the grid meanwhile.
    if (!drawQueued) {
      drawQueued = true;
      queueMicrotask(draw);
    }
  }

  function classOf(attribute) {
    const name = "f" + (attribute & 0x0f) + " b" + ((attribute >> 4) & 0x07);
    return attribute & 0x80 ? name + " k" : name;
  }

  function cursorIn(row) {
    return cursor.shown && cursor.row === row + 1;
  }

  function rowChanged(row) {
    const from = row * COLUMNS * 2;
    for (let i = from; i < from + COLUMNS * 2; i++) if (frame[i] !== drawn[i]) return true;
    const wasIn = drawnCursor.shown && drawnCursor.row === row + 1;
    if (wasIn !== cursorIn(row)) return true;
    return cursorIn(row) && drawnCursor.column !== cursor.column;
  }

  // One span for each run of cells of one attribute; the cursor's cell is
  // a span of its own.
  function drawRow(row) {
    const spans = [];
    const cursorColumn = cursorIn(row) ? cursor.column - 1 : -1;
    let column = 0;
    while (column < COLUMNS) {
      const at = (row * COLUMNS + column) * 2;
      const attribute = frame[at + 1];
      let end = column + 1;
      if (column !== cursorColumn) {
        while (end < COLUMNS && end !== cursorColumn && frame[(row * COLUMNS + end) * 2 + 1] === attribute) end++;
      }
      let text = "";
      for (let c = column; c < end; c++) text += CHARACTERS[frame[(row * COLUMNS + c) * 2]];
      const span = document.createElement("span");
      span.className = column === cursorColumn ? classOf(attribute) + " cursor" : classOf(attribute);
      span.textContent = text;
      spans.push(span);
      column = end;
    }
    rowElements[row].replaceChildren(...spans);
  }

  function draw() {
    drawQueued = false;
    for (let row = 0; row < ROWS; row++) if (rowChanged(row)) drawRow(row);
    drawn.set(frame);
    Object.assign(drawnCursor, cursor);
  }

  // ---------------------------------------------------------------- keys

  // "loading" until the program waits for its first key, then "waiting"
  // (for a key) and "running" by turns, "ended" after a run.
  let state = "loading";
  const typedAhead = [];
  let takeKey = null;

  function setState(next) {
    state = next;
    document.body.dataset.state = next;
    screenElement.setAttribute("aria-busy", next === "waiting" || next === "ended" ? "false" : "true");
  }

  function acceptsKeys() {
    return state !== "ended";
  }

  function pushKey(code) {
    if (!acceptsKeys()) return;
    if (takeKey === null) {
      typedAhead.push(code);
      return;
    }
    const take = takeKey;
    takeKey = null;
    setState("running");
    take(code);
  }

  // The break takes the keys typed ahead with it.
  function pushBreak() {
    if (!acceptsKeys()) return;
    typedAhead.length = 0;
    pushKey(BREAK);
  }

  function nextKey() {
    if (typedAhead.length) return Promise.resolve(typedAhead.shift());
    setState("waiting");
    return new Promise((resolve) => {
      takeKey = resolve;
    });
  }

  function isBreak(e) {
    if (e.key === "Cancel") return true; // Ctrl+Break
    if (!e.ctrlKey || e.altKey || e.metaKey) return false;
    return e.code === "Pause" || e.key === "Pause" || e.code === "KeyC" || e.key === "c" || e.key === "C";
  }

  // The program's key for a key press, or null for a key that stays the
  // browser's (Tab, the other arrows, shortcuts with Ctrl, Alt or Meta).
  function keyOf(e) {
    if (isBreak(e)) return BREAK;
    switch (e.key) {
      case "Enter": return KEY_ENTER;
      case "Backspace": return KEY_BACKSPACE;
      case "Escape": return KEY_ESCAPE;
      case "ArrowLeft": return KEY_LEFT;
    }
    const altGraph = e.getModifierState && e.getModifierState("AltGraph");
    if (!altGraph && (e.ctrlKey || e.altKey || e.metaKey)) return null;
    if ([...e.key].length !== 1) return null;
    return codeOfCharacter(e.key);
  }

  const entryField = byId("decimal-entry");

  // A table's text, the file picker's own keys and the like stay theirs.
  function isTextField(element) {
    if (element.tagName === "TEXTAREA") return true;
    if (element.tagName !== "INPUT") return false;
    return !["file", "button", "checkbox", "radio", "submit", "reset"].includes(element.type);
  }

  const keypad = byId("keypad");

  // A page button that has the focus from the keyboard (Tab) keeps Enter
  // and Space; one clicked with the mouse gives the focus up, so that the
  // keys typed next are the program's.
  function isPageButton(element) {
    return element.tagName === "BUTTON" && !keypad.contains(element);
  }

  document.addEventListener("click", (e) => {
    if (e.detail > 0 && e.target.closest && e.target.closest("button")) e.target.closest("button").blur();
  });

  document.addEventListener("keydown", (e) => {
    if (e.isComposing || e.keyCode === 229 || !acceptsKeys()) return;
    const target = e.target;
    if (isTextField(target) && target !== entryField) return;
    if (isPageButton(target) && (e.key === "Enter" || e.key === " ")) return;
    const key = keyOf(e);
    if (key === null) return;
    // In the phone's field the characters arrive as its input.
    if (target === entryField && key !== BREAK && e.key.length === 1) return;
    e.preventDefault();
    if (key === BREAK) pushBreak();
    else pushKey(key);
  });

  entryField.addEventListener("input", () => {
    for (const ch of entryField.value) pushKey(codeOfCharacter(ch));
    entryField.value = "";
  });

  const KEYPAD = { backspace: KEY_BACKSPACE, escape: KEY_ESCAPE, enter: KEY_ENTER, break: BREAK };
  for (const button of keypad.querySelectorAll("button[data-key]")) {
    button.addEventListener("click", () => {
      const name = button.dataset.key;
      if (name === "break") pushBreak();
      else pushKey(name in KEYPAD ? KEYPAD[name] : codeOfCharacter(name));
    });
  }

  // ---------------------------------------------------------------- tables

  function bytesOfText(text) {
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  function textOfBytes(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return text;
  }

  // name -> { bytes, yours }; a name left out is absent from a run.
  const tables = {};
  const leftOut = new Set();

  function takeExamples() {
    for (const name of TABLE_NAMES) tables[name] = { bytes: bytesOfText(WHIST_EXAMPLES[name]), yours: false };
    leftOut.clear();
  }

  function restoreKept() {
    let kept = null;
    try {
      kept = JSON.parse(localStorage.getItem(STORAGE_KEY) || "null");
    } catch (e) {
      kept = null;
    }
    if (!kept) return;
    for (const name of TABLE_NAMES) {
      if (typeof (kept.tables || {})[name] === "string") tables[name] = { bytes: bytesOfText(kept.tables[name]), yours: true };
    }
    for (const name of kept.leftOut || []) if (TABLE_NAMES.includes(name)) leftOut.add(name);
  }

  function keep() {
    const yours = {};
    for (const name of TABLE_NAMES) if (tables[name].yours) yours[name] = textOfBytes(tables[name].bytes);
    try {
      if (!Object.keys(yours).length && !leftOut.size) localStorage.removeItem(STORAGE_KEY);
      else localStorage.setItem(STORAGE_KEY, JSON.stringify({ tables: yours, leftOut: [...leftOut] }));
      byId("kept-words").textContent = keptWords();
    } catch (e) {
      byId("kept-words").textContent = "This browser does not keep them (" + e.name + "): they last until the page is closed.";
    }
  }

  function keptWords() {
    const yours = TABLE_NAMES.filter((n) => tables[n].yours);
    const words = [];
    if (yours.length) words.push("Kept in this browser: your " + yours.join(", ") + ".");
    if (leftOut.size) words.push("Left out: " + [...leftOut].join(", ") + ".");
    return words.length ? words.join(" ") + " They stay across a reload until you go back to the examples." : "All six are the examples.";
  }

  function drawTableList() {
    const body = byId("table-list").tBodies[0];
    const rows = TABLES.map(([name, what]) => {
      const row = document.createElement("tr");
      const state = leftOut.has(name) ? "left out" : tables[name].yours ? "yours, " + tables[name].bytes.length + " bytes" : "example";
      row.className = leftOut.has(name) ? "left-out" : tables[name].yours ? "yours" : "";
      row.dataset.table = name;
      for (const text of [name, what, state]) {
        const cell = document.createElement("td");
        cell.textContent = text;
        row.appendChild(cell);
      }
      const actions = document.createElement("td");
      actions.appendChild(button("View or edit", "edit", () => openEditor(name)));
      actions.appendChild(document.createTextNode(" "));
      actions.appendChild(leftOut.has(name)
        ? button("Put back", "put-back", () => { leftOut.delete(name); changed(); })
        : button("Leave out", "leave-out", () => { leftOut.add(name); changed(); }));
      row.appendChild(actions);
      return row;
    });
    body.replaceChildren(...rows);
  }

  function button(text, action, onClick) {
    const b = document.createElement("button");
    b.type = "button";
    b.textContent = text;
    b.dataset.action = action;
    b.addEventListener("click", onClick);
    return b;
  }

  function changed() {
    keep();
    drawTableList();
    refreshCheck();
  }

  function tableNameOf(fileName) {
    const upper = fileName.toUpperCase();
    return TABLE_NAMES.includes(upper) ? upper : null;
  }

  async function loadFiles(files) {
    const words = [];
    for (const file of files) {
      const name = tableNameOf(file.name);
      if (name === null) {
        words.push(file.name + ": not one of the six names, not used.");
      } else if (file.size > MAX_TABLE_BYTES) {
        words.push(file.name + ": " + file.size + " bytes, more than the page takes (" + MAX_TABLE_BYTES + "), not used.");
      } else {
        tables[name] = { bytes: new Uint8Array(await file.arrayBuffer()), yours: true };
        leftOut.delete(name);
        words.push(file.name + (file.name === name ? ": yours now, " : ": now " + name + ", ") + file.size + " bytes.");
      }
    }
    byId("load-words").textContent = words.join("\n");
    changed();
  }

  const picker = byId("tables");
  picker.addEventListener("change", async () => {
    await loadFiles([...picker.files]);
    picker.value = "";
  });

  document.addEventListener("dragover", (e) => {
    e.preventDefault();
    document.body.classList.add("dropping");
  });
  document.addEventListener("dragleave", (e) => {
    if (e.relatedTarget === null) document.body.classList.remove("dropping");
  });
  document.addEventListener("drop", (e) => {
    e.preventDefault();
    document.body.classList.remove("dropping");
    if (e.dataTransfer && e.dataTransfer.files.length) loadFiles([...e.dataTransfer.files]);
  });

  byId("examples").addEventListener("click", () => {
    takeExamples();
    byId("load-words").textContent = "Back to the six example tables.";
    closeEditor();
    changed();
  });

  // ---------------------------------------------------------------- the editor

  // A text field shows every line end as LF. A table's own line ends are
  // put back when it is kept, line by line, since an empty line means one
  // thing after CR LF and another after LF; a line added takes the ends
  // the table has most.
  let editing = null;
  let editingEnds = [];

  function lineEndsOf(bytes) {
    return textOfBytes(bytes).match(/\r\n|\r|\n/g) || [];
  }

  function commonest(ends) {
    const counts = new Map();
    for (const end of ends) counts.set(end, (counts.get(end) || 0) + 1);
    let best = "\n";
    for (const [end, n] of counts) if (n > (counts.get(best) || 0)) best = end;
    return best;
  }

  const LINE_END_WORDS = { "\r\n": "CR LF", "\r": "CR", "\n": "LF" };

  function lineEndWords(ends) {
    const kinds = [...new Set(ends)].map((e) => LINE_END_WORDS[e]);
    if (kinds.length === 0) return "No line ends.";
    if (kinds.length === 1) return "Line ends: " + kinds[0] + ", kept so.";
    return "Line ends: " + kinds.join(", ") + "; each line keeps its own.";
  }

  function withLineEnds(text, ends) {
    const lines = text.split("\n");
    const other = commonest(ends);
    let joined = lines[0];
    for (let i = 1; i < lines.length; i++) joined += (i - 1 < ends.length ? ends[i - 1] : other) + lines[i];
    return joined;
  }

  function openEditor(name) {
    editing = name;
    editingEnds = lineEndsOf(tables[name].bytes);
    byId("editor").hidden = false;
    byId("editor").dataset.table = name;
    byId("editor-heading").textContent = name + (tables[name].yours ? " (yours)" : " (example)");
    byId("editor-text").value = textOfBytes(tables[name].bytes);
    byId("editor-words").textContent = lineEndWords(editingEnds);
    byId("editor-text").focus();
  }

  function closeEditor() {
    editing = null;
    byId("editor").hidden = true;
  }

  byId("editor-save").addEventListener("click", () => {
    if (editing === null) return;
    const text = withLineEnds(byId("editor-text").value, editingEnds);
    const wide = [...text].find((ch) => ch.codePointAt(0) > 0xff);
    if (wide !== undefined) {
      byId("editor-words").textContent = "“" + wide + "” is no byte of a table file: not kept.";
      return;
    }
    tables[editing] = { bytes: bytesOfText(text), yours: true };
    leftOut.delete(editing);
    editingEnds = lineEndsOf(tables[editing].bytes);
    byId("editor-words").textContent = editing + " kept, " + text.length + " bytes. " + lineEndWords(editingEnds);
    changed();
  });
  byId("editor-close").addEventListener("click", closeEditor);

  // ---------------------------------------------------------------- the zip of the six

  const CRC_TABLE = new Uint32Array(256).map((_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c;
  });

  function crc32(bytes) {
    let c = 0xffffffff;
    for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }

  // Stored, not compressed: the tables are small.
  function zipOf(files) {
    const parts = [];
    const central = [];
    let offset = 0;
    const header = (size) => {
      const bytes = new Uint8Array(size);
      return [bytes, new DataView(bytes.buffer)];
    };
    for (const { name, bytes } of files) {
      const nameBytes = new TextEncoder().encode(name);
      const crc = crc32(bytes);
      const [local, l] = header(30);
      l.setUint32(0, 0x04034b50, true);
      l.setUint16(4, 20, true);
      l.setUint16(12, 0x21, true); // 1 January 1980
      l.setUint32(14, crc, true);
      l.setUint32(18, bytes.length, true);
      l.setUint32(22, bytes.length, true);
      l.setUint16(26, nameBytes.length, true);
      const [entry, c] = header(46);
      c.setUint32(0, 0x02014b50, true);
      c.setUint16(4, 20, true);
      c.setUint16(6, 20, true);
      c.setUint16(14, 0x21, true);
      c.setUint32(16, crc, true);
      c.setUint32(20, bytes.length, true);
      c.setUint32(24, bytes.length, true);
      c.setUint16(28, nameBytes.length, true);
      c.setUint32(42, offset, true);
      parts.push(local, nameBytes, bytes);
      central.push(entry, nameBytes);
      offset += 30 + nameBytes.length + bytes.length;
    }
    const centralSize = central.reduce((n, b) => n + b.length, 0);
    const [end, e] = header(22);
    e.setUint32(0, 0x06054b50, true);
    e.setUint16(8, files.length, true);
    e.setUint16(10, files.length, true);
    e.setUint32(12, centralSize, true);
    e.setUint32(16, offset, true);
    return new Blob([...parts, ...central, end], { type: "application/zip" });
  }

  byId("download").addEventListener("click", () => {
    const files = TABLE_NAMES.filter((n) => !leftOut.has(n)).map((name) => ({ name, bytes: tables[name].bytes }));
    const link = document.createElement("a");
    link.href = URL.createObjectURL(zipOf(files));
    link.download = "whist-tables.zip";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  });

  // ---------------------------------------------------------------- runs

  let program = null;
  let output = [];
  let errors = [];

  // The tables as a program opens them: each open its own place in its
  // table's bytes. The run and the check have a set of slots each.
  function tableSlots() {
    let open = [];
    return {
      clear() {
        open = [];
      },
      openTable(name) {
        if (!(name in tables) || leftOut.has(name)) return -1;
        open.push({ bytes: tables[name].bytes, at: 0 });
        return open.length - 1;
      },
      readTable(slot, block) {
        const table = open[slot];
        const got = Math.min(block.length, table.bytes.length - table.at);
        block.set(table.bytes.subarray(table.at, table.at + got));
        table.at += got;
        return got;
      },
      closeTable(slot) {
        open[slot] = null;
      },
    };
  }

  const runTables = tableSlots();

  function write(stream, bytes) {
    (stream === 1 ? output : errors).push(bytes);
  }

  function textOf(chunks) {
    const decoder = new TextDecoder();
    return chunks.map((c) => decoder.decode(c, { stream: true })).join("") + decoder.decode();
  }

  function endInWords(status) {
    if (status === 0) return "The run ended normally.";
    if (status === 130) return "The run ended on a break.";
    if (status === 1) return "The run ended, but its final screen could not be written.";
    return "The run stopped at error " + status + ".";
  }

  // Keys typed while the page loads belong to the first run; the keys a
  // run leaves untaken end with it.
  function startRun() {
    output = [];
    errors = [];
    byId("final").hidden = true;
    byId("stderr").hidden = true;
    byId("end-words").textContent = "";
    byId("copy-words").textContent = "";
    byId("run-again").hidden = true;
    setState("running");
    program.ccall("main", "number", ["number", "number"], [0, 0], { async: true }).then(ended, broken);
  }

  function ended(status) {
    takeKey = null;
    typedAhead.length = 0;
    runTables.clear();
    draw();
    byId("final-screen").textContent = textOf(output);
    byId("final").hidden = false;
    const stderr = textOf(errors).trimEnd();
    byId("stderr").textContent = stderr;
    byId("stderr").hidden = stderr === "";
    byId("end-words").textContent = endInWords(status);
    byId("end-words").dataset.status = String(status);
    byId("run-again").hidden = false;
    setState("ended");
  }

  function broken(error) {
    setState("ended");
    byId("end-words").textContent = "The program failed in this browser: " + error;
  }

  byId("run-again").addEventListener("click", () => {
    byId("run-again").blur();
    startRun();
  });

  byId("copy").addEventListener("click", async () => {
    const text = byId("final-screen").textContent;
    try {
      await navigator.clipboard.writeText(text);
      byId("copy-words").textContent = "Copied.";
    } catch (e) {
      const range = document.createRange();
      range.selectNodeContents(byId("final-screen"));
      getSelection().removeAllRanges();
      getSelection().addRange(range);
      byId("copy-words").textContent = document.execCommand("copy") ? "Copied." : "Selected: copy it with Ctrl+C.";
    }
  });

  // ---------------------------------------------------------------- the check

  // How the six tables read, number by number, as `whist --check` tells it:
  // a second instance of the program, since the run may wait for a key in
  // the first. Told anew whenever the tables change.
  let checker = null;
  const checkTables = tableSlots();
  let checkOutput = [];

  function checkInWords(status) {
    if (status === 0) return "All six tables read as a run reads them.";
    if (status === 1) return "The check could not be written.";
    if (status === 3) return "All six tables read, but some numbers are marked: the lines below say why.";
    return "A run would stop at error " + status + ": the last lines say why.";
  }

  function showCheck(...parts) {
    const heading = document.createElement("h3");
    heading.textContent = "How the six tables read";
    byId("check").replaceChildren(heading, ...parts);
    byId("check").hidden = false;
  }

  function checkWords(text) {
    const words = document.createElement("p");
    words.id = "check-words";
    words.textContent = text;
    return words;
  }

  // The check is the page's own addition: when it fails, the run goes on,
  // and only the check's place says so.
  function checkBroken(error) {
    showCheck(checkWords("The check failed in this browser: " + error));
  }

  function refreshCheck() {
    if (!checker) return;
    checkTables.clear();
    checkOutput = [];
    let status;
    try {
      status = checker.ccall("whist_check", "number", [], []);
    } catch (error) {
      checkBroken(error);
      return;
    }
    const words = checkWords(checkInWords(status));
    words.dataset.status = String(status);
    const text = document.createElement("pre");
    text.id = "check-text";
    text.className = "check-text";
    text.textContent = textOf(checkOutput);
    showCheck(words, text);
  }

  // ---------------------------------------------------------------- start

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
})();
