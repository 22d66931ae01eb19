// The page's own words, in English. Each is the key of its translation in
// the catalogues of po/, which the build carries into the page as
// TRANSLATIONS (page_words.py): adding a language is adding its .po file.
// A %s, or %1$s, %2$s ..., takes a value the script gives say(); %% is a
// per cent sign. The English words of the page's own elements are their
// text in whist.html, which language.js takes; the program's screen keeps
// its own texts in every language.

import { storageKey } from "./constants.js";
import { TRANSLATIONS } from "whist-page-data";

export const ENGLISH = {
  // The description of the hosted site's manifest (host/web/site/make_site.py).
  "manifest-description": "Whisting coefficients from the tables of your scoring system, on the program's own 80 by 25 screen.",
  "screen-fit": "Screen to the page's width",
  "answer-given-k": "K is answered: pick the system.",
  "answer-new-run": "A system starts a new run with this K.",
  "answer-comma": "In an answer a comma is a decimal point: 0,5 is read as 0.5. (In a table a comma parts two numbers: 1,5 there is 1 and 5.)",
  "players-4": "Four players",
  "players-3": "Three players",
  "result-caption": "%1$s, %2$s, system %3$s: ",
  "responsible": "Responsible whist",
  "semi-responsible": "Semi-responsible whist",
  "copied": "Copied.",
  "copy-selected": "Selected: copy it with Ctrl+C.",
  "copy-selected-tap": "Selected: copy it with the browser's Copy.",
  "ended-normally": "The run ended normally.",
  "ended-break": "The run ended on a break.",
  "ended-unwritten": "The run ended, but its final screen could not be written.",
  "ended-error": "The run stopped at error %s.",
  "failed": "The program failed in this browser: %s",
  "table-1": "1, Sochi/Leningrad; four players",
  "table-2": "1, Sochi/Leningrad; three players",
  "table-3": "2, Rostov; four players",
  "table-4": "2, Rostov; three players",
  "table-5": "3, Sochi with НД.ГОРОЙ; four players",
  "table-6": "3, Sochi with НД.ГОРОЙ; three players",
  "state-left-out": "left out",
  "state-yours": "yours, %s bytes",
  "state-example": "example",
  "state-not-kept": ", not kept",
  "view-or-edit": "View or edit",
  "leave-out": "Leave out",
  "put-back": "Put back",
  "check-heading": "How the six tables read",
  "check-all-read": "All six tables read as a run reads them.",
  "check-unwritten": "The check could not be written.",
  "check-marked": "All six tables read, but some numbers are marked: the lines below say why.",
  "check-error": "A run would stop at error %s: the last lines say why.",
  "check-failed": "The check failed in this browser: %s",
  "no-line-ends": "No line ends.",
  "line-ends-one": "Line ends: %s, kept so.",
  "line-ends-mixed": "Line ends: %s; each line keeps its own.",
  "editing-yours": "%s (yours)",
  "editing-example": "%s (example)",
  "not-a-byte": "“%s” is no byte of a table file: not kept.",
  "edit-too-large": "%1$s bytes, more than the page takes (%2$s): not kept.",
  "edit-kept": "%1$s kept, %2$s bytes.",
  "edit-shown-newer": "%s was changed in another page: shown as it is now.",
  "edit-shown-now": "%s shown as it is now.",
  "edit-behind": "%s has changed since it was shown here (in another page, or by an undo). Your text is not kept over a version you have not seen: “Show the table as it is now” shows that one in place of yours.",
  "not-a-table-name": "not one of the six names",
  "file-too-large": "%1$s bytes, more than the page takes (%2$s)",
  "file-unreadable": "cannot be read (%s)",
  "file-not-used": "%1$s: %2$s, not used.",
  "file-taken": "%1$s: yours now, %3$s bytes.",
  "file-taken-as": "%1$s: now %2$s, %3$s bytes.",
  "examples-taken": "Back to the six example tables. Undo brings yours back.",
  "did-edit": "%s edited",
  "did-load": "%s loaded",
  "did-take-examples": "back to the examples",
  "did-leave-out": "%s left out",
  "did-put-back": "%s put back",
  "undo": "Undo",
  "undo-what": "Undo: %s",
  "undone": "Undone: %s.",
  "undone-but": "Undone: %1$s, but for %2$s, which another page has changed since: it stays as that page left it.",
  "kept-yours": "Kept in this browser: your %s.",
  "kept-left-out": "Left out: %s.",
  "kept-until": "They stay across a reload until you go back to the examples.",
  "all-examples": "All six are the examples.",
  "not-kept": "Not kept in this browser: %s. As it stands here it lasts until the page is closed; after a reload it is the example.",
  "files-taken": "%1$s files: %2$s taken (%3$s).",
  "files-none-taken": "%s files: none taken.",
  "results-for": "For K typed as “%1$s”, read as %2$s, and S typed as “%3$s”, read as %4$s.",
  "results-for-empty-k": "For K left empty, read as %1$s, and S typed as “%2$s”, read as %3$s.",
  "files-not-used": "%1$s not used, %2$s: %3$s.",
  "files-not-used-more": "%1$s not used, %2$s: %3$s and %4$s more.",
};

export const LANGUAGES = ["en", ...Object.keys(TRANSLATIONS).sort()];
export const LANGUAGE_KEY = storageKey("language");

function languageOfBrowser() {
  for (const tag of navigator.languages || [navigator.language]) {
    const language = String(tag).toLowerCase().split("-")[0];
    if (LANGUAGES.includes(language)) return language;
  }
  return "en";
}

// The player's own choice, where the browser keeps it.
function languageKept() {
  try {
    const kept = localStorage.getItem(LANGUAGE_KEY);
    return LANGUAGES.includes(kept) ? kept : null;
  } catch (e) {
    return null;
  }
}

export let language = languageKept() || languageOfBrowser();
document.documentElement.lang = language;

export function speak(next) {
  language = next;
  document.documentElement.lang = next;
}

// The page's words for `key` in the page's language, with `values` put in
// where the words take them.
export function say(key, ...values) {
  const translated = TRANSLATIONS[language] || {};
  const words = key in translated ? translated[key] : ENGLISH[key];
  let next = 0;
  return words.replace(/%(?:(\d+)\$)?s|%%/g, (all, number) =>
    all === "%%" ? "%" : String(values[number ? number - 1 : next++]));
}

// Words put into an element by the script, said again when the language
// changes: element -> [key, values].
const said = new Map();

export function sayInto(element, key, ...values) {
  element.textContent = say(key, ...values);
  said.set(element, [key, values]);
}

export function sayAgain() {
  for (const [element, [key, values]] of said) {
    if (element.isConnected) element.textContent = say(key, ...values);
    else said.delete(element);
  }
}
