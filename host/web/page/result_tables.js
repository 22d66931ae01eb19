// The result as real tables, for a screen too narrow for the grid's text to
// be read: the run's own results, handed over through the bridge as
// `--format json` writes them, never read off the grid. A value the screen
// wrote over later (an error report, an overflow of the row beside it)
// stays in its row, with the text the run gave it.

import { byId } from "./dom.js";
import { say, sayInto } from "./words.js";

// The latest run's results, parsed, or null before a run has any.
export let runResults = null;

export function takeResults(json) {
  runResults = JSON.parse(json);
}

function forgetResults() {
  runResults = null;
}

function newElement(tag, text, attributes = {}) {
  const made = document.createElement(tag);
  if (text !== undefined) made.textContent = text;
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
  return made;
}

// A value as the screen wrote it, with the single it was formed from as
// its machine-readable value.
function valueCell(shown, stored) {
  const cell = newElement("td");
  cell.append(newElement("data", shown, { value: String(stored) }));
  return cell;
}

// One table of the run: n, P and E, the responsible whist's rows and then
// the semi-responsible whist's, each group under its heading; the caption
// names the table's players, its file and its system, by number and by the
// name the second question gives it.
function resultTable(pass) {
  const table = newElement("table", undefined, { class: "result-table" });
  const caption = newElement("caption", say("result-caption", say("players-" + pass.players), pass.table, pass.system));
  caption.append(newElement("span", pass.system_name, { lang: "ru" }));
  table.append(caption);
  const head = newElement("thead");
  const columns = newElement("tr");
  for (const name of ["n", "P", "E"]) columns.append(newElement("th", name, { scope: "col" }));
  head.append(columns);
  table.append(head);
  for (const kind of ["responsible", "semi-responsible"]) {
    const body = newElement("tbody");
    const heading = newElement("tr");
    heading.append(newElement("th", say(kind), { scope: "rowgroup", colspan: "3" }));
    body.append(heading);
    for (const row of pass[kind]) {
      const line = newElement("tr");
      line.append(newElement("th", String(row.n), { scope: "row" }));
      line.append(valueCell(row.P, row.P_stored), valueCell(row.E, row.E_stored));
      body.append(line);
    }
    table.append(body);
  }
  return table;
}

export function showResults() {
  const passes = runResults === null ? [] : runResults.tables;
  if (runResults === null) byId("results-for").textContent = "";
  else if (runResults.K.given === "") sayInto(byId("results-for"), "results-for-empty-k", String(runResults.K.read), runResults.S.given, String(runResults.S.read));
  else sayInto(byId("results-for"), "results-for", runResults.K.given, String(runResults.K.read), runResults.S.given, String(runResults.S.read));
  byId("result-tables").replaceChildren(...passes.map(resultTable));
  byId("results").hidden = passes.length === 0;
}

export function hideResults() {
  forgetResults();
  byId("results").hidden = true;
  byId("result-tables").replaceChildren();
}
