"""Table files that the host cannot deliver as the program expects: missing,
a directory, unreadable, empty, short, garbage, huge; and a process that has
fewer free file descriptors than tables. Each run is compared with the screen
of its fixture, so nothing may follow the error report; no run may change a
table file."""

import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean

import e2e  # noqa: E402
import fixtures  # noqa: E402

REPORT = re.compile(r"^Error (\d+)  at pgm-ctr: (\d+)(?: |$)", re.M)


class HostErrorCase(unittest.TestCase):
    def assertReport(self, run, number, location=None):
        reports = REPORT.findall(run.screen)
        self.assertEqual(len(reports), 1, "one report expected:\n" + run.screen)
        self.assertEqual(int(reports[0][0]), number, run.screen)
        if location is not None:
            self.assertEqual(int(reports[0][1]), location, run.screen)


class OpenFailureTest(HostErrorCase):
    def test_missing_table(self):
        run = e2e.FixtureRun("host_missing_s4n")
        self.assertReport(run, 53, 205)
        run.check(self)

    def test_directory_named_like_a_table(self):
        run = e2e.FixtureRun("host_directory_s3")
        self.assertReport(run, 75, 202)
        run.check(self)

    def test_table_without_read_permission(self):
        if e2e.windows_program():
            self.skipTest("wine runs only as the user who owns its prefix: the run cannot drop its rights")
        command = None
        binary_dir = None
        if os.geteuid() == 0:
            # Root reads any file: the run drops its rights.
            prefix = e2e.unprivileged_command()
            # A copy the unprivileged user can surely reach and execute.
            binary_dir = tempfile.mkdtemp(prefix="whist-e2e-bin-")
            os.chmod(binary_dir, 0o755)
            binary = os.path.join(binary_dir, "whist")
            shutil.copy(e2e.BINARY, binary)
            os.chmod(binary, 0o755)
            command = prefix + e2e.program(binary)
        try:
            run = e2e.FixtureRun("host_unreadable_r4", command=command, workspace_mode=0o755)
        finally:
            if binary_dir:
                shutil.rmtree(binary_dir, ignore_errors=True)
        self.assertReport(run, 75, 203)
        run.check(self)

    def test_fewer_free_descriptors_than_tables(self):
        if e2e.windows_program():
            self.skipTest("a limit of POSIX descriptors stops wine itself")
        # Descriptors 0, 1 and 2 are taken, so at most three tables can open.
        def limit():
            resource.setrlimit(resource.RLIMIT_NOFILE, (6, 6))

        run = e2e.FixtureRun("host_few_descriptors", preexec_fn=limit)
        self.assertReport(run, 67)
        location = int(REPORT.findall(run.screen)[0][1])
        self.assertIn(location, range(201, 205), "a table that could have opened failed")
        # Apart from the place in the report, the screen is the expected one.
        expected = re.sub(r"pgm-ctr: 204$", "pgm-ctr: %d" % location,
                          fixtures.read_expected("host_few_descriptors"), flags=re.M)
        run.check(self, expected)

    def test_enough_descriptors(self):
        if e2e.windows_program():
            self.skipTest("a limit of POSIX descriptors reaches wine, not the program")
        def limit():
            resource.setrlimit(resource.RLIMIT_NOFILE, (32, 32))

        e2e.FixtureRun("k05_s1", preexec_fn=limit).check(self)


class ContentTest(HostErrorCase):
    def test_empty_file(self):
        # It opens; the first read finds no field.
        run = e2e.FixtureRun("host_empty_s4")
        self.assertReport(run, 62, 230)
        run.check(self)

    def test_fewer_than_28_fields(self):
        run = e2e.FixtureRun("host_27_fields_s3")
        self.assertReport(run, 62, 230)
        run.check(self)

    def test_end_of_data_byte_in_the_middle(self):
        run = e2e.FixtureRun("host_1a_after_20")
        self.assertReport(run, 62, 230)
        run.check(self)

    def test_field_of_300_digits(self):
        # 255 digits make one field, the other 45 the next: both read as 0.
        e2e.FixtureRun("host_300_digits").check(self)

    def test_binary_garbage(self):
        e2e.FixtureRun("host_garbage").check(self)

    def test_stream_without_end(self):
        # /dev/zero: every field is 255 zero bytes, no number (0), so the
        # first row divides by zero; the reading itself never stops.
        run = e2e.FixtureRun("host_endless_s4")
        self.assertReport(run, 11, 240)
        run.check(self)


def bytes_read(fixture):
    """The bytes a run of whist on `fixture` read through its system calls,
    as the kernel counts them (its libraries, its keys and its tables)."""
    with e2e.Workspace() as work, tempfile.TemporaryFile() as keys:
        work.stage_fixture(fixture)
        keys.write(fixtures.read_keys(fixture))
        keys.seek(0)
        proc = subprocess.Popen(e2e.program(), cwd=work.path, stdin=keys,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            # Ended but not yet waited for, the process still has its counts.
            os.waitid(os.P_PID, proc.pid, os.WEXITED | os.WNOWAIT)
            with open("/proc/%d/io" % proc.pid) as io:
                counts = dict(line.split(": ") for line in io.read().splitlines())
        finally:
            proc.wait()
    return int(counts["rchar"])


class LargeFileTest(HostErrorCase):
    def test_one_gib_table_reads_only_its_first_blocks(self):
        small = e2e.FixtureRun("k05_s1")
        small.check(self)
        big = e2e.FixtureRun("host_one_gib")
        big.check(self, fixtures.read_expected("k05_s1"))
        if not os.path.exists("/proc/self/io"):
            self.skipTest("the kernel counts no bytes read (/proc/PID/io)")
        # The same fields of the same tables: the rest of the gibibyte is
        # never read, whatever a run reads besides (a loader, an emulator).
        extra = bytes_read("host_one_gib") - bytes_read("k05_s1")
        self.assertLess(extra, 1 << 20)


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
