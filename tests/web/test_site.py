"""The site of build-web/site/ as a static host serves it, on 127.0.0.1,
in headless Chromium: its files, a manifest in each language of the page
(the page links the one it speaks), installable, working offline after one
visit, and each origin, and each folder of one origin, with tables and
caches of its own; the page alone (from disk or served without the site)
installs no service worker.

    /usr/bin/python3 tests/web/test_site.py build-web/site build-web/whist.html
"""

import json
import os
import re
import shutil
import struct
import sys
import tempfile
import unittest
import zlib

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tools"))
sys.path.insert(0, HERE)

import browser as web  # noqa: E402
import fixtures  # noqa: E402
import site_server  # noqa: E402
from selenium.common.exceptions import WebDriverException  # noqa: E402

SITE = None
PAGE = None


def read(path):
    with open(path, "rb") as f:
        return f.read()


def png_image(data):
    """Width, height and rows of RGB triples of a PNG as the site makes it
    (8-bit RGB, one IDAT, no filters)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    chunks, at = {}, 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            raise ValueError("chunk %r: wrong CRC" % kind)
        chunks[kind] = body
        at += 12 + length
    width, height, depth, colour, _, _, _ = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    if (depth, colour) != (8, 2):
        raise ValueError("not 8-bit RGB")
    raw = zlib.decompress(chunks[b"IDAT"])
    stride = 1 + 3 * width
    rows = [raw[r * stride + 1:(r + 1) * stride] for r in range(height)]
    if any(raw[r * stride] != 0 for r in range(height)) or len(raw) != stride * height:
        raise ValueError("rows of another filter or length")
    return width, height, rows


class SiteCase(unittest.TestCase):
    # The site at the top of its host, or in a folder of it (as a project's
    # pages are hosted).
    IN_A_FOLDER = False

    def setUp(self):
        self.b = web.shared_browser()
        self.d = self.b.driver
        folder, path = (os.path.split(SITE) if self.IN_A_FOLDER else (SITE, ""))
        self.server = site_server.SiteServer(folder).__enter__()
        self.url = self.server.url + (path + "/" if path else "")
        self.addCleanup(self.server.stop)
        self.addCleanup(self.forget_the_site)

    def forget_the_site(self):
        """Nothing of one test's origin left for the next: its worker, its
        cache and its storage (each test's server has a port, so an origin,
        of its own)."""
        self.d.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        self.d.execute_cdp_cmd("Storage.clearDataForOrigin", {
            "origin": self.server.url.rstrip("/"), "storageTypes": "all"})

    def open_site(self, url=None):
        self.d.get(url or self.url)
        self.b.wait_state("waiting")

    def wait_for_the_worker(self):
        """Until the site's worker controls the page: its files are kept then."""
        self.b.wait_for(lambda: self.b.script(
            "const w = navigator.serviceWorker.controller; return !!w && w.state === 'activated'"),
            "the worker to control the page")

    def run_k05_s1(self):
        self.b.type(web.key_presses(fixtures.read_keys("k05_s1")))
        self.b.wait_state("ended")
        return self.b.text_of("final-screen")

    def table_state(self, name):
        return self.b.script(
            "const r = document.querySelector('#table-list tr[data-table=\"' + arguments[0] + '\"]');"
            "return r ? r.cells[2].textContent : '';", name)


