"""The model that works out the expected screens, held to the worked examples
of the number forms, the number syntax, the table format, the screen and the
row computation; the tables of worked examples in tests/data, which the unit
tests hold the program to, the fixtures and the example tables held to the
model.

Started like every end-to-end script, with the path of the whist binary; this
one does not run it.
"""

import os
import sys
import unittest
from fractions import Fraction

sys.dont_write_bytecode = True  # keep the source tree clean

import e2e  # noqa: E402
import fixtures  # noqa: E402
import make_row_cases as rows  # noqa: E402
import whist_model as m  # noqa: E402
import worked_examples  # noqa: E402


def single(text):
    """The single nearest to the decimal text."""
    return m.sgl(Fraction(text))


def field(value):
    return m.Picture(m.RESULT_PICTURE).format_field(value)


class PlainFormTest(unittest.TestCase):
    def test_worked_examples(self):
        for number, (value, text, what) in worked_examples.read("plain_forms.txt", 3):
            with self.subTest(line=number, what=what):
                self.assertEqual(m.format_plain(worked_examples.number_value(value)), text.decode())

    def test_error_report(self):
        for number, (error, location, text) in worked_examples.read("error_reports.txt", 3):
            with self.subTest(line=number):
                self.assertEqual(m.report_text(int(error), int(location)), text.decode())
        self.assertEqual(len(m.report_text(62, 571)), 26)


class PictureFieldTest(unittest.TestCase):
    def test_worked_examples(self):
        for number, (value, text, what) in worked_examples.read("picture_fields.txt", 3):
            with self.subTest(line=number, what=what):
                self.assertEqual(field(worked_examples.number_value(value)),
                                 text.decode() + " " * 7)

    def test_each_value_starts_the_picture_again(self):
        picture = m.Picture(m.RESULT_PICTURE)
        self.assertEqual(picture.format_field(Fraction(1, 4)), " 0.2500       ")
        self.assertEqual(picture.position, 0)
        self.assertEqual(picture.format_field(7), " 7.0000       ")

    def test_piece_lengths(self):
        self.assertEqual(len(field(Fraction(-25, 2))), 14)
        self.assertEqual(len(field(single("123.4"))), 26)


class ScreenTest(unittest.TestCase):
    def test_fit_rule_moves_the_second_piece_of_the_right_table(self):
        s = m.Screen()
        s.move_cursor(8, 44)
        s.write_text(m.cp866(field(single("123.4"))))
        self.assertEqual((s.row, s.col), (8, 70))
        s.write_text(m.cp866(field(Fraction(1, 4))))
        self.assertEqual(s.text_rows()[8], " 0.2500")
        self.assertEqual((s.row, s.col), (9, 15))

    def test_text_ending_in_the_last_column_stays_on_its_row(self):
        s = m.Screen()
        s.move_cursor(3, 67)
        s.write_text(b"x" * 14)
        self.assertEqual((s.row, s.col), (4, 1))
        self.assertEqual(s.text_rows()[2], " " * 66 + "x" * 14)
        s.move_cursor(6, 68)
        s.write_text(b"y" * 14)
        self.assertEqual(s.text_rows()[5], "")
        self.assertEqual(s.text_rows()[6], "y" * 14)

    def test_scrolling_keeps_row_25(self):
        s = m.Screen()
        s.move_cursor(1, 1)
        s.put_text(b"top")
        s.move_cursor(25, 1)
        s.put_text(b"bottom")
        s.move_cursor(24, 1)
        s.put_text(b"last")
        s.new_line()
        rows = s.text_rows()
        self.assertEqual(rows[22], "last")
        self.assertEqual(rows[23], "")
        self.assertEqual(rows[24], "bottom")
        s.move_cursor(25, 75)
        s.put_text(b"123456789")
        rows = s.text_rows()
        self.assertEqual(rows[24], "bottom" + " " * 68 + "123456")
        self.assertEqual(rows[23], "789")
        self.assertEqual(rows[22], "")

    def test_erase_codes(self):
        s = m.Screen()
        s.move_cursor(2, 80)
        s.put_text(b"z")
        self.assertEqual((s.row, s.col), (3, 1))
        s.put_text(bytes([29, 32, 29]))
        self.assertEqual((s.row, s.col), (2, 80))
        self.assertEqual(s.text_rows()[1], "")
        s.move_cursor(1, 1)
        s.put_text(b"q")
        s.move_cursor(1, 1)
        s.put_text(bytes([29, 32, 29]))
        self.assertEqual((s.row, s.col), (1, 1))
        self.assertEqual(s.text_rows()[0], "")

    def test_colours(self):
        s = m.Screen()
        for args, attribute in (((m.LIGHT_GREEN, m.BLACK_AS_8), 0x0A),
                                ((m.YELLOW, m.BLACK_AS_8), 0x0E),
                                ((m.LIGHT_CYAN, m.BLACK_AS_8), 0x0B),
                                ((m.LIGHT_GREY, m.BLACK), 0x07), ((15, 9), 0x1F), ((20, 0), 0x84)):
            s.set_colour(*args)
            self.assertEqual(s.attr, attribute)
        self.assertEqual(m.ansi_colours(0x0A), (92, 40))
        self.assertEqual(m.ansi_colours(0x0E), (93, 40))
        self.assertEqual(m.ansi_colours(0x0B), (96, 40))
        self.assertEqual(m.ansi_colours(0x07), (37, 40))
        self.assertEqual(m.ansi_colours(0x1F), (97, 44))
        for args in ((32, 0), (7, 16)):
            with self.assertRaises(m.Stop):
                s.set_colour(*args)


