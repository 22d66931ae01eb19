#!/usr/bin/env python3
"""Makes the one self-contained page whist.html: the template with its
style, the program's module (its wasm inline), the code page 866 table, the
six example tables and the page's script, all in the one file."""

import argparse
import base64
import json
import os
import re
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
CP866_HEADER = os.path.join(TOP, "platform", "cp866.h")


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
    """The wasm of a data URI, compressed as raw DEFLATE at the best level,
    in base64: about half its size; the page's inflate opens it."""
    wasm = base64.b64decode(uri[uri.index(",") + 1:])
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15, 9)
    return base64.b64encode(compressor.compress(wasm) + compressor.flush()).decode("ascii")


def inline_script(code, what):
    # Nothing may end the script element before its end.
    if re.search(r"</script", code, re.I) or "<!--" in code:
        sys.exit("%s cannot stand inline in a script element" % what)
    return code


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--module", required=True, help="the program's module, linked as one .js file")
    parser.add_argument("--tables", nargs=6, required=True, help="the six example tables")
    parser.add_argument("--version", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()

    module, wasm = wasm_set_apart(read(args.module))
    data = "const WHIST_WASM_DEFLATED = %s;\nconst WHIST_CP866 = %s;\nconst WHIST_EXAMPLES = %s;\n" % (
        json.dumps(deflated(wasm)),
        json.dumps(cp866_code_points(), separators=(",", ":")),
        json.dumps(example_tables(args.tables), separators=(",", ":")))
    script = "\n".join([
        inline_script(data, "the data"),
        inline_script(module, args.module),
        inline_script(read(os.path.join(HERE, "inflate.js")), "inflate.js"),
        inline_script(read(os.path.join(HERE, "page.js")), "page.js"),
        inline_script(read(os.path.join(HERE, "offline.js")), "offline.js"),
    ])
    page = read(os.path.join(HERE, "whist.html"))
    page = page.replace("@VERSION@", args.version)
    page = page.replace("/*STYLE*/", read(os.path.join(HERE, "page.css")), 1)
    page = page.replace("/*SCRIPT*/", script, 1)
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
