// The page's own words in its two languages. The English words of the
// page's own elements are their text in whist.html, which language.js
// takes; the program's screen keeps its own texts in either.

const LANGUAGES = ["en", "ru"];
const LANGUAGE_KEY = storageKey("language");

const WORDS = {
  en: {
    "screen-fit": "Screen to the page's width",
    "answer-given-k": "K is answered: pick the system.",
    "answer-new-run": "A system starts a new run with this K.",
    "answer-comma": "In an answer a comma is a decimal point: 0,5 is read as 0.5. (In a table a comma parts two numbers: 1,5 there is 1 and 5.)",
    "players-4": "Four players",
    "players-3": "Three players",
    "result-caption": (players, table, system) => players + ", " + table + ", system " + system + ": ",
    "results-for": (k, kRead, s, sRead) => "For " + (k === "" ? "K left empty" : "K typed as “" + k + "”") + ", read as " + kRead
      + ", and S typed as “" + s + "”, read as " + sRead + ".",
    "responsible": "Responsible whist",
    "semi-responsible": "Semi-responsible whist",
    "copied": "Copied.",
    "copy-selected": "Selected: copy it with Ctrl+C.",
    "copy-selected-tap": "Selected: copy it with the browser's Copy.",
    "ended-normally": "The run ended normally.",
    "ended-break": "The run ended on a break.",
    "ended-unwritten": "The run ended, but its final screen could not be written.",
    "ended-error": (status) => "The run stopped at error " + status + ".",
    "failed": (error) => "The program failed in this browser: " + error,
    "table-1": "1, Sochi/Leningrad; four players",
    "table-2": "1, Sochi/Leningrad; three players",
    "table-3": "2, Rostov; four players",
    "table-4": "2, Rostov; three players",
    "table-5": "3, Sochi with НД.ГОРОЙ; four players",
    "table-6": "3, Sochi with НД.ГОРОЙ; three players",
    "state-left-out": "left out",
    "state-yours": (bytes) => "yours, " + bytes + " bytes",
    "state-example": "example",
    "state-not-kept": ", not kept",
    "view-or-edit": "View or edit",
    "leave-out": "Leave out",
    "put-back": "Put back",
    "check-heading": "How the six tables read",
    "check-all-read": "All six tables read as a run reads them.",
    "check-unwritten": "The check could not be written.",
    "check-marked": "All six tables read, but some numbers are marked: the lines below say why.",
    "check-error": (status) => "A run would stop at error " + status + ": the last lines say why.",
    "check-failed": (error) => "The check failed in this browser: " + error,
    "no-line-ends": "No line ends.",
    "line-ends-one": (kind) => "Line ends: " + kind + ", kept so.",
    "line-ends-mixed": (kinds) => "Line ends: " + kinds + "; each line keeps its own.",
    "editing-yours": (name) => name + " (yours)",
    "editing-example": (name) => name + " (example)",
    "not-a-byte": (ch) => "“" + ch + "” is no byte of a table file: not kept.",
    "edit-too-large": (bytes, most) => bytes + " bytes, more than the page takes (" + most + "): not kept.",
    "edit-kept": (name, bytes) => name + " kept, " + bytes + " bytes.",
    "edit-shown-newer": (name) => name + " was changed in another page: shown as it is now.",
    "edit-shown-now": (name) => name + " shown as it is now.",
    "edit-behind": (name) => name + " has changed since it was shown here (in another page, or by an undo). "
      + "Your text is not kept over a version you have not seen: “Show the table as it is now” shows that one in place of yours.",
    "not-a-table-name": "not one of the six names",
    "file-too-large": (bytes, most) => bytes + " bytes, more than the page takes (" + most + ")",
    "file-unreadable": (why) => "cannot be read (" + why + ")",
    "file-not-used": (file, why) => file + ": " + why + ", not used.",
    "file-taken": (file, name, bytes) => file + ": yours now, " + bytes + " bytes.",
    "file-taken-as": (file, name, bytes) => file + ": now " + name + ", " + bytes + " bytes.",
    "files-taken": (files, taken, names) => files + " files: " + taken + " taken" + (taken ? " (" + names + ")" : "") + ".",
    "files-not-used": (files, kind, some, more) => files + " not used, " + kind + ": " + some + (more > 0 ? " and " + more + " more." : "."),
    "examples-taken": "Back to the six example tables. Undo brings yours back.",
    "did-edit": (name) => name + " edited",
    "did-load": (names) => names + " loaded",
    "did-take-examples": "back to the examples",
    "did-leave-out": (name) => name + " left out",
    "did-put-back": (name) => name + " put back",
    "undo": "Undo",
    "undo-what": (what) => "Undo: " + what,
    "undone": (what) => "Undone: " + what + ".",
    "undone-but": (what, names) => "Undone: " + what + ", but for " + names
      + ", which another page has changed since: it stays as that page left it.",
    "kept-yours": (names) => "Kept in this browser: your " + names + ".",
    "kept-left-out": (names) => "Left out: " + names + ".",
    "kept-until": "They stay across a reload until you go back to the examples.",
    "all-examples": "All six are the examples.",
    "not-kept": (lost) => "Not kept in this browser: " + lost + ". As it stands here it lasts until the page is closed; after a reload it is the example.",
  },
  ru: {
    "language-switch": "English",
    "lead": "Коэффициенты вистования по таблицам вашей системы записи. Наберите K, Enter, затем S, Enter, как в терминале, или ответьте формой; Ctrl+C прерывает запуск.",
    "lead-taps": "Коэффициенты вистования по таблицам вашей системы записи. Введите K в поле и нажмите на свою систему.",
    "run": "Запуск",
    "screen": "Экран программы: 25 строк по 80 знаков",
    "screen-larger": "Крупнее",
    "screen-fit": "Экран по ширине страницы",
    "screen-note": "На узком экране результат показан и выше, таблицами. Крупный экран прокручивается вбок в своей рамке.",
    "answer": "Ответ",
    "answer-k": "Коэффициент вистования K (0 или пусто: оптимальный)",
    "answer-system": "Система (второй вопрос запуска):",
    "answer-given-k": "K введён: выберите систему.",
    "answer-new-run": "Система начнёт новый запуск с этим K.",
    "answer-comma": "В ответе запятая — десятичная точка: 0,5 читается как 0.5. (В таблице запятая разделяет два числа: 1,5 там — это 1 и 5.)",
    "results": "Результат",
    "results-note": "Как их дал запуск: P — доля и E — значение, взвешенное по ней, для n = 7 … 10; запись та же, что на экране.",
    "players-4": "Четыре игрока",
    "players-3": "Три игрока",
    "result-caption": (players, table, system) => players + ", " + table + ", система " + system + ": ",
    "results-for": (k, kRead, s, sRead) => "Для " + (k === "" ? "пустого K" : "K, введённого как «" + k + "»") + ", прочитанного как " + kRead
      + ", и S, введённой как «" + s + "», прочитанной как " + sRead + ".",
    "responsible": "Ответственный вист",
    "semi-responsible": "Полуответственный вист",
    "run-again": "Запустить снова",
    "final": "Последний экран текстом",
    "final-note": "25 строк, которые программа выводит, когда её вывод не терминал",
    "copy": "Копировать",
    "copied": "Скопировано.",
    "copy-selected": "Выделено: скопируйте клавишами Ctrl+C.",
    "copy-selected-tap": "Выделено: скопируйте командой «Копировать» браузера.",
    "ended-normally": "Запуск закончился как обычно.",
    "ended-break": "Запуск прерван.",
    "ended-unwritten": "Запуск закончился, но его последний экран не удалось записать.",
    "ended-error": (status) => "Запуск остановлен ошибкой " + status + ".",
    "failed": (error) => "Программа не смогла работать в этом браузере: " + error,
    "tables": "Таблицы",
    "tables-note": "Шесть таблиц-примеров встроены в страницу; числа в них выдуманы. Загрузите свои, по одному файлу или несколько сразу, или перетащите их на страницу: каждый файл заменяет таблицу своего имени (S4.DAT, S3.DAT, R4.DAT, R3.DAT, S4N.DAT, S3N.DAT). Запуск читает таблицы, когда введена S. Отложенную таблицу запуск не находит (ошибка 53), как в папке без этого файла. В таблице числа разделяют пробелы, запятые и концы строк: 1,5 в таблице — это два числа, 1 и 5, а в ответе на вопрос о K — 1.5.",
    "load": "Загрузить таблицы:",
    "list-file": "файл",
    "list-system": "система, игроки",
    "list-now": "сейчас",
    "list-actions": "действия",
    "table-1": "1, СОЧИ/ЛЕНИНГРАД; четыре игрока",
    "table-2": "1, СОЧИ/ЛЕНИНГРАД; три игрока",
    "table-3": "2, РОСТОВ; четыре игрока",
    "table-4": "2, РОСТОВ; три игрока",
    "table-5": "3, СОЧИ С НД.ГОРОЙ; четыре игрока",
    "table-6": "3, СОЧИ С НД.ГОРОЙ; три игрока",
    "state-left-out": "отложена",
    "state-yours": (bytes) => "ваша, байт: " + bytes,
    "state-example": "пример",
    "state-not-kept": ", не сохранена",
    "view-or-edit": "Открыть",
    "leave-out": "Отложить",
    "put-back": "Вернуть",
    "keep-text": "Сохранить текст",
    "close": "Закрыть",
    "examples": "Вернуть примеры",
    "download": "Скачать все шесть (zip)",
    "check": "Как читаются таблицы",
    "check-heading": "Как читаются шесть таблиц",
    "check-all-read": "Все шесть таблиц читаются так, как их читает запуск.",
    "check-unwritten": "Проверку не удалось записать.",
    "check-marked": "Все шесть таблиц читаются, но некоторые числа помечены: строки ниже говорят почему.",
    "check-error": (status) => "Запуск остановился бы ошибкой " + status + ": последние строки говорят почему.",
    "check-failed": (error) => "Проверка не смогла работать в этом браузере: " + error,
    "about": "Об этой странице",
    "no-line-ends": "Концов строк нет.",
    "line-ends-one": (kind) => "Концы строк: " + kind + ", так и остаются.",
    "line-ends-mixed": (kinds) => "Концы строк: " + kinds + "; у каждой строки остаётся свой.",
    "editing-yours": (name) => name + " (ваша)",
    "editing-example": (name) => name + " (пример)",
    "not-a-byte": (ch) => "«" + ch + "» — не байт файла таблицы: не сохранено.",
    "edit-too-large": (bytes, most) => "Байт: " + bytes + ", больше, чем берёт страница (" + most + "): не сохранено.",
    "edit-kept": (name, bytes) => name + " сохранена, байт: " + bytes + ".",
    "edit-shown-newer": (name) => name + " изменена в другой странице: показана такой, как сейчас.",
    "edit-shown-now": (name) => name + " показана такой, как сейчас.",
    "edit-behind": (name) => name + " изменилась с тех пор, как была показана здесь (в другой странице или отменой). "
      + "Ваш текст не сохраняется поверх версии, которую вы не видели: «Показать таблицу как сейчас» покажет её вместо вашего.",
    "show-newer": "Показать таблицу как сейчас",
    "not-a-table-name": "не одно из шести имён",
    "file-too-large": (bytes, most) => "байт: " + bytes + ", больше, чем берёт страница (" + most + ")",
    "file-unreadable": (why) => "не читается (" + why + ")",
    "file-not-used": (file, why) => file + ": " + why + ", не взят.",
    "file-taken": (file, name, bytes) => file + ": теперь ваша, байт: " + bytes + ".",
    "file-taken-as": (file, name, bytes) => file + ": теперь " + name + ", байт: " + bytes + ".",
    "files-taken": (files, taken, names) => "Файлов: " + files + ", взято: " + taken + (taken ? " (" + names + ")" : "") + ".",
    "files-not-used": (files, kind, some, more) => "Не взято " + files + ", " + kind + ": " + some + (more > 0 ? " и ещё " + more + "." : "."),
    "examples-taken": "Снова шесть таблиц-примеров. «Отменить» вернёт ваши.",
    "did-edit": (name) => name + " изменена",
    "did-load": (names) => names + " загружены",
    "did-take-examples": "возврат к примерам",
    "did-leave-out": (name) => name + " отложена",
    "did-put-back": (name) => name + " возвращена",
    "undo": "Отменить",
    "undo-what": (what) => "Отменить: " + what,
    "undone": (what) => "Отменено: " + what + ".",
    "undone-but": (what, names) => "Отменено: " + what + ", кроме " + names
      + ": её с тех пор изменила другая страница, и она остаётся такой, как там.",
    "kept-yours": (names) => "Хранятся в этом браузере: ваши " + names + ".",
    "kept-left-out": (names) => "Отложены: " + names + ".",
    "kept-until": "Они остаются и после перезагрузки, пока вы не вернёте примеры.",
    "all-examples": "Все шесть — примеры.",
    "not-kept": (lost) => "Не сохранены в этом браузере: " + lost + ". В таком виде она здесь до закрытия страницы; после перезагрузки это снова пример.",
    "about-note": "Всё работает в самой странице: ей не нужна сеть, и она ничего никуда не отправляет. Ваши таблицы хранятся только в этом браузере (в его локальном хранилище для этой страницы), и только они: их имена и байты и то, какие таблицы отложены. Кроме них хранится только выбранный язык этих слов. Набранные клавиши и результаты не хранятся.",
  },
};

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

let language = languageKept() || languageOfBrowser();
document.documentElement.lang = language;

// The page's words for `key` in the page's language, with `values` put in
// where the words take them.
function say(key, ...values) {
  const words = key in WORDS[language] ? WORDS[language][key] : WORDS.en[key];
  return typeof words === "function" ? words(...values) : words;
}

// Words put into an element by the script, said again when the language
// changes: element -> [key, values].
const said = new Map();

function sayInto(element, key, ...values) {
  element.textContent = say(key, ...values);
  said.set(element, [key, values]);
}

function sayAgain() {
  for (const [element, [key, values]] of said) {
    if (element.isConnected) element.textContent = say(key, ...values);
    else said.delete(element);
  }
}
