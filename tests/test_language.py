"""The program's words in the user's language, through pipes: every kind of
line on standard error, the usage after a bad option, --help and --check,
in Russian under a Russian locale and in English otherwise; the language
chosen from LANGUAGE, LC_ALL, LC_MESSAGES and LANG as gettext chooses it,
English in the C locale and in a character set other than UTF-8. The
screen, the status and the results are the same in every language."""

import os
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean

import e2e  # noqa: E402
import fixtures  # noqa: E402

RUN = b"0\n1\n"
TABBED = b"1\t2\t3\n"


def run(env, keys=RUN, args=(), tables=None, prepare=None, stdin=None, stdout=None):
    """(status, standard output, standard error) of one run in a folder
    with `tables` (name -> bytes; None: the examples); the folder's path is
    "{folder}" in the words."""
    with e2e.Workspace() as work:
        work.stage_tables(fixtures.example_tables() if tables is None else tables)
        if prepare:
            prepare(work.path)
        status, out, err = run_in(work.path, env, keys, args, stdin, stdout)
        folder = os.path.realpath(work.path)
        # Under wine the folder is the Windows name of the POSIX path.
        for name in (folder, "Z:" + folder.replace("/", "\\")):
            err = err.replace(name, "{folder}")
        return status, out, err


def run_in(folder, env, keys, args, stdin, stdout):
    if stdin is None and stdout is None:
        result = e2e.run_pipe(keys, folder, args=args, env=env)
        return result.returncode, result.stdout, result.stderr.decode("utf-8")
    if stdin is None:
        stdin = os.path.join(folder, "keys")
        with open(stdin, "wb") as f:
            f.write(keys)
    # A folder opens for reading as a descriptor, not as a Python file.
    source = os.open(stdin, os.O_RDONLY)
    sink = os.open(stdout or os.devnull, os.O_WRONLY)
    try:
        result = subprocess.run(e2e.program() + list(args), cwd=folder, stdin=source,
                                stdout=sink, stderr=subprocess.PIPE, env=env,
                                timeout=e2e.RUN_TIMEOUT)
    finally:
        os.close(source)
        os.close(sink)
    return result.returncode, b"", result.stderr.decode("utf-8")


def without(*names):
    tables = fixtures.example_tables()
    for name in names:
        del tables[name]
    return tables


def lower_case(name):
    def make(path):
        with open(os.path.join(path, name.lower()), "wb") as f:
            f.write(fixtures.example_tables()[name])
    return make


USAGE_EN = "usage: whist [--k K] [--system S] [--format csv|json] | --check|--help|--version\n"
USAGE_RU = "вызов: whist [--k K] [--system S] [--format csv|json] | --check|--help|--version\n"

# What standard error says, by kind of line: (what, the run's arguments,
# English, Russian).
STDERR_CASES = [
    ("table not found", dict(tables=without("S4.DAT")),
     "whist: S4.DAT: table file not found (error 53 at 201)\n"
     "whist: S4.DAT was looked for in {folder}\n",
     "whist: S4.DAT: файл таблицы не найден (ошибка 53 в точке 201)\n"
     "whist: S4.DAT искали в {folder}\n"),
    ("found in other letter case", dict(tables=without("S4.DAT"), prepare=lower_case("S4.DAT")),
     "whist: S4.DAT: table file not found (error 53 at 201)\n"
     "whist: found s4.dat, but table names are upper case: S4.DAT\n"
     "whist: S4.DAT was looked for in {folder}\n",
     "whist: S4.DAT: файл таблицы не найден (ошибка 53 в точке 201)\n"
     "whist: найден s4.dat, но имена таблиц пишутся заглавными буквами: S4.DAT\n"
     "whist: S4.DAT искали в {folder}\n"),
    ("the input ended at K", dict(keys=b""),
     "whist: the input ended at the question for K, before an answer\n",
     "whist: ввод кончился на вопросе о K, до ответа\n"),
    ("the input ended at S", dict(keys=b"0\n"),
     "whist: the input ended at the question for S, before an answer\n",
     "whist: ввод кончился на вопросе о S, до ответа\n"),
    ("an answer refused", dict(args=["--system", "4"]),
     "whist: '--system' takes 1, 2 or 3, not '4'\n" + USAGE_EN,
     "whist: '--system' принимает 1, 2 или 3, а не '4'\n" + USAGE_RU),
    ("a table that ends early, with tabs",
     dict(tables=dict(fixtures.example_tables(), **{"S4.DAT": TABBED})),
     "whist: S4.DAT: ends before its 2nd number (error 62 at 230)\n"
     "whist: tabs and semicolons separate no numbers: blanks, commas and line ends do\n",
     "whist: S4.DAT: кончается, и её 2-е число не прочитано (ошибка 62 в точке 230)\n"
     "whist: числа разделяют пробелы, запятые и концы строк; табуляции и ; — нет\n"),
    ("a number beyond the range", dict(keys=b"1e39\n"),
     "whist: K is out of range (beyond ±3.4E38) (error 6 at 113)\n",
     "whist: K вне диапазона (за пределами ±3.4E38) (ошибка 6 в точке 113)\n"),
    ("a row of a table", dict(tables=dict(fixtures.example_tables(), **{"S4.DAT": b"1e38 " * 28})),
     "whist: S4.DAT, row n = 8: a denominator is zero (error 11 at 240)\n",
     "whist: S4.DAT, строка n = 8: знаменатель равен нулю (ошибка 11 в точке 240)\n"),
    ("no keys to read", dict(stdin="/"),
     "whist: cannot read the keys from standard input: Is a directory\n",
     "whist: не удаётся прочесть клавиши со стандартного ввода: Is a directory\n"),
    ("the screen not written", dict(stdout="/dev/full"),
     "whist: cannot write the final screen to standard output: No space left on device\n",
     "whist: не удаётся записать последний экран в стандартный вывод: No space left on device\n"),
    ("a bad option", dict(args=["--colour"]),
     "whist: unknown option '--colour'\n" + USAGE_EN,
     "whist: неизвестный параметр '--colour'\n" + USAGE_RU),
    ("a value missing", dict(args=["--k"]),
     "whist: option '--k' needs a value\n" + USAGE_EN,
     "whist: параметру '--k' нужно значение\n" + USAGE_RU),
    ("a format unknown", dict(args=["--format", "xml"]),
     "whist: '--format' takes csv or json, not 'xml'\n" + USAGE_EN,
     "whist: '--format' принимает csv или json, а не 'xml'\n" + USAGE_RU),
]


