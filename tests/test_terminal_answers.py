"""Answers given on the command line at a terminal: the run shows the same
screen as when they are typed, takes no key for them, asks the question
left without an answer, and restores the terminal as it found it. Each
run happens in a tmux pane; pane_checks says what "restored" means."""

import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean

import e2e  # noqa: E402
import pane_checks  # noqa: E402
from pane_checks import S_LINE  # noqa: E402


class TerminalAnswersTest(pane_checks.PaneTest):
    def test_both_answers_given(self):
        fixture = "k05_s1"
        for run_line in ("{whist} --k 0.5 --system 1", "{whist} --k=0.5 --system=1"):
            with self.subTest(run_line):
                work, pane = self.open_run(fixture, run_line=run_line)
                try:
                    self.assertRestored(work, pane, pane_checks.fixture_grid(fixture))
                finally:
                    pane.close()

    def test_the_question_without_an_answer_is_asked(self):
        work, pane = self.open_run(run_line="{whist} --k 0.25")
        pane.wait_for_text(2, S_LINE.rstrip(" "))
        pane.wait_for(lambda: pane.cursor() == (True, 2, 69), "the cursor at the S entry")
        pane.type("1")
        pane.key("Enter")
        self.assertRestored(work, pane, pane_checks.expected_grid(b"0.25\r1\r"))

    def test_an_error_as_when_typed(self):
        fixture = "missing_r3"
        work, pane = self.open_run(fixture, run_line="{whist} --k 0.5 --system 1")
        self.assertRestored(work, pane, pane_checks.fixture_grid(fixture), 53, fixture,
                             words="whist: R3.DAT: table file not found (error 53 at 204)\n" +
                             e2e.looked_for_in("R3.DAT", work.path).rstrip("\n"))


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
