// The page's words in the language the browser asks for, or the one the
// player picks, which the browser then keeps.

import { refreshCheck } from "./check_view.js";
import { byId } from "./dom.js";
import { showResults } from "./result_tables.js";
import { showKept } from "./storage.js";
import { drawTableList } from "./table_list.js";
import { showUndo } from "./undo.js";
import { ENGLISH, LANGUAGE_KEY, language, say, sayAgain, speak } from "./words.js";

// The English words of the page's own elements are their text in the page.
for (const e of document.querySelectorAll("[data-words]")) ENGLISH[e.dataset.words] = e.textContent;
for (const e of document.querySelectorAll("[data-words-label]")) ENGLISH[e.dataset.wordsLabel] = e.getAttribute("aria-label");

// An element already saying its words is left as it is: in English, the
// start changes none.
function sayStatic() {
  for (const e of document.querySelectorAll("[data-words]")) {
    const words = say(e.dataset.words);
    if (e.textContent !== words) e.textContent = words;
  }
  for (const e of document.querySelectorAll("[data-words-label]")) {
    const words = say(e.dataset.wordsLabel);
    if (e.getAttribute("aria-label") !== words) e.setAttribute("aria-label", words);
  }
  byId("language").lang = language === "ru" ? "en" : "ru";
}

// The hosted page links a manifest in each language: it names the one it
// speaks.
function linkManifest() {
  const link = document.querySelector('link[rel="manifest"]');
  const href = link && link.dataset[language];
  if (href && link.getAttribute("href") !== href) link.setAttribute("href", href);
}

function useLanguage(next) {
  speak(next);
  linkManifest();
  sayStatic();
  sayAgain();
  drawTableList();
  showKept();
  showUndo();
  if (!byId("results").hidden) showResults();
  // The check says its words in the language of its run.
  refreshCheck();
}

byId("language").addEventListener("click", () => {
  const next = language === "ru" ? "en" : "ru";
  try {
    localStorage.setItem(LANGUAGE_KEY, next);
  } catch (e) {
    // Not kept: the page still speaks it until it is closed.
  }
  useLanguage(next);
});

sayStatic();
linkManifest();