class FilesTest(SiteCase):
    def test_index_is_the_page_with_its_manifest_and_icon(self):
        page = read(PAGE).decode("utf-8")
        index = read(os.path.join(SITE, "index.html")).decode("utf-8")
        links = ('\n<link rel="manifest" href="manifest.webmanifest" data-en="manifest.webmanifest"'
                 ' data-ru="manifest.ru.webmanifest">\n<link rel="icon" href="icon-192.png">')
        self.assertEqual(index.replace(links, "", 1), page)
        self.assertIn('<meta name="description" content="', page)

    def test_a_manifest_in_each_language_of_the_page(self):
        for name, language, words in (("manifest.webmanifest", "en", "Whisting coefficients"),
                                      ("manifest.ru.webmanifest", "ru", "Коэффициенты вистования")):
            with self.subTest(manifest=name):
                manifest = json.loads(read(os.path.join(SITE, name)).decode("utf-8"))
                self.assertEqual(manifest["lang"], language)
                self.assertTrue(manifest["description"].startswith(words), manifest["description"])
                english = json.loads(read(os.path.join(SITE, "manifest.webmanifest")))
                self.assertEqual({k: v for k, v in manifest.items() if k not in ("lang", "description")},
                                 {k: v for k, v in english.items() if k not in ("lang", "description")})

    def test_the_manifest_names_what_installs_the_page(self):
        manifest = json.loads(read(os.path.join(SITE, "manifest.webmanifest")))
        self.assertEqual(manifest["start_url"], "./")
        self.assertEqual(manifest["display"], "standalone")
        self.assertEqual({i["sizes"] for i in manifest["icons"]}, {"192x192", "512x512"})
        for entry in manifest["icons"]:
            with self.subTest(icon=entry["src"]):
                width, height, rows = png_image(read(os.path.join(SITE, entry["src"])))
                self.assertEqual("%dx%d" % (width, height), entry["sizes"])
                # The blue of the screen at the corner, the spade's grey at the centre.
                self.assertEqual(rows[0][:3], bytes([0, 0, 170]))
                middle = 3 * (width // 2)
                self.assertEqual(rows[height // 2][middle:middle + 3], bytes([170, 170, 170]))

    def test_robots_may_crawl_it(self):
        self.assertEqual(read(os.path.join(SITE, "robots.txt")), b"User-agent: *\nAllow: /\n")

    def test_the_worker_keeps_each_file_the_page_needs(self):
        worker = read(os.path.join(SITE, "service-worker.js")).decode("utf-8")
        self.assertNotIn("@CACHE@", worker)
        self.assertRegex(worker, r'const BUILD = "whist-[0-9a-f]{16}";')
        kept = json.loads(worker.split("const FILES = ", 1)[1].split(";", 1)[0])
        self.assertEqual(set(kept), {"./", "index.html", "manifest.webmanifest", "manifest.ru.webmanifest",
                                     "icon-192.png", "icon-512.png"})


class InstallTest(SiteCase):
    def test_chromium_finds_the_site_installable(self):
        self.open_site()
        self.wait_for_the_worker()
        manifest = self.d.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(manifest["errors"], [])
        self.assertEqual(manifest["url"], self.url + "manifest.webmanifest")
        self.assertEqual(self.d.execute_cdp_cmd("Page.getInstallabilityErrors", {}),
                         {"installabilityErrors": []})

    def test_the_page_links_the_manifest_of_its_language(self):
        self.open_site()
        self.wait_for_the_worker()
        for language, name in (("en", "manifest.webmanifest"), ("ru", "manifest.ru.webmanifest"),
                               ("en", "manifest.webmanifest")):
            with self.subTest(language=language):
                if self.b.script("return document.documentElement.lang") != language:
                    self.b.click("language")
                self.b.wait_for(lambda: self.d.execute_cdp_cmd("Page.getAppManifest", {})["url"]
                                == self.url + name, "the manifest " + name)
                self.assertEqual(self.d.execute_cdp_cmd("Page.getAppManifest", {})["errors"], [])
        # The language picked is the one of the next start.
        self.b.click("language")
        self.d.refresh()
        self.b.wait_state("waiting")
        self.assertEqual(self.d.execute_cdp_cmd("Page.getAppManifest", {})["url"],
                         self.url + "manifest.ru.webmanifest")

    def test_the_site_asks_for_nothing_it_does_not_have(self):
        self.d.get_log("browser")  # what came before
        self.open_site()
        self.wait_for_the_worker()
        self.d.refresh()
        self.b.wait_state("waiting")
        self.assertEqual([e["message"] for e in self.d.get_log("browser")], [])


class OfflineTest(SiteCase):
    def test_after_one_visit_it_works_without_a_network(self):
        self.open_site()
        self.wait_for_the_worker()
        self.d.execute_cdp_cmd("Network.enable", {})
        self.d.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        self.addCleanup(self.d.execute_cdp_cmd, "Network.disable", {})
        # The emulation cuts the page's requests, not the worker's own: the
        # host goes too. What the worker does not keep cannot be had.
        self.server.stop()
        fetched = self.d.execute_async_script(
            "fetch('robots.txt', {cache: 'no-store'}).then((r) => arguments[0]('' + r.status),"
            " (e) => arguments[0](e.name))")
        self.assertEqual(fetched, "TypeError")
        self.d.refresh()
        self.b.wait_state("waiting")
        self.assertEqual(self.run_k05_s1(), fixtures.read_expected("k05_s1"))

    def test_a_site_never_visited_is_not_there_offline(self):
        # The check above would pass with a network left on.
        self.d.execute_cdp_cmd("Network.enable", {})
        self.d.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        self.addCleanup(self.d.execute_cdp_cmd, "Network.disable", {})
        with self.assertRaisesRegex(WebDriverException, "ERR_INTERNET_DISCONNECTED"):
            self.d.get(self.url)


class InAFolderInstallTest(InstallTest):
    IN_A_FOLDER = True


class InAFolderOfflineTest(OfflineTest):
    IN_A_FOLDER = True


class OriginTest(SiteCase):
    def test_each_hosted_copy_keeps_tables_of_its_own(self):
        other = site_server.SiteServer(SITE).__enter__()
        self.addCleanup(other.stop)
        self.addCleanup(self.d.execute_cdp_cmd, "Storage.clearDataForOrigin", {
            "origin": other.url.rstrip("/"), "storageTypes": "all"})
        self.open_site()
        self.d.find_element("css selector",
                            '#table-list tr[data-table="R3.DAT"] button[data-action="leave-out"]').click()
        self.b.wait_for(lambda: self.table_state("R3.DAT") == "left out", "R3.DAT left out")
        self.open_site(other.url)
        self.assertEqual(self.table_state("R3.DAT"), "example")
        self.open_site()
        self.assertEqual(self.table_state("R3.DAT"), "left out")

    def host_of_folders(self, folders):
        """The site copied into `folders` of one host, served in place of
        the test's own; the host's folder and each folder's URL."""
        host = tempfile.TemporaryDirectory(prefix="whist-host-")
        self.addCleanup(host.cleanup)
        for folder in folders:
            shutil.copytree(SITE, os.path.join(host.name, folder))
        self.server.stop()
        self.server = site_server.SiteServer(host.name).__enter__()
        self.addCleanup(self.server.stop)
        self.addCleanup(self.forget_the_site)
        return host.name, [self.server.url + folder + "/" for folder in folders]

    def rebuild(self, worker, build):
        """The worker of a copy as another build's, named `build`."""
        with open(worker, encoding="utf-8") as f:
            text = f.read()
        with open(worker, "w", encoding="utf-8") as f:
            f.write(re.sub(r'"whist-[0-9a-f]{16}"', '"%s"' % build, text))

    def test_two_folders_of_one_origin_are_two_sites(self):
        # Two copies of the site in folders of one static host, the second
        # of another build: each keeps its tables, and its cache, to itself.
        host, (a, b) = self.host_of_folders(["a", "b"])
        self.rebuild(os.path.join(host, "b", "service-worker.js"), "whist-0123456789abcdef")
        self.open_site(a)
        self.wait_for_the_worker()
        self.d.find_element("css selector",
                            '#table-list tr[data-table="R3.DAT"] button[data-action="leave-out"]').click()
        self.b.wait_for(lambda: self.table_state("R3.DAT") == "left out", "R3.DAT left out")
        self.open_site(b)
        self.wait_for_the_worker()
        # The second's worker has taken over its folder, and left the
        # first's cache alone.
        kept = self.d.execute_async_script("""
            const done = arguments[0];
            caches.keys()
              .then((names) => Promise.all(names.map((name) => caches.open(name)
                .then((cache) => cache.keys())
                .then((requests) => requests.map((r) => r.url).sort()))))
              .then(done);""")
        self.assertEqual(len(kept), 2)
        self.assertEqual(sorted(urls[0] for urls in kept), [a, b])
        self.d.execute_cdp_cmd("Network.enable", {})
        self.d.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        self.addCleanup(self.d.execute_cdp_cmd, "Network.disable", {})
        self.server.stop()
        # Offline, each starts from its own cache, with its own tables.
        for url, r3 in ((a, "left out"), (b, "example")):
            with self.subTest(url=url):
                self.open_site(url)
                self.assertEqual(self.table_state("R3.DAT"), r3)

    def test_a_new_build_deletes_the_caches_of_its_own_folder_alone(self):
        # Older builds named a cache by the build alone: the one that holds
        # this folder's page is this folder's; another folder's stays.
        host, (a,) = self.host_of_folders(["a"])
        b = self.server.url + "b/"
        self.open_site(a)
        self.wait_for_the_worker()
        self.d.execute_async_script("""
            const [a, b, done] = arguments;
            Promise.all([["whist-aaaaaaaaaaaaaaaa", a], ["whist-bbbbbbbbbbbbbbbb", b]].map(([name, url]) =>
              caches.open(name).then((cache) => cache.put(url, new Response("an older build's")))))
              .then(() => done());""", a, b)
        newer = "whist-0123456789abcdef"
        self.rebuild(os.path.join(host, "a", "service-worker.js"), newer)
        self.d.execute_async_script(
            "navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => arguments[0]())")
        def names():
            return sorted(self.d.execute_async_script("caches.keys().then(arguments[0])"))
        self.b.wait_for(lambda: names() == sorted([newer + " " + a, "whist-bbbbbbbbbbbbbbbb"]),
                        "the newer build's worker to have deleted this folder's caches")

    def test_the_page_alone_installs_no_worker(self):
        # Served without the site, and opened from disk.
        alone = site_server.SiteServer(os.path.dirname(PAGE)).__enter__()
        self.addCleanup(alone.stop)
        self.d.get_log("performance")
        self.open_site(alone.url + os.path.basename(PAGE))
        self.assertEqual(self.d.execute_async_script(
            "navigator.serviceWorker.getRegistrations().then((r) => arguments[0](r.length))"), 0)
        self.open_site("file://" + os.path.abspath(PAGE))
        self.assertEqual(self.run_k05_s1(), fixtures.read_expected("k05_s1"))
        asked = [json.loads(e["message"])["message"]["params"]["request"]["url"]
                 for e in self.d.get_log("performance") if '"Network.requestWillBeSent"' in e["message"]]
        self.assertEqual([u for u in asked if not u.endswith("/" + os.path.basename(PAGE))], [])


class InAFolderStorageTest(SiteCase):
    IN_A_FOLDER = True

    def test_the_tables_the_origin_kept_before_are_copied_at_the_first_start(self):
        # An older site in this folder kept them for the whole origin.
        self.open_site()
        self.b.script("localStorage.clear();"
                      "localStorage.setItem('whist.table.R3.DAT', '{\"leftOut\":true}')")
        self.open_site()
        self.assertEqual(self.table_state("R3.DAT"), "left out")
        self.assertIn("Copied from what this host kept for all its folders: R3.DAT.",
                      self.b.text_of("storage-words"))
        # From then on they are the folder's own: the origin's no longer count.
        self.d.find_element("css selector",
                            '#table-list tr[data-table="R3.DAT"] button[data-action="put-back"]').click()
        self.b.wait_for(lambda: self.table_state("R3.DAT") == "example", "R3.DAT put back")
        self.open_site()
        self.assertEqual(self.table_state("R3.DAT"), "example")
        self.assertEqual(self.b.script("return localStorage.getItem('whist.table.R3.DAT')"), '{"leftOut":true}')


def main():
    global SITE, PAGE
    args = sys.argv[1:]
    if len(args) < 2 or not os.path.isdir(args[0]) or not os.path.isfile(args[1]):
        sys.exit("usage: %s SITE_FOLDER PAGE.html [unittest arguments]" % sys.argv[0])
    web.skip_without_chromium()
    SITE, PAGE = os.path.abspath(args.pop(0)), os.path.abspath(args.pop(0))
    web.run_tests("site", args)


if __name__ == "__main__":
    main()
