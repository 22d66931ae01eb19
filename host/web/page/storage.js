// The player's own tables kept in the browser's local storage, across a
// reload.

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
