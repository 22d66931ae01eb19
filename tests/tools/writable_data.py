"""The objects of a static library (or an object file) that live in
writable data, as nm lists them.

nm gives each object a letter for its kind of section: b and B (zero
filled), d and D (initialised data); an object that the linker keeps one
copy of (an inline variable, a function's static in a template) has u, V
or v, a letter of its binding instead. The section itself says whether the
object is writable: data read only once relocated (.data.rel.ro, where a
table of pointers to constant texts goes) is not.
"""

import os
import re
import subprocess

DATA = set("bBdDuVv")
WRITABLE_SECTION = re.compile(r"^\.(data|bss|tdata|tbss)(?!\.rel\.ro)")

# What the toolchain adds of its own: the names of sections, the pointer to
# the exception personality routine, and the sanitizers' records of each
# global, never an object of the program.
TOOLCHAIN = re.compile(r"^(\.|DW\.ref\.|__asan|___asan|__ubsan|__sancov|__odr_asan|\*\.L)")


def writable_objects(nm, archive):
    """Each object in writable data, as (member, name, letter, section)."""
    listing = subprocess.run([nm, "-C", "--format=sysv", archive], check=True,
                             capture_output=True, text=True).stdout
    member = os.path.basename(archive)
    found = []
    for line in listing.splitlines():
        if line.startswith("Symbols from "):
            member = os.path.basename(line[len("Symbols from "):].rstrip(":").split("[")[-1])
            member = member.rstrip("]")
            continue
        fields = line.rsplit("|", 6)
        if len(fields) != 7:
            continue
        name, letter, section = fields[0].strip(), fields[2].strip(), fields[6].strip()
        if letter not in DATA or not WRITABLE_SECTION.match(section) or TOOLCHAIN.match(name):
            continue
        found.append((member, name, letter, section))
    return found
