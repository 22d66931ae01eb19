#!/usr/bin/env python3
"""Makes the one self-contained page whist.html: the template with its
style, the program's module (its wasm inline), the code page 866 table, the
six example tables and the page's script, all in the one file. What the
program defines (its key codes, exit statuses and table names) the page
takes from the program's headers. The module and the page's script are
carried minified (Debian's terser), the wasm compressed and written seven
bits to a character."""

import argparse
import base64
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zlib

sys.dont_write_bytecode = True  # keep the source tree clean
import page_words  # noqa: E402
import screen_texts  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
CP866_HEADER = os.path.join(TOP, "seam", "cp866.h")

# The page's names for the program's constants: (page name, header, C++ name).
HEADER_CONSTANTS = [
    ("ROWS", "seam/cell_grid.h", "kScreenRows"),
    ("COLUMNS", "seam/cell_grid.h", "kMaxColumns"),
    ("START_ATTRIBUTE", "seam/cell_grid.h", "kStartAttribute"),
    ("KEY_BACKSPACE", "seam/keys.h", "kKeyBackspace"),
    ("KEY_ENTER", "seam/keys.h", "kKeyEnter"),
    ("KEY_ESCAPE", "seam/keys.h", "kKeyEscape"),
    ("KEY_LEFT", "seam/keys.h", "kKeyLeftArrow"),
    ("EXIT_NORMAL", "app/end_of_run.h", "kExitNormal"),
    ("EXIT_STREAM_FAILED", "app/end_of_run.h", "kExitStreamFailed"),
    ("EXIT_CHECK_MARKED", "app/end_of_run.h", "kExitCheckMarked"),
    ("EXIT_BREAK", "app/end_of_run.h", "kExitBreak"),
    ("BREAK", "host/web/page_bridge.h", "kBreakKey"),
    ("NAMED_KEY_BASE", "host/web/page_bridge.h", "kNamedKeyBase"),
    ("NO_TABLE", "host/web/page_bridge.h", "kNoTable"),
    ("STANDARD_OUTPUT", "host/web/page_bridge.h", "kStandardOutput"),
]
TABLE_NAMES_HEADER = "app/table_files.h"


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def cp866_code_points():
    """The 256 code points of the program's own table."""
    text = read(CP866_HEADER)
    body = text[text.index("kCp866CodePoints"):]
    body = body[body.index("{") + 1:body.index("};")]
    points = [int(h, 16) for h in re.findall(r"0x([0-9A-Fa-f]{4})", body)]
    if len(points) != 256:
        sys.exit("%s: %d code points, not 256" % (CP866_HEADER, len(points)))
    return points


def header_constant(header, name):
    """The value of `constexpr <type> name = <integer>;` in `header`."""
    found = re.findall(r"\bconstexpr\s+[\w:]+\s+%s\s*=\s*(-?(?:0[xX][0-9A-Fa-f]+|\d+))\s*;" % name,
                       read(os.path.join(TOP, header)))
    if len(found) != 1:
        sys.exit("make_page.py: %s: %d definitions of %s, not one" % (header, len(found), name))
    return int(found[0], 0)


def table_names():
    """The six names of kTableNames, by file number 1 ... 6."""
    text = read(os.path.join(TOP, TABLE_NAMES_HEADER))
    found = re.search(r"kTableNames\[[^]]*\]\s*=\s*\{\s*nullptr\s*,([^}]*)\}", text)
    names = re.findall(r'"([^"]*)"', found.group(1)) if found else []
    if len(names) != 6:
        sys.exit("make_page.py: %s: kTableNames holds %d names, not six" % (TABLE_NAMES_HEADER, len(names)))
    return names


def program_constants():
    """The program's constants as the page's script names them."""
    lines = ["// From the program's headers, as make_page.py read them."]
    for page_name, header, name in HEADER_CONSTANTS:
        lines.append("const %s = %d; // %s %s" % (page_name, header_constant(header, name), header, name))
    lines.append("const TABLE_NAMES = %s; // %s kTableNames" % (json.dumps(table_names()), TABLE_NAMES_HEADER))
    return "\n".join(lines) + "\n"


def example_tables(paths):
    tables = {}
    for path in paths:
        with open(path, "rb") as f:
            tables[os.path.basename(path)] = f.read().decode("latin-1")
    return tables


WASM_LITERAL = re.compile(r'wasmBinaryFile="(data:application/octet-stream;base64,[A-Za-z0-9+/=]+)"')


