// The answer form: K in a field and one button for each system, named as
// the run's second question names them. It hands the run the keys a player
// would type, K, Enter, S, Enter, through the same queue as typed keys;
// after a run's end a system starts the next run.

import { SYSTEM_NAMES } from "whist-program";
import { byId } from "./dom.js";
import { ENTER, entersGiven, followState, pushKey, state } from "./keys.js";
import { program, startRun } from "./runs.js";
import { sayInto } from "./words.js";

const answerK = byId("answer-k");

function systemButton(name, number) {
  const b = document.createElement("button");
  b.type = "button";
  b.lang = "ru";
  b.textContent = name;
  b.dataset.system = String(number);
  b.addEventListener("click", () => answer(String(number)));
  return b;
}

byId("systems").replaceChildren(...SYSTEM_NAMES.map((name, i) => systemButton(name, i + 1)));

function giveLine(text) {
  for (const ch of text) pushKey(ch.codePointAt(0));
  pushKey(ENTER);
}

// What the run has been given decides what a button still gives it: K and
// S, S alone once K is answered, nothing once both are.
function answer(system) {
  if (state === "ended") {
    if (program === null) return;
    startRun();
  }
  if (entersGiven === 0) giveLine(answerK.value);
  if (entersGiven === 1) giveLine(system);
}

// A phone's number keyboard may offer a decimal comma, which an answer
// reads as its point (where a table parts two numbers at it): the field
// says so, and hands the run what it holds.
answerK.addEventListener("input", () => {
  if (answerK.value.includes(",")) sayInto(byId("answer-k-words"), "answer-comma");
  else byId("answer-k-words").textContent = "";
});

// Enter in the field answers the first question alone.
byId("answer").addEventListener("submit", (e) => {
  e.preventDefault();
  if (state === "ended" || entersGiven > 0) return;
  giveLine(answerK.value);
  answerK.blur();
});

followState(answerFollowsRun);

function answerFollowsRun() {
  const kGiven = state !== "ended" && entersGiven > 0;
  answerK.disabled = kGiven;
  for (const b of byId("systems").children) b.disabled = state !== "ended" && entersGiven > 1;
  const words = byId("answer-words");
  if (state === "ended") sayInto(words, "answer-new-run");
  else if (kGiven) sayInto(words, "answer-given-k");
  else words.textContent = "";
}
