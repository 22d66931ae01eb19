"""What the page's answer form takes from the program's sources: the names
of the three systems as the second prompt gives them. The page's result
tables take the run's results from the run itself."""

import json
import os
import re
import sys

TEXTS = "app/texts.h"

# The second prompt asks for a system and names each with its number in
# brackets: "<question> NAME (1), NAME (2), NAME (3) ".
SYSTEM = re.compile(r"\s*([^,]+?\(\d+\))")


def read(top, path):
    with open(os.path.join(top, path), encoding="utf-8") as f:
        return f.read()


def fail(why):
    sys.exit("make_page.py: " + why)


def text_constant(top, name):
    """The string of `Cp866Text name = Cp866Text("...")` in app/texts.h."""
    found = re.findall(r"\b%s\s*=\s*Cp866Text\(\s*\"([^\"]*)\"\s*\)" % name, read(top, TEXTS))
    if len(found) != 1:
        fail("%s: %d texts %s, not one" % (TEXTS, len(found), name))
    return found[0]


def system_names(top, question_words=2):
    """The three names of the second prompt, each with its "(n)". The
    prompt's first words ask the question; the first name follows them."""
    prompt = text_constant(top, "kPromptS")
    words = prompt.split(" ")
    names = SYSTEM.findall(" ".join(words[question_words:]))
    if [re.search(r"\((\d+)\)$", n).group(1) for n in names] != ["1", "2", "3"]:
        fail("%s: kPromptS names %r, not the systems (1), (2), (3)" % (TEXTS, names))
    return names


def script(top):
    """The figures as the page's script names them."""
    figures = [
        ("SYSTEM_NAMES", json.dumps(system_names(top), ensure_ascii=False), TEXTS + " kPromptS"),
    ]
    lines = ["const %s = %s; // %s" % figure for figure in figures]
    return "\n".join(lines) + "\n"