def columns(line):
    return len(line)


class WordsTest(unittest.TestCase):
    maxDiff = None

    def test_each_kind_of_line_on_standard_error_in_both_languages(self):
        for what, arguments, english, russian in STDERR_CASES:
            # The system's own words differ on Windows, and its names do not
            # tell letter case apart.
            if e2e.windows_program() and {"stdin", "stdout", "prepare"} & set(arguments):
                continue
            with self.subTest(what):
                status_en, out_en, err_en = run(e2e.ENGLISH, **arguments)
                status_ru, out_ru, err_ru = run(e2e.RUSSIAN, **arguments)
                self.assertEqual(err_en, english)
                self.assertEqual(err_ru, russian)
                self.assertEqual((status_ru, out_ru), (status_en, out_en))

    def test_help_in_both_languages_within_80_columns(self):
        status_en, english, _ = run(e2e.ENGLISH, args=["--help"])
        status_ru, russian, _ = run(e2e.RUSSIAN, args=["--help"])
        self.assertEqual((status_en, status_ru), (0, 0))
        english, russian = english.decode("utf-8"), russian.decode("utf-8")
        self.assertTrue(english.startswith("Usage: whist [--k K] [--system S] [--format csv|json]\n"))
        self.assertTrue(russian.startswith("Вызов: whist [--k K] [--system S] [--format csv|json]\n"))
        self.assertIn("коэффициент", russian)
        self.assertIn("ответственного и полуответственного виста", russian)
        for text in (english, russian):
            self.assertEqual([line for line in text.splitlines() if columns(line) > 80], [])
            # The same options, the same examples and statuses.
            for word in ("--k K", "--system S", "--format csv|json", "--check", "--help",
                         "--version", "NO_COLOR", "printf '0\\n1\\n' | whist",
                         "whist --k 0 --system 1 > tables.txt", "130", "S4N.DAT"):
                self.assertIn(word, text)

    def test_the_check_in_both_languages(self):
        tables = dict(fixtures.example_tables(), **{"S3.DAT": b"1,,2 3;4 5 60,5 7 8\n"})
        status_en, english, _ = run(e2e.ENGLISH, args=["--check"], tables=tables)
        status_ru, russian, _ = run(e2e.RUSSIAN, args=["--check"], tables=tables)
        self.assertEqual(status_en, status_ru)
        english, russian = english.decode("utf-8"), russian.decode("utf-8")
        self.assertTrue(english.startswith(
            "The six tables of the current directory, read as a run reads them. Each\n"))
        self.assertTrue(russian.startswith(
            "Шесть таблиц текущего каталога, прочитанные так, как их читает запуск.\n"))
        pairs = [
            ("S4.DAT: 28 numbers\n", "S4.DAT: 28 чисел\n"),
            ("Nothing follows its 28th number.\n", "За её 28-м числом ничего нет.\n"),
            ("  line 1, n = 7, X2: two commas in a row make an empty field, read as 0\n",
             "  строка 1, n = 7, X2: две запятые подряд дают пустое поле, оно читается как 0\n"),
            ("  line 1, n = 7, X6: “60,5” is two numbers, 60 and 5: a comma separates them\n",
             "  строка 1, n = 7, X6: “60,5” — два числа, 60 и 5: их разделяет запятая\n"),
            ("\nThe first error, as a run reports it:\n"
             "whist: S3.DAT: ends before its 10th number (error 62 at 230)\n",
             "\nПервая ошибка, как о ней сообщает запуск:\n"
             "whist: S3.DAT: кончается, и её 10-е число не прочитано (ошибка 62 в точке 230)\n"),
        ]
        for en, ru in pairs:
            with self.subTest(en):
                self.assertTrue(en in english, english)
                self.assertTrue(ru in russian, russian)
        # The grid of numbers is the same.
        grid = [line for line in english.splitlines() if line.startswith(("X", "    n = "))]
        self.assertEqual(grid, [line for line in russian.splitlines()
                                if line.startswith(("X", "    n = "))])
        for text in (english, russian):
            self.assertEqual([line for line in text.splitlines() if columns(line) > 80], [])

    def test_the_counts_of_the_check_in_russian_plural_forms(self):
        # One, two and five of a kind: three forms of the Russian noun.
        cases = [
            (b"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28x\n",
             "; помечено * 1 число."),
            (b"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27x 28x\n",
             "; помечены * 2 числа."),
            (b"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24x 25x 26x 27x 28x\n",
             "; помечено * 5 чисел."),
        ]
        for table, ending in cases:
            with self.subTest(ending):
                tables = dict(fixtures.example_tables(), **{"R4.DAT": table})
                status, out, _ = run(e2e.RUSSIAN, args=["--check"], tables=tables)
                self.assertEqual(status, 3)
                self.assertTrue(out.decode("utf-8").endswith(
                    "\nВсе шесть таблиц прочитаны, в каждой 28 чисел" + ending + "\n"), out[-200:])


