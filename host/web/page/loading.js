// Tables loaded from files, picked or dropped onto the page, and the way
// back to the examples.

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
