"""Makes the one self-contained page whist.html: the template with its
style, the program's module (its wasm inline), the six example tables and
the page's script, all in the one file. The page's script is the ES modules
of this folder, main.js first, bundled by Debian's esbuild with two modules
the build makes: what the program defines (its key codes, exit statuses,
table names, screen, code page) as the program itself prints it
(program_constants.cpp), and the page's data (the wasm, the example tables,
the translations). The program's module is carried minified by esbuild too,
the wasm compressed and written seven bits to a character."""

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

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))

# The names the page's modules import the modules the build makes by.
PROGRAM_MODULE = "whist-program"
DATA_MODULE = "whist-page-data"
ENTRY = "main.js"


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def fail(why):
    sys.exit("make_page.py: " + why)


def program_constants(command):
    """The module of the program's constants, as `command` (the program
    compiled from program_constants.cpp, and what runs it) prints it."""
    done = subprocess.run(command, stdout=subprocess.PIPE)
    if done.returncode != 0 or not done.stdout:
        fail("%s printed no constants (status %d)" % (" ".join(command), done.returncode))
    return done.stdout.decode("utf-8")


def program_style(command):
    """The style's figures of the program's screen (its rows and columns),
    as the same command prints them with --style."""
    return program_constants(command + ["--style"])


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
# quote and the backslash, "<" (so that nothing in it ends the script
# element or opens a comment there), and the controls that esbuild writes
# as escapes (BEL, BS, HT, VT, FF, ESC), which would take two to four bytes
# each. Each is written together with the group after it, as one character
# from U+0100 on: two bytes of UTF-8 for 14 bits, as every other group is
# one byte for 7.
SEVEN_BIT_ESCAPED = (0x00, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x1B, 0x22, 0x3C, 0x5C)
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


def page_data(wasm_text, wasm_bytes, tables, translations):
    """The module of the page's data: the compressed wasm as text (raw
    DEFLATE, seven bits to a character, of WASM_BYTES bytes;
    SEVEN_BIT_ESCAPED and _PAIR_BASE: how the text writes the groups that
    cannot stand in it), the example tables (name -> their bytes, one
    character a byte) and the page's words in each language of po/."""
    return ("export const WASM_BYTES = %d;\nexport const WASM_TEXT = \"%s\";\n"
            "export const SEVEN_BIT_ESCAPED = %s;\nexport const SEVEN_BIT_PAIR_BASE = %d;\n"
            "export const EXAMPLES = %s;\nexport const TRANSLATIONS = %s;\n") % (
        wasm_bytes, wasm_text, json.dumps(list(SEVEN_BIT_ESCAPED)), SEVEN_BIT_PAIR_BASE,
        json.dumps(tables, separators=(",", ":")),
        json.dumps(translations, ensure_ascii=False, sort_keys=True, separators=(",", ":")))


def esbuild():
    found = shutil.which("esbuild")
    if found is None:
        fail("no esbuild on PATH (Debian's esbuild), which bundles and minifies the page's script")
    return found


# Minified as the page's browsers all read it, and its text kept as UTF-8
# (the wasm's text above all, which escapes would make larger).
ESBUILD_OPTIONS = ["--minify", "--target=es2020", "--charset=utf8", "--legal-comments=none", "--log-level=error"]


def minified_module(module):
    """The program's module minified by esbuild: a script, whose top-level
    names (its factory, createWhist) stay as they are."""
    done = subprocess.run([esbuild()] + ESBUILD_OPTIONS, input=module.encode("utf-8"), stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE)
    if done.returncode != 0:
        fail("esbuild could not minify the program's module:\n" + done.stderr.decode("utf-8"))
    return done.stdout.decode("utf-8")


def bundled(folder, generated):
    """The modules of `folder`, from main.js on, bundled by esbuild into one
    script, with the modules the build makes (`generated`: import name ->
    text). A module that imports a name another does not export stops the
    build (esbuild's error), and so does a module of the folder that the
    bundle leaves out: every .js file here is a module of the page."""
    with tempfile.TemporaryDirectory(prefix="whist-page-") as work:
        aliases = []
        for name, text in generated.items():
            path = os.path.join(work, name + ".js")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            aliases.append("--alias:%s=%s" % (name, path))
        out = os.path.join(work, "page.js")
        meta = os.path.join(work, "meta.json")
        done = subprocess.run([esbuild(), ENTRY, "--bundle", "--format=iife", "--outfile=" + out,
                               "--metafile=" + meta] + aliases + ESBUILD_OPTIONS, cwd=folder,
                              stderr=subprocess.PIPE)
        if done.returncode != 0:
            fail("esbuild could not bundle the page's modules (%s):\n%s" % (folder, done.stderr.decode("utf-8")))
        with open(meta, encoding="utf-8") as f:
            graph = {os.path.normpath(os.path.join(folder, p)): [os.path.normpath(os.path.join(folder, i["path"]))
                                                                 for i in entry["imports"]]
                     for p, entry in json.load(f)["inputs"].items()}
        code = read(out)
    cycle = import_cycle(graph)
    if cycle:
        fail("the page's modules import each other in a circle: %s" % " -> ".join(os.path.basename(p) for p in cycle))
    inputs = set(graph)
    modules = {os.path.join(folder, n) for n in os.listdir(folder) if n.endswith(".js")}
    left_out = sorted(os.path.basename(p) for p in modules - inputs)
    if left_out:
        fail("%s: not in the page's bundle (imported by no module from %s on)" % (", ".join(left_out), ENTRY))
    return code


def import_cycle(graph):
    """A circle of modules each importing the next, or None. The order in
    which a bundle runs its modules is that of their imports: in a circle,
    one of them would run before a module it uses."""
    done, path = set(), []

    def visit(module):
        if module in path:
            return path[path.index(module):] + [module]
        if module in done:
            return None
        path.append(module)
        for imported in graph.get(module, []):
            found = visit(imported)
            if found:
                return found
        path.pop()
        done.add(module)
        return None

    for module in sorted(graph):
        found = visit(module)
        if found:
            return found
    return None


def page_script(module, wasm_uri, tables, constants, folder=HERE):
    """The script of the page: the program's module, then the page's
    modules bundled, with its wasm in the bundle as the data gives it."""
    packed = deflated(wasm_uri)
    wasm_text = seven_bit_text(packed)
    data = page_data(wasm_text, len(packed), tables, page_words.translations())
    code = bundled(folder, {PROGRAM_MODULE: constants, DATA_MODULE: data})
    # Any escape would make the text larger, and a change of it wrong.
    if wasm_text not in code:
        fail("esbuild rewrote the wasm's text")
    return "\n".join([inline_script(minified_module(module), "the program's module"),
                      inline_script(code, "the page's bundle")])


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
    parser.add_argument("constants", nargs=argparse.REMAINDER,
                        help="after --, the command that prints the program's constants (program_constants.cpp)")
    args = parser.parse_args()
    command = args.constants[1:] if args.constants[:1] == ["--"] else args.constants
    if not command:
        parser.error("no command that prints the program's constants")

    module, wasm = wasm_set_apart(read(args.module))
    script = page_script(module, wasm, example_tables(args.tables), program_constants(command))
    page = read(os.path.join(HERE, "whist.html"))
    page = page.replace("@VERSION@", args.version)
    style = program_style(command) + read(os.path.join(HERE, "page.css"))
    page = page.replace("/*STYLE*/", compact_style(style), 1)
    page = page.replace("/*SCRIPT*/", script, 1)
    page = with_policy(page)
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