# The variables of the language and whether the words are Russian.
CHOICES = [
    ("nothing set", {}, False),
    ("LANG", {"LANG": "ru_RU.UTF-8"}, True),
    ("LANG spelt utf8", {"LANG": "ru_RU.utf8"}, True),
    ("LANG in English", {"LANG": "en_US.UTF-8"}, False),
    ("LC_MESSAGES over LANG", {"LC_MESSAGES": "ru_RU.UTF-8", "LANG": "en_US.UTF-8"}, True),
    ("LC_ALL over LC_MESSAGES", {"LC_ALL": "en_US.UTF-8", "LC_MESSAGES": "ru_RU.UTF-8"}, False),
    ("LC_ALL", {"LC_ALL": "ru_RU.UTF-8", "LANG": "C"}, True),
    ("LANGUAGE over the locale", {"LANGUAGE": "ru", "LANG": "en_US.UTF-8"}, True),
    ("LANGUAGE in English", {"LANGUAGE": "en", "LANG": "ru_RU.UTF-8"}, False),
    ("LANGUAGE, a list", {"LANGUAGE": "de:ru_RU:en", "LANG": "en_US.UTF-8"}, True),
    ("LANGUAGE in the C locale", {"LANGUAGE": "ru", "LANG": "C"}, False),
    ("LANGUAGE with LC_ALL=C", {"LANGUAGE": "ru", "LC_ALL": "C", "LANG": "ru_RU.UTF-8"}, False),
    ("LANGUAGE with no locale", {"LANGUAGE": "ru"}, False),
    ("the C locale in UTF-8", {"LANG": "C.UTF-8", "LANGUAGE": "ru"}, False),
    ("KOI8-R", {"LANG": "ru_RU.KOI8-R"}, False),
    ("no character set", {"LANG": "ru_RU"}, False),
]


class LanguageChoiceTest(unittest.TestCase):
    def test_the_language_is_chosen_as_gettext_chooses_it(self):
        if e2e.windows_program():
            self.skipTest("Windows speaks the user's display language")
        for what, variables, russian in CHOICES:
            with self.subTest(what):
                _, _, words = run(e2e.environment_with(**variables), args=["--colour"])
                first = "whist: неизвестный параметр" if russian else "whist: unknown option"
                self.assertTrue(words.startswith(first), words)


class SameScreensTest(unittest.TestCase):
    def test_every_fixture_gives_the_same_bytes_under_a_russian_locale(self):
        names = fixtures.fixture_names()
        self.assertGreater(len(names), 20)
        for name in names:
            with self.subTest(fixture=name):
                english = e2e.FixtureRun(name, env=e2e.ENGLISH)
                russian = e2e.FixtureRun(name, env=e2e.RUSSIAN)
                self.assertEqual(russian.result.stdout, english.result.stdout)
                # A fixture whose host must fail as this test does not make it
                # fail gives another screen, the same in both languages.
                if not {"descriptors", "unreadable"} & {c[0] for c in fixtures.read_conditions(name)}:
                    self.assertEqual(russian.screen, english.expected)
                self.assertEqual(russian.result.returncode, english.result.returncode)
                # Words on standard error in one language come in the other too.
                self.assertEqual(russian.result.stderr == b"", english.result.stderr == b"")

    def test_the_results_are_the_same_in_every_language(self):
        for form in ("csv", "json"):
            with self.subTest(form):
                args = ["--k", "0", "--system", "1", "--format", form]
                self.assertEqual(run(e2e.RUSSIAN, args=args), run(e2e.ENGLISH, args=args))


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
