// The page's words in the language the browser asks for, or the one the
// player picks, which the browser then keeps.

// The English words of the page's own elements are their text in the page.
for (const e of document.querySelectorAll("[data-words]")) WORDS.en[e.dataset.words] = e.textContent;
for (const e of document.querySelectorAll("[data-words-label]")) WORDS.en[e.dataset.wordsLabel] = e.getAttribute("aria-label");

function sayStatic() {
  for (const e of document.querySelectorAll("[data-words]")) e.textContent = say(e.dataset.words);
  for (const e of document.querySelectorAll("[data-words-label]")) e.setAttribute("aria-label", say(e.dataset.wordsLabel));
  byId("language").lang = language === "ru" ? "en" : "ru";
}

function useLanguage(next) {
  language = next;
  document.documentElement.lang = next;
  sayStatic();
  sayAgain();
  drawTableList();
  showKept();
  showUndo();
  if (!byId("results").hidden) showResults();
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
