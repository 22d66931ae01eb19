// The grid's size: scaled to fit the page's width, and where its text would
// be too small to read (below 12 px), the result also shown as tables and
// the grid one tap from a readable size, scrolling in its own box.

import { COLUMNS } from "whist-program";
import { byId } from "./dom.js";
import { say } from "./words.js";

const SMALLEST_READABLE_PX = 12;
const screenBox = byId("screen-box");
const largerScreen = byId("screen-larger");

// The grid's width in ems, as the style scales it.
function gridEms() {
  return COLUMNS * parseFloat(getComputedStyle(screenBox).getPropertyValue("--cell-ems"));
}

function followWidth() {
  const small = screenBox.clientWidth / gridEms() < SMALLEST_READABLE_PX;
  document.body.classList.toggle("small-grid", small);
}

// The button says what a tap on it does: the larger grid, or the grid
// fitted to the width again.
largerScreen.addEventListener("click", () => {
  const larger = !screenBox.classList.contains("larger");
  screenBox.classList.toggle("larger", larger);
  // The larger grid scrolls in its box: the keyboard reaches it too.
  if (larger) screenBox.tabIndex = 0;
  else screenBox.removeAttribute("tabindex");
  largerScreen.dataset.words = larger ? "screen-fit" : "screen-larger";
  largerScreen.textContent = say(largerScreen.dataset.words);
});

// First in the layout of the first frame, before it is painted, so that
// the start forces no layout of its own and nothing shifts once shown;
// then whenever the box's width changes.
requestAnimationFrame(followWidth);
new ResizeObserver(followWidth).observe(screenBox);
