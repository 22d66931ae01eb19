#!/usr/bin/env python3
"""Makes the site: the one page whist.html as index.html, with the files that
let a browser install it and keep it for use without a network, for any
static host to serve as they are.

    make_site.py --page whist.html --output site/

- index.html: the page, with links to its manifest and icon;
- manifest.webmanifest and manifest.ru.webmanifest: its name, start,
  display and icons, and its description in English and in Russian;
- icon-192.png, icon-512.png: drawn here (icon.py);
- service-worker.js: keeps the site's files in a cache of this build's own;
- robots.txt: every page may be crawled.
"""

import argparse
import hashlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

sys.path.insert(0, os.path.join(os.path.dirname(HERE), "page"))

import icon  # noqa: E402
import page_words  # noqa: E402

ICON_SIZES = (192, 512)
MANIFEST = "manifest.webmanifest"
# The manifest's description is one of the page's words, in each language
# the catalogues of po/ give it.
DESCRIPTION = "manifest-description"
MANIFEST_WORDS = {"en": page_words.english_words()[DESCRIPTION],
                  **{language: words[DESCRIPTION] for language, words in page_words.translations().items()
                     if DESCRIPTION in words}}
# One manifest for each language of the page, which links the one it speaks.
MANIFESTS = {language: MANIFEST if language == "en" else "manifest.%s.webmanifest" % language
             for language in MANIFEST_WORDS}
VIEWPORT = '<meta name="viewport"'


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def with_manifest_link(page):
    """The page with links to the manifest and to the icon after its
    viewport: links only the hosted copy has, since a page opened from disk
    can install nothing (and a browser asks a host for /favicon.ico where a
    page names no icon)."""
    at = page.find(VIEWPORT)
    if at < 0:
        sys.exit("the page has no viewport element to put the manifest's link after")
    end = page.index(">", at) + 1
    by_language = "".join(' data-%s="%s"' % item for item in MANIFESTS.items())
    links = '\n<link rel="manifest" href="%s"%s>\n<link rel="icon" href="icon-192.png">' % (MANIFEST, by_language)
    return page[:end] + links + page[end:]


def manifest(language):
    return {
        "name": "whist",
        "short_name": "whist",
        "description": MANIFEST_WORDS[language],
        "lang": language,
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "background_color": "#000000",
        "theme_color": "#0000aa",
        "icons": [{"src": "icon-%d.png" % s, "sizes": "%dx%d" % (s, s), "type": "image/png",
                   "purpose": "any"} for s in ICON_SIZES],
    }


def service_worker(files):
    """The worker with the list of what it keeps, and a cache named by a
    digest of those files: a new build is a new worker, which replaces the
    cache of the one before."""
    digest = hashlib.sha256()
    for name in sorted(files):
        digest.update(name.encode() + b"\0" + files[name] + b"\0")
    worker = read(os.path.join(HERE, "service-worker.js"))
    kept = ["./"] + sorted(n for n in files if n != "robots.txt")
    worker = worker.replace('"@CACHE@"', json.dumps("whist-" + digest.hexdigest()[:16]), 1)
    return worker.replace('["@FILES@"]', json.dumps(kept), 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--page", required=True, help="the page, whist.html")
    parser.add_argument("--output", required=True, help="the folder of the site")
    args = parser.parse_args()

    files = {
        "index.html": with_manifest_link(read(args.page)).encode("utf-8"),
        **{name: (json.dumps(manifest(language), indent=2, ensure_ascii=False) + "\n").encode("utf-8")
           for language, name in MANIFESTS.items()},
        "robots.txt": b"User-agent: *\nAllow: /\n",
    }
    for size in ICON_SIZES:
        files["icon-%d.png" % size] = icon.png(size)
    files["service-worker.js"] = service_worker(files).encode("utf-8")
    os.makedirs(args.output, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(args.output, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