class ParseNumberTest(unittest.TestCase):
    def test_worked_examples(self):
        for number, (text, value, what) in worked_examples.read("number_syntax.txt", 3):
            with self.subTest(line=number, text=text, what=what):
                self.assertEqual(m.parse_number(text), worked_examples.number_value(value))

    def test_texts_beyond_a_line(self):
        for text, value in ((b"." + b"0" * 300 + b"1E301", 1), (b"1E-" + b"9" * 300, 0)):
            with self.subTest(text=text[:20]):
                self.assertEqual(m.sgl(m.parse_number(text)), m.sgl(Fraction(value)))

    def test_stored_numbers(self):
        for number, (text, stored, what) in worked_examples.read("stored_numbers.txt", 3):
            with self.subTest(line=number, text=text, what=what):
                if stored == b"overflow":
                    with self.assertRaises(m.Fault) as caught:
                        m.sgl(m.parse_number(text))
                    self.assertEqual(caught.exception.number, 6)
                else:
                    self.assertEqual(m.sgl(m.parse_number(text)),
                                     worked_examples.single_value(stored))

    def test_stored_limits_of_texts_beyond_a_line(self):
        for text in (b"1E" + b"9" * 300, b"1" + b"0" * 254):
            with self.assertRaises(m.Fault) as caught:
                m.sgl(m.parse_number(text))
            self.assertEqual(caught.exception.number, 6)
        self.assertGreater(m.sgl(m.parse_number(b"1E-39")), 0)