def wasm_set_apart(module):
    """The module with its wasm, a data URI, taken out: the page hands the
    module the bytes itself, so that the module does not fetch its own data
    URI (a request, if never one to a network)."""
    found = WASM_LITERAL.findall(module)
    if len(found) != 1:
        sys.exit("the module holds %d inline wasm binaries, not one" % len(found))
    return WASM_LITERAL.sub('wasmBinaryFile=""', module), found[0]


def deflated(uri):
    """The wasm of a data URI, compressed as raw DEFLATE by zopfli (some 5 %
    smaller than zlib's best): about a third of its size; the browser's
    DecompressionStream opens it."""
    wasm = base64.b64decode(uri[uri.index(",") + 1:])
    zopfli = shutil.which("zopfli")
    if zopfli is None:
        sys.exit("make_page.py: no zopfli on PATH (Debian's zopfli), which compresses the wasm")
    with tempfile.TemporaryDirectory(prefix="whist-wasm-") as folder:
        path = os.path.join(folder, "whist.wasm")
        with open(path, "wb") as f:
            f.write(wasm)
        packed = subprocess.run([zopfli, "--deflate", "-c", path], stdout=subprocess.PIPE, check=True).stdout
    if zlib.decompress(packed, -15) != wasm:
        sys.exit("make_page.py: zopfli's DEFLATE does not open to the wasm")
    return packed


# The 7-bit groups that cannot stand for themselves in the page's string
# literal: NUL (which the HTML parser replaces), LF and CR (line ends), the
# quote and the backslash, and "<" (so that nothing in it ends the script
# element or opens a comment there). Each is written together with the
# group after it, as one character from U+0100 on: two bytes of UTF-8 for 14
# bits, as every other group is one byte for 7.
SEVEN_BIT_ESCAPED = (0x00, 0x0A, 0x0D, 0x22, 0x3C, 0x5C)
SEVEN_BIT_PAIR_BASE = 0x100


def seven_bit_groups(data):
    """The bits of `data`, first byte first and each byte's high bit first,
    in groups of seven, the last one filled up with zeros."""
    groups = []
    held, count = 0, 0
    for byte in data:
        held = held << 8 | byte
        count += 8
        while count >= 7:
            count -= 7
            groups.append(held >> count & 0x7F)
        held &= (1 << count) - 1
    if count:
        groups.append(held << (7 - count) & 0x7F)
    return groups


def seven_bit_text(data):
    """`data` as the text of a string literal, seven bits a character:
    about 8/7 of its size in UTF-8, where base64 takes 4/3. The page's
    bytesOfSevenBitText reads it back, given the number of bytes."""
    groups = seven_bit_groups(data)
    characters = []
    i = 0
    while i < len(groups):
        group = groups[i]
        if group in SEVEN_BIT_ESCAPED:
            following = groups[i + 1] if i + 1 < len(groups) else 0
            characters.append(chr(SEVEN_BIT_PAIR_BASE + (SEVEN_BIT_ESCAPED.index(group) << 7 | following)))
            i += 2
        else:
            characters.append(chr(group))
            i += 1
    return "".join(characters)


def wasm_data(uri):
    """The data the page opens the wasm from: its compressed bytes, their
    number and the groups written in pairs."""
    packed = deflated(uri)
    return ("const WHIST_WASM_BYTES = %d;\nconst WHIST_WASM_TEXT = \"%s\";\n"
            "const WHIST_SEVEN_BIT_ESCAPED = %s;\nconst WHIST_SEVEN_BIT_PAIR_BASE = %d;\n") % (
        len(packed), seven_bit_text(packed), json.dumps(list(SEVEN_BIT_ESCAPED)), SEVEN_BIT_PAIR_BASE)


def minified(code, what):
    """The script minified by terser: its names shortened and its code
    compacted, with the names at its top left as they are (the page's own
    are inside one function; the module's factory stays createWhist)."""
    terser = shutil.which("terser")
    if terser is None:
        sys.exit("make_page.py: no terser on PATH (Debian's terser), which minifies %s" % what)
    # Debian's terser finds its own modules beside it, whichever Node runs it.
    modules = os.path.dirname(os.path.dirname(os.path.dirname(os.path.realpath(terser))))
    paths = [p for p in [os.environ.get("NODE_PATH"), modules] if p]
    done = subprocess.run([terser, "--compress", "passes=2", "--mangle", "--ecma", "2020", "--comments", "false"],
                          input=code.encode("utf-8"), stdout=subprocess.PIPE,
                          env=dict(os.environ, NODE_PATH=os.pathsep.join(paths)))
    if done.returncode != 0:
        sys.exit("make_page.py: terser could not minify %s" % what)
    return done.stdout.decode("utf-8")


