"""The npm packages of the page's tests and benchmark: pinned by a
package.json and its package-lock.json in the source tree, installed with
`npm ci` into a folder of the build tree, never globally, and only again
when the lock changes. No package's install script runs: none of them is
needed, and one of them would fetch a browser.

    npm_tree.py SOURCE_FOLDER BUILD_FOLDER
"""

import os
import shutil
import subprocess
import sys

FILES = ("package.json", "package-lock.json")


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def install(source, into):
    """The packages of `source` in `into`/node_modules; returns that folder."""
    modules = os.path.join(into, "node_modules")
    stamp = os.path.join(into, "installed-lock.json")
    lock = read(os.path.join(source, "package-lock.json"))
    if lock is None:
        raise SystemExit("%s: no package-lock.json" % source)
    if read(stamp) == lock and os.path.isdir(modules):
        return modules
    os.makedirs(into, exist_ok=True)
    for name in FILES:
        shutil.copyfile(os.path.join(source, name), os.path.join(into, name))
    subprocess.run(["npm", "ci", "--ignore-scripts", "--no-audit", "--no-fund", "--loglevel=error"],
                   cwd=into, check=True, stdin=subprocess.DEVNULL)
    with open(stamp, "wb") as f:
        f.write(lock)
    return modules


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    if not shutil.which("npm"):
        sys.exit("no npm on PATH: the page's tests install axe-core and puppeteer-core with it")
    print(install(sys.argv[1], sys.argv[2]))


if __name__ == "__main__":
    main()