class TableReaderTest(unittest.TestCase):
    def fields(self, data, count):
        table = m.TableFile(data)
        return [table.read_field() for _ in range(count)]

    def numbers(self, data, count):
        return [None if f is None else m.sgl(m.parse_number(f)) for f in self.fields(data, count)]

    def test_line_ends_and_separators_give_the_same_numbers(self):
        row = [1, 2, 3, 4, 5, 6, 7]
        expected = row * 4
        layouts = [
            b"1 2 3 4 5 6 7\r\n" * 4,
            b"1 2 3 4 5 6 7\n" * 4,
            b"1 2 3 4 5 6 7\r" * 4,
            b"1,2,3,4,5,6,7\r\n" * 4,
            b"1 2 3 4 5 6 7 " * 4,
            b"1 , 2 ,3, 4 \t 5\t 6   7  \r\n" * 4,
        ]
        for data in layouts:
            with self.subTest(data=data):
                self.assertEqual(self.numbers(data, 28), expected)

    def test_empty_fields(self):
        cases = [
            (b"1,,2\n", [1, 0, 2]),
            (b"1,\n2\n", [1, 0, 2]),
            (b"1\r\n\r\n2\r\n", [1, 0, 2]),
            (b"1\n\n\n2\n", [1, 2, None]),
            (b"1\r\n   \r\n2\r\n", [1, 0, 2]),
            (b"\r\n1\r\n", [0, 1, None]),
            (b"1\n   \n2\n", [1, 0, 2]),
        ]
        for data, expected in cases:
            with self.subTest(data=data):
                self.assertEqual(self.numbers(data, 3), expected)

    def test_tabs_and_quotes(self):
        self.assertEqual(self.fields(b"12\t34 5", 2), [b"12\t34", b"5"])
        self.assertEqual(self.numbers(b"12\t34 5", 2), [12, 5])
        self.assertEqual(self.numbers(b"1\r\n\t2 3\r\n", 3), [1, 0, 3])
        self.assertEqual(self.numbers(b"\"7\" 8", 2), [0, 8])

    def test_end_of_data(self):
        self.assertEqual(self.fields(b"", 1), [None])
        self.assertEqual(self.numbers(b"1 2\x1a 3 4", 4), [1, 2, None, None])
        self.assertEqual(self.numbers(b"1 2   \n", 3), [1, 2, None])
        self.assertEqual(self.numbers(b"1 2\r\n\r\n", 3), [1, 2, 0])
        self.assertEqual(self.numbers(b"1 2", 3), [1, 2, None])

    def test_a_byte_order_mark_at_the_very_start_is_no_part_of_the_data(self):
        mark = m.BYTE_ORDER_MARK
        self.assertEqual(self.fields(mark + b"1 2", 3), [b"1", b"2", None])
        self.assertEqual(self.fields(mark, 1), [None])
        self.assertEqual(self.fields(mark + b"\r\n1", 2), [b"", b"1"])
        self.assertEqual(self.fields(mark + mark + b"1", 1), [mark + b"1"])
        self.assertEqual(self.fields(b"1 " + mark + b"2", 2), [b"1", mark + b"2"])
        self.assertEqual(self.fields(b"\xef\xbb1", 1), [b"\xef\xbb1"])

    def test_a_table_that_ends_early_tells_whether_it_held_tabs_or_semicolons(self):
        examples = fixtures.example_tables()
        cases = [
            (examples["S4.DAT"].replace(b" ", b"\t"), True),
            (examples["S4.DAT"].replace(b" ", b";"), True),
            (b"1 2 3\t4", True),
            (b"1 \t2 \t3", False),  # tabs among the blanks after a field
            (b"1 2 3", False),
        ]
        for table, hint in cases:
            with self.subTest(table=table[:30]):
                run = m.Run(b"0.5\n1\n", dict(examples, **{"S4.DAT": table}))
                self.assertEqual(run.end, ("error", 62, 230))
                self.assertEqual(run.separator_hint, hint)
        self.assertFalse(m.Run(b"0.5\n1\n", dict(examples, **{"S4.DAT": b"1\t2 " * 28})).separator_hint)

    def test_a_field_holds_at_most_255_characters(self):
        data = b"9" * 255 + b"42 7"
        self.assertEqual(self.fields(data, 3), [b"9" * 255, b"42", b"7"])
        # Leading zeros count for nothing: each field is a number of its own.
        self.assertEqual(self.numbers(b"0" * 254 + b"1" + b"0" * 45 + b"2 5", 3), [1, 2, 5])


