#!/usr/bin/env python3
"""The page's own words and their translations. The English is the page's
own: the text (or aria-label) of each element of whist.html that names its
words (data-words, data-words-label), and the entries of ENGLISH in
words.js, each a string whose placeholders %s (or %1$s, %2$s ...) take the
values the script gives say(). The translations are those of po/: each
entry whose context is a key of the page's words. make_page.py carries
them in the page as TRANSLATIONS; tools/update-po puts the English into the
template, po/whist.pot.

    page_words.py --template FILE   writes the page's entries of the template
"""

import argparse
import html.parser
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
PAGE = os.path.join(HERE, "whist.html")
WORDS = os.path.join(HERE, "words.js")
PO = os.path.join(TOP, "po")

STRING = r'"(?:[^"\\]|\\.)*"'
ENTRY = re.compile(r'^\s*(%s)\s*:\s*(%s)\s*,?\s*$' % (STRING, STRING))
PLACEHOLDER = re.compile(r"%(?:(\d+)\$)?s|%%")


def fail(why):
    sys.exit("page_words.py: " + why)


class ElementWords(html.parser.HTMLParser):
    """The words of each element of the page that names them: key -> text."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.words = {}
        self.open = []  # [tag, key or None, text] of each element open

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "data-words-label" in attrs:
            self.words[attrs["data-words-label"]] = attrs.get("aria-label", "")
        if tag in ("meta", "link", "input", "br", "img", "source"):
            return
        self.open.append([tag, attrs.get("data-words"), ""])

    def handle_endtag(self, tag):
        while self.open:
            name, key, text = self.open.pop()
            if key is not None:
                self.words[key] = text
            if self.open:
                self.open[-1][2] += text
            if name == tag:
                break

    def handle_data(self, data):
        if self.open:
            self.open[-1][2] += data


def element_words(page=PAGE):
    with open(page, encoding="utf-8") as f:
        parser = ElementWords()
        parser.feed(f.read())
    return parser.words


def script_words(words=WORDS):
    """The entries of `export const ENGLISH = { ... };` in words.js, in order."""
    with open(words, encoding="utf-8") as f:
        text = f.read()
    found = re.search(r"^export const ENGLISH = \{\n(.*?)^\};", text, re.M | re.S)
    if not found:
        fail("%s: no export const ENGLISH = { ... };" % words)
    entries = {}
    for line in found.group(1).splitlines():
        if not line.strip() or line.strip().startswith("//"):
            continue
        entry = ENTRY.match(line)
        if not entry:
            fail("%s: not an entry of a key and its words: %s" % (words, line.strip()))
        key, english = json.loads(entry.group(1)), json.loads(entry.group(2))
        if key in entries:
            fail("%s: %s twice" % (words, key))
        entries[key] = english
    return entries


def english_words(page=PAGE, words=WORDS):
    """Every English word of the page: key -> text, the elements' first."""
    english = element_words(page)
    for key, text in script_words(words).items():
        if key in english:
            fail("%s is the key of an element's words and of words.js's" % key)
        english[key] = text
    return english


def po_string(text):
    return json.dumps(text, ensure_ascii=False)


def template(page=PAGE, words=WORDS):
    """The page's entries of the template, each with its key as context."""
    entries = []
    for key, english in english_words(page, words).items():
        flags = "#, c-format\n" if PLACEHOLDER.search(english) else ""
        entries.append("#: host/web/page\n%smsgctxt %s\nmsgid %s\nmsgstr \"\"\n"
                       % (flags, po_string(key), po_string(english)))
    header = ('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n'
              '"Content-Transfer-Encoding: 8bit\\n"\n')
    return header + "\n" + "\n".join(entries)


# A quoted string of a .po file is a C string literal: the escapes JSON has,
# with \t and \" as JSON writes them.
def unquoted(literal):
    return json.loads(literal)


def po_entries(path):
    """The entries of a .po file: (context, id, translations, fuzzy)."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    entries = []
    entry = None
    part = None
    for line in lines + [""]:
        if line.startswith("#,") and "fuzzy" in line:
            entry = entry or {"fuzzy": False}
            entry["fuzzy"] = True
            continue
        if not line.strip() or line.startswith("#"):
            if entry and "msgid" in entry:
                entries.append(entry)
                entry = None
            continue
        found = re.match(r'^(msgctxt|msgid_plural|msgid|msgstr(?:\[\d\])?) (".*")$', line)
        if found:
            entry = entry or {"fuzzy": False}
            part = found.group(1)
            entry[part] = unquoted(found.group(2))
        elif line.startswith('"') and entry is not None and part:
            entry[part] += unquoted(line)
    return [(e.get("msgctxt"), e["msgid"], [v for k, v in sorted(e.items()) if k.startswith("msgstr")],
             e["fuzzy"]) for e in entries]


def translations(po=PO, english=None):
    """language -> {key: words} of every .po file, its page's entries alone:
    those translated and not fuzzy, of a key the page has, whose English is
    the template's."""
    english = english_words() if english is None else english
    found = {}
    for name in sorted(os.listdir(po)):
        if not name.endswith(".po"):
            continue
        words = {}
        for context, msgid, texts, fuzzy in po_entries(os.path.join(po, name)):
            if context is None or fuzzy or not texts or not texts[0]:
                continue
            if english.get(context) == msgid:
                words[context] = texts[0]
        found[name[:-3]] = words
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--template", required=True, help="the page's entries of the template")
    args = parser.parse_args()
    with open(args.template, "w", encoding="utf-8") as f:
        f.write(template())


if __name__ == "__main__":
    main()