# The page's own script, in files by concern, joined in this order into one
# function: each file uses the names of those before it, and what runs at
# once (the grid's rows, the listeners) runs in this order.
PAGE_SCRIPTS = [
    "program.js",
    "constants.js",
    "words.js",
    "grid.js",
    "keys.js",
    "tables.js",
    "storage.js",
    "table_list.js",
    "loading.js",
    "editor.js",
    "zip.js",
    "runs.js",
    "check_view.js",
    "result_tables.js",
    "answer_form.js",
    "screen_size.js",
    "language.js",
    "start.js",
    "offline.js",
]

# Before the page's script the page has the program's module (createWhist),
# its wasm (WHIST_WASM_TEXT: raw DEFLATE, seven bits to a character, of
# WHIST_WASM_BYTES bytes; WHIST_SEVEN_BIT_ESCAPED and _PAIR_BASE: how the
# text writes the groups that cannot stand in it),
# the code page 866 table (WHIST_CP866: the Unicode code point of each code)
# and the example tables (WHIST_EXAMPLES: name -> their bytes, one character
# a byte).
PAGE_SCRIPT_BEGIN = """// The page around the program: its screen drawn cell by cell, the keys
// typed on it, the six tables it holds, and one run after another.
(function () {
"use strict";

const byId = (id) => document.getElementById(id);
"""
PAGE_SCRIPT_END = "})();\n"


def page_script(folder=HERE):
    """The page's script files joined; a file in the folder that the list
    leaves out is a mistake, not a file to skip."""
    present = {name for name in os.listdir(folder) if name.endswith(".js")}
    unlisted = present - set(PAGE_SCRIPTS)
    if unlisted:
        sys.exit("make_page.py: %s not in PAGE_SCRIPTS" % ", ".join(sorted(unlisted)))
    parts = [PAGE_SCRIPT_BEGIN, "\n", program_constants(), screen_texts.script(TOP), page_words.script(TOP)]
    for name in PAGE_SCRIPTS:
        parts.append("\n// %s\n" % name)
        parts.append(inline_script(read(os.path.join(folder, name)), name))
    parts.append(PAGE_SCRIPT_END)
    return "".join(parts)


def compact_style(css):
    """The style without its comments, line ends and the blanks that part
    nothing: around braces, semicolons, commas and child combinators, after
    colons (never before one: "a :hover" is not "a:hover"), and the last
    semicolon of a rule."""
    css = re.sub(r"/\*.*?\*/", "", css, flags=re.S)
    css = " ".join(line.strip() for line in css.split("\n") if line.strip())
    css = re.sub(r"\s*([{};,>])\s*", r"\1", css)
    return re.sub(r":\s+", ":", css).replace(";}", "}") + "\n"


def inline_script(code, what):
    # Nothing may end the script element before its end.
    if re.search(r"</script", code, re.I) or "<!--" in code:
        sys.exit("%s cannot stand inline in a script element" % what)
    return code


def with_policy(page):
    """The page with its Content Security Policy completed: the page's own
    inline scripts and style by their hashes, so that no other inline code
    (an injected element's handler, say) runs, and the wasm compiled
    without any other eval."""
    for tag, place in (("script", "@SCRIPT_HASHES@"), ("style", "@STYLE_HASHES@")):
        bodies = re.findall(r"<%s\b[^>]*>(.*?)</%s>" % (tag, tag), page, re.S)
        if not bodies or place not in page:
            sys.exit("make_page.py: the template has no inline %s or no %s" % (tag, place))
        hashes = ["'sha256-%s'" % base64.b64encode(hashlib.sha256(b.encode("utf-8")).digest()).decode("ascii")
                  for b in bodies]
        page = page.replace(place, " ".join(hashes), 1)
    return page


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--module", required=True, help="the program's module, linked as one .js file")
    parser.add_argument("--tables", nargs=6, required=True, help="the six example tables")
    parser.add_argument("--version", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()

    module, wasm = wasm_set_apart(read(args.module))
    data = wasm_data(wasm) + "const WHIST_CP866 = %s;\nconst WHIST_EXAMPLES = %s;\n" % (
        json.dumps(cp866_code_points(), separators=(",", ":")),
        json.dumps(example_tables(args.tables), separators=(",", ":")))
    # The data as it is: its long literal is no code to minify.
    script = "\n".join([
        inline_script(data, "the data"),
        inline_script(minified(module + "\n" + page_script(), "the module and the page's script"),
                      "the minified script"),
    ])
    page = read(os.path.join(HERE, "whist.html"))
    page = page.replace("@VERSION@", args.version)
    page = page.replace("/*STYLE*/", compact_style(read(os.path.join(HERE, "page.css"))), 1)
    page = page.replace("/*SCRIPT*/", script, 1)
    page = with_policy(page)
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
