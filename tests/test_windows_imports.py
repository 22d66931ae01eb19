"""whist.exe needs nothing at run time but Windows' own libraries: the C++
and thread libraries of the toolchain are linked in. The DLLs that its
import table names are read with the toolchain's objdump (WHIST_OBJDUMP).

Started like every end-to-end script, with the path of whist.exe."""

import os
import re
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean

import e2e  # noqa: E402

# Libraries that every Windows installation has in its system directory.
SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll", "user32.dll", "advapi32.dll", "ntdll.dll",
               "kernelbase.dll"}


def imported_dlls(binary):
    objdump = os.environ.get("WHIST_OBJDUMP", "x86_64-w64-mingw32-objdump")
    listing = subprocess.run([objdump, "-p", binary], stdout=subprocess.PIPE, check=True,
                             timeout=e2e.RUN_TIMEOUT).stdout.decode()
    return re.findall(r"DLL Name: (\S+)", listing)


class ImportsTest(unittest.TestCase):
    def test_only_windows_own_libraries(self):
        dlls = imported_dlls(e2e.BINARY)
        self.assertIn("kernel32.dll", [d.lower() for d in dlls])
        self.assertEqual([d for d in dlls if d.lower() not in SYSTEM_DLLS], [],
                         "whist.exe needs more than Windows has: %s" % dlls)


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
