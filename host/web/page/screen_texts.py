"""What the page's result tables and answer form take from the program's
sources: the names of the three systems as the second prompt gives them,
where the table pass writes its results and labels, how wide a value's
field is (the picture's field, before its blanks), and in which colours.
The page reads the results off the screen's cells with these; it never
computes one."""

import json
import os
import re
import sys

TEXTS = "app/texts.h"
COLOURS = "console/colours.h"
TABLE_PASS = "app/table_pass.cpp"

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


def integer_constant(top, path, name):
    found = re.findall(r"\bconstexpr\s+[\w:]+\s+%s\s*=\s*(\d+)\s*;" % name, read(top, path))
    if len(found) != 1:
        fail("%s: %d definitions of %s, not one" % (path, len(found), name))
    return int(found[0])


def colour_constant(top, name):
    """A colour of app/texts.h, named there by its console/colours.h name."""
    found = re.findall(r"\bconstexpr\s+int\s+%s\s*=\s*(\w+)\s*;" % name, read(top, TEXTS))
    if len(found) != 1:
        fail("%s: %d definitions of %s, not one" % (TEXTS, len(found), name))
    value = re.findall(r"\b%s\s*=\s*(\d+)\s*," % found[0], read(top, COLOURS))
    if len(value) != 1:
        fail("%s: %d values of %s, not one" % (COLOURS, len(value), found[0]))
    return int(value[0])


def script(top):
    """The figures as the page's script names them."""
    figures = [
        ("SYSTEM_NAMES", json.dumps(system_names(top), ensure_ascii=False), TEXTS + " kPromptS"),
        ("RESULT_FIELD", len(text_constant(top, "kResultPicture").split(" ")[0]), TEXTS + " kResultPicture"),
        ("RESULT_COLOUR", colour_constant(top, "kResultColour"), TEXTS + " kResultColour"),
        ("LABEL_COLOUR", colour_constant(top, "kLabelColour"), TEXTS + " kLabelColour"),
    ]
    for page_name, name in (("LEFT_TABLE_BASE", "kLeftColumn"), ("RIGHT_TABLE_BASE", "kRightColumn"),
                            ("UPPER_BLOCK_ROW", "kUpperBlockRow"), ("LOWER_BLOCK_ROW", "kLowerBlockRow")):
        figures.append((page_name, integer_constant(top, TABLE_PASS, name), TABLE_PASS + " " + name))
    lines = ["const %s = %s; // %s" % figure for figure in figures]
    return "\n".join(lines) + "\n"