class RowComputationTest(unittest.TestCase):
    def test_modes(self):
        given = (Fraction(1, 2), 1, 1, 0)
        unit = (1, 1, 1, 0)
        optimal = (0, 0, 0, 1)
        self.assertEqual([m.row_mode(0, r) for r in (1, 2, 3, 4)], [optimal, unit, unit, optimal])
        self.assertEqual([m.row_mode(Fraction(1, 2), r) for r in (1, 2, 3, 4)],
                         [given, unit, unit, optimal])
        self.assertEqual([m.row_mode(-1, r) for r in (1, 2, 3, 4)], [optimal] * 4)

    def test_worked_row(self):
        x = [single(t) for t in ("66.47", "43.99", "23.5", "26.81", "32.26", "64.47", "55.67")]
        pr, er, ps, es = m.compute_row(x, m.row_mode(0, 1))
        exact = (Fraction("66.47") - Fraction("32.26") - Fraction("26.81")) / \
            (Fraction("66.47") - Fraction("23.5") - Fraction("32.26"))
        self.assertLess(abs(pr - exact), Fraction(1, 10 ** 6))
        self.assertEqual(field(pr), " 0.6909       ")
        self.assertEqual(field(er), "36.7802       ")

    def test_weighted_value_at_the_ends(self):
        # X1 = X2 in the unit mode makes Pr = 0, so Er = X1.
        pr, er, _, _ = m.compute_row([40, 40, 10, 12, 5, 30, 10], m.row_mode(1, 2))
        self.assertEqual((pr, er), (0, 40))
        # X3 = X4 in the unit mode makes Pr = 1, so Er = X3.
        pr, er, _, _ = m.compute_row([40, 20, 20, 20, 10, 30, 10], m.row_mode(1, 2))
        self.assertEqual((pr, er), (1, 20))

    def test_faults(self):
        cases = [
            ([51.5, 29.25, 8.5, -13.75, 21.31, 57.13, 22.24], 1, (11, 240)),
            ([10, 1, 3, 3, 4, 7, 1], 4, (11, 241)),  # 0 / 0 in the optimal mode
        ]
        for x, row, (number, location) in cases:
            with self.subTest(x=x):
                with self.assertRaises(m.Stop) as caught:
                    m.compute_row([m.sgl(Fraction(v)) for v in x], m.row_mode(1, row))
                self.assertEqual((caught.exception.number, caught.exception.location),
                                 (number, location))


class RowCasesTest(unittest.TestCase):
    """The results in tests/data/row_cases.txt, which the row computation's
    unit test holds the program to, are the model's, and every case is what
    its name says it is."""

    def test_the_table_holds_the_model_values(self):
        for number, columns in worked_examples.read(rows.TABLE, rows.INPUT_COLUMNS + 1):
            case = rows.case_of(columns)
            with self.subTest(case.name, line=number):
                result, _ = case.outcome()
                self.assertEqual(worked_examples.columns_of(result)[0], columns[-1])

    def test_every_kind_has_cases(self):
        self.assertEqual(sorted({c.kind for c in rows.read_cases()}), sorted(rows.KINDS))

    def test_stored_ratios_change_the_weighted_values(self):
        for case in rows.cases_of_kind("rounding"):
            with self.subTest(case.name):
                _, er, _, es = case.results()
                er_unrounded, es_unrounded = case.weighted_from_unrounded_ratios()
                self.assertNotEqual(er, er_unrounded)
                self.assertNotEqual(es, es_unrounded)

    def test_the_significand_case_needs_64_bits(self):
        case = rows.case_named(SIGNIFICAND_CASE)
        self.assertNotEqual(case.results()[0], case.results(m.DOUBLE)[0])

    def test_underflow_cases_give_a_denormal_or_zero_ratio(self):
        smallest_normal = Fraction(2) ** -126
        for case in rows.cases_of_kind("underflow"):
            with self.subTest(case.name):
                pr, _, ps, _ = case.results()
                self.assertTrue(abs(pr) < smallest_normal or abs(ps) < smallest_normal)

    def test_zero_over_zero_cases_have_a_zero_numerator(self):
        for which, name in ZERO_OVER_ZERO_CASES.items():
            with self.subTest(which):
                case = rows.case_named(name)
                self.assertEqual(case.numerators()[0 if which == "Pr" else 1], 0)
                with self.assertRaises(m.Stop) as caught:
                    case.results()
                self.assertEqual(caught.exception.number, 11)

    def test_stop_cases_stop(self):
        for case in rows.cases_of_kind("stop"):
            with self.subTest(case.name):
                with self.assertRaises(m.Stop):
                    case.results()

    def test_reduced_forms_agree_but_for_the_rounding_sum(self):
        for case in rows.read_cases():
            if case.kind == "stop":
                continue
            with self.subTest(case.name):
                pr, _, ps, _ = case.results()
                reduced = case.reduced_ratios()
                if case.name == REDUCED_FORM_FAILS:
                    self.assertNotEqual(reduced[0], pr)
                else:
                    self.assertEqual(reduced, [pr, ps])

    def test_the_generator_finds_the_table_as_it_writes_it(self):
        with open(worked_examples.path(rows.TABLE), encoding="latin-1", newline="") as f:
            text = f.read()
        self.assertEqual(rows.table_text(text), text)


