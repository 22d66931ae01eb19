"""Whole runs through the pipe interface, each compared with the screen of
its fixture in tests/data (the tables, the keys and the expected screen)."""

import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean

import e2e  # noqa: E402
import fixtures  # noqa: E402


class TablePassTest(unittest.TestCase):
    def check_fixtures(self, names):
        for name in names:
            with self.subTest(fixture=name):
                e2e.FixtureRun(name).check(self)

    def test_coefficient_modes(self):
        # K = 0: rows 1 and 4 optimal, 2 and 3 unit; K = 0.5: row 1 given;
        # K = -1: every row optimal; K = 1: rows 1 to 3 unit.
        self.check_fixtures(["k0_s1", "k05_s1", "km1_s1", "k1_s3"])

    def test_coefficient_edges(self):
        # K typed as "  5E-1abc" (0.5) and S as "&O1" (1); K = -0 is 0;
        # a denormal K is above 0, so row 1 takes the given coefficient.
        self.check_fixtures(["k_typed_forms", "k_minus_zero", "k_denormal"])

    def test_systems(self):
        # S = 2 (keys with CR LF) reads R4/R3, S = 3 reads S4N/S3N.
        self.check_fixtures(["k05_s2_crlf", "k1_s3"])

    def test_file_numbers_from_the_rounding_of_f(self):
        # S = 1.5 reads files 2 and 3; S = 1.25 reads file 2 twice, the
        # second pass going on after its 28th number, or stopping with 62.
        self.check_fixtures(["s1_5", "s1_25_second_pass", "s1_25_end_of_table"])
        # S = 2.75: F = 4.5 and 5.5 round to the even 4 and 6. S = 3.5: the
        # left table comes from file 6, file 7 of the right one is not open.
        self.check_fixtures(["s2_75", "s3_5"])

    def test_values_that_overflow_the_field(self):
        # Long pieces shift their row; on the right table the second piece
        # goes to column 1 of the next row.
        self.check_fixtures(["layout_overflow"])

    def test_s_entry_at_the_right_edge(self):
        self.check_fixtures(["s_entry_to_column_80", "s_entry_wraps", "s_entry_255"])

    def test_arithmetic_faults_in_a_row(self):
        # Rows before the faulty one stay; the report follows the cursor.
        self.check_fixtures(["zero_denominator_row3", "zero_over_zero_semi",
                             "ratio_overflow", "weighted_overflow", "table_field_overflow"])
        # K = 3E38: the ratios still fit, Er does not (6 at the place of Er).
        self.check_fixtures(["k_huge"])

    def test_separator_rules(self):
        self.check_fixtures(["separators", "number_forms"])
        # Tabs separate no numbers: S4.DAT ends before its 5th, and the
        # words on standard error say why.
        self.check_fixtures(["tab_separated"])

    def test_a_byte_order_mark_changes_no_screen(self):
        self.check_fixtures(["byte_order_mark"])
        self.assertEqual(fixtures.read_expected("byte_order_mark"),
                         fixtures.read_expected("k05_s1"))
        marked = fixtures.staged_tables("byte_order_mark")
        for keys in (b"0.5\n1\n", b"0\n2\n", b"1\n3\n", b"0.5\n1.5\n"):
            with self.subTest(keys=keys), e2e.Workspace() as plain, e2e.Workspace() as work:
                plain.stage_tables(fixtures.example_tables())
                work.stage_tables(marked)
                expected = e2e.run_pipe(keys, plain.path)
                result = e2e.run_pipe(keys, work.path)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.assertEqual(result.stdout, expected.stdout)

    def test_numbers_read_by_their_value(self):
        # K = 1e400 is beyond single range (6 at the entry of K); K with 19
        # digits is the single of its value, and so is every field of an S4.DAT
        # spelt with 19 digits or more: the screen of the example tables.
        self.check_fixtures(["k_exponent_400", "k_19_digits", "long_digits"])
        self.assertEqual(fixtures.read_expected("long_digits"), fixtures.read_expected("k05_s1"))

    def test_missing_table(self):
        # Files 1 to 3 open, R3.DAT is missing: only the dialogue is shown.
        self.check_fixtures(["missing_r3"])

    def test_system_codes_without_tables(self):
        # S = 4, 0 and 0.5: file numbers 7, -1 and 0 are not open (54);
        # S = 20000: file number 39999 does not fit 16 bits (6, not 54);
        # S = 2E38: T = 2 S is beyond single range (6).
        self.check_fixtures(["s4", "s0_empty_entry", "s0_5", "s20000", "s_times_two_overflow"])


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
