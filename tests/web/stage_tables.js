// A fixture's tables given to the page as a user gives them: its own tables
// chosen in the file picker, the missing ones left out with their buttons.
// An expression: the function, called with the tables (name -> their bytes,
// one character a byte) and the names to leave out, resolves once the list
// of tables shows them all.
(async (tables, leaveOut) => {
  const row = (name) => document.querySelector('#table-list tr[data-table="' + name + '"]');
  const state = (name) => (row(name) ? row(name).cells[2].textContent : "");
  const until = async (condition, what) => {
    for (let waited = 0; !condition(); waited += 10) {
      if (waited > 10000) throw new Error("waited 10 s for " + what);
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
  };
  const names = Object.keys(tables);
  if (names.length) {
    const chosen = new DataTransfer();
    for (const name of names)
      chosen.items.add(new File([Uint8Array.from(tables[name], (c) => c.charCodeAt(0))], name));
    const picker = document.getElementById("tables");
    picker.files = chosen.files;
    picker.dispatchEvent(new Event("change", { bubbles: true }));
    await until(() => names.every((n) => state(n).startsWith("yours")), "the tables " + names);
  }
  for (const name of leaveOut) {
    row(name).querySelector('button[data-action="leave-out"]').click();
    await until(() => state(name) === "left out", name + " left out");
  }
})