# The cases that the tests above single out, by name.
SIGNIFICAND_CASE = "the 64-bit significand keeps the numerator"
REDUCED_FORM_FAILS = "optimal numerator: X1 - (X5 + X4), not X1 - X5 - X4"
ZERO_OVER_ZERO_CASES = {"Pr": "0/0 in Pr", "Ps": "0/0 in Ps"}


class FixturesTest(unittest.TestCase):
    def test_model_gives_every_expected_screen(self):
        names = fixtures.fixture_names()
        self.assertGreater(len(names), 20)
        for name in names:
            with self.subTest(fixture=name):
                run = fixtures.model_run(name)
                expected = fixtures.read_expected(name)
                self.assertEqual(len(expected.splitlines()), 25)
                self.assertEqual(run.screen.dump(), expected,
                                 e2e.screen_difference(run.screen.dump(), expected))

    def test_no_table_under_tests_copies_an_example(self):
        # A fixture holds only the tables it is about; the others come from
        # examples/ when the run is laid out.
        examples = {content: name for name, content in fixtures.example_tables().items()}
        copies = []
        for directory, _, files in os.walk(fixtures.TESTS_DIR):
            for name in files:
                path = os.path.join(directory, name)
                with open(path, "rb") as f:
                    content = f.read()
                if content in examples:
                    copies.append("%s is examples/%s" % (os.path.relpath(path, fixtures.TESTS_DIR),
                                                         examples[content]))
        self.assertEqual(copies, [])


class ExampleTablesTest(unittest.TestCase):
    """The tables in examples/ give every row a ratio between 0 and 1 and a
    weighted value that fits its field, in every mode."""

    def test_every_row_in_every_mode(self):
        ks = [Fraction(1, 100), Fraction(1, 4), Fraction(1, 2), Fraction(3, 4), Fraction(1)]
        modes = [(k, 1, 1, 0) for k in ks] + [(1, 1, 1, 0), (0, 0, 0, 1)]
        for name, content in fixtures.example_tables().items():
            table = m.TableFile(content)
            rows = [[m.sgl(m.parse_number(table.read_field())) for _ in range(7)] for _ in range(4)]
            self.assertIsNone(table.read_field(), name + " holds more than 28 numbers")
            for r, x in enumerate(rows, start=1):
                for mode in modes:
                    with self.subTest(table=name, row=r, mode=mode):
                        pr, er, ps, es = m.compute_row(x, mode)
                        self.assertTrue(0 < pr < 1 and 0 < ps < 1, (pr, ps))
                        self.assertTrue(0 < er < 100 and 0 < es < 100, (er, es))

    def test_every_system_runs_without_error(self):
        tables = fixtures.example_tables()
        for keys in (b"0\n1\n", b"0.5\n2\n", b"-1\n3\n", b"0.25\n1.5\n", b"0.75\n2.5\n"):
            with self.subTest(keys=keys):
                self.assertEqual(m.Run(keys, tables).end, "normal")

if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
