# Thin wrapper around CMake and its presets (CMakePresets.json); each preset
# has a build directory of its own, so no target changes another's settings.
#   make            the program alone, build/whist
#   make run        the program, started in examples/
#   make test       the Debian packages the tests need (tools/ensure-packages),
#                   the program and every test, then the tests
#   make install    the program, its manual page and documents under PREFIX
#                   (default /usr/local), below DESTDIR when that is set
#   make package    the Debian packages it needs first (tools/ensure-packages),
#                   then the page and a Debian package that holds it,
#                   build-package/whist_VERSION_ARCH.deb, and a zip for Windows,
#                   build-windows/whist-VERSION-windows-x86_64.zip, each with
#                   a SHA256SUMS beside it; built twice from one commit they
#                   are the same bytes (tools/check-reproducible)
#   make windows    whist.exe for 64-bit Windows, build-windows/whist.exe
#                   (cross-built with mingw-w64)
#   make test-windows  whist.exe and its tests, run under wine
#   make web       the program as one self-contained page, build-web/whist.html
#                  (emscripten), and the site to host, build-web/site/; it
#                  asks only for the packages that building them takes
#   make test-web  the page and the site, and their tests in headless Chromium,
#                  Firefox and WebKit, with the packages the tests take
# PRESET picks the configuration of `make` and `make test` (default, plain,
# sanitize, portable, aarch64); CMAKE_FLAGS are passed to CMake every time,
# so they take effect in a build directory that exists already.
PRESET ?= default
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
DESTDIR ?=

BUILD = $(if $(filter default,$(PRESET)),build,build-$(PRESET))
PACKAGE_BUILD = build-package
WINDOWS_BUILD = build-windows

# Wine keeps a prefix of its own in the Windows build directory. Its server
# stays up while the tests run (each program starts in a fraction of a
# second then), and is ended afterwards. Neither it nor the services it
# starts keep the output of make or of a test open.
WINE_PREFIX = $(abspath $(WINDOWS_BUILD))/wine
WINE_ENV = env WINEPREFIX=$(WINE_PREFIX) WINEDEBUG=-all
MINGW_CXX = x86_64-w64-mingw32-g++-posix

# emscripten's optimiser needs Debian's acorn, which Node finds only by NODE_PATH.
WEB_NODE_PATH = $(shell dpkg -L node-acorn 2>/dev/null | grep -m1 '/acorn$$' | xargs -r dirname)
WEB_ENV = env NODE_PATH=$(WEB_NODE_PATH)

# Run as root through sudo (sudo make install), the build stays the user's:
# it is made as the user who called sudo, and only the copying into the
# system is root's.
AS_USER = $(if $(and $(SUDO_UID),$(filter 0,$(shell id -u))),setpriv --reuid=$(SUDO_UID) --regid=$(SUDO_GID) --init-groups)
INSTALL_BUILD = build-install

.PHONY: all build run test install package windows test-windows web test-web clean

all: build

build:
	cmake --preset $(PRESET) $(CMAKE_FLAGS)
	cmake --build --preset $(PRESET) --target whist -j $(JOBS)

run: build
	cd examples && ../$(BUILD)/whist

test:
	tools/ensure-packages test
	cmake --preset $(PRESET) $(CMAKE_FLAGS)
	cmake --build --preset $(PRESET) -j $(JOBS)
	ctest --preset $(PRESET) -j $(JOBS)

windows:
	cmake --preset windows $(CMAKE_FLAGS)
	cmake --build --preset windows --target whist -j $(JOBS)

# The tests are listed and run under wine once the build is done.
test-windows:
	cmake --preset windows $(CMAKE_FLAGS)
	cmake --build --preset windows -j $(JOBS)
	mkdir -p $(WINE_PREFIX)
	-$(WINE_ENV) wineserver --kill 2>/dev/null && $(WINE_ENV) wineserver --wait
	$(WINE_ENV) wineserver --persistent </dev/null >/dev/null 2>&1
	$(WINE_ENV) wineboot --init </dev/null >/dev/null 2>&1
	status=0; ctest --preset windows -j $(JOBS) || status=$$?; \
	$(WINE_ENV) wineserver --kill && $(WINE_ENV) wineserver --wait; \
	exit $$status

web:
	tools/ensure-packages web
	$(WEB_ENV) emcmake cmake --preset web -DWHIST_NATIVE_PROGRAM=$(CURDIR)/$(BUILD)/whist $(CMAKE_FLAGS)
	$(WEB_ENV) cmake --build --preset web --target page -j $(JOBS)

# The tests are registered with CTest in the web build (tests/web/CMakeLists.txt):
# Chromium, the site, axe-core, Firefox and WebKit. The native program is the
# one whose --check the page's is held to. They leave a screenshot of a
# finished run beside the page.
test-web: web build
	tools/ensure-packages test-web
	ctest --preset web -j $(JOBS)

install:
	$(AS_USER) cmake --preset plain -B $(INSTALL_BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)
	$(AS_USER) cmake --build $(INSTALL_BUILD) --target whist -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(INSTALL_BUILD) --strip
	$(if $(AS_USER),chown $(SUDO_UID):$(SUDO_GID) $(INSTALL_BUILD)/install_manifest.txt)

# The install and the package are built as the program alone is, warnings
# on. A package installs under /usr, and its manual page says so. Every
# package it needs is asked for first, so that nothing is written before
# one is found missing. The Debian package holds the page, built first.
# The zip for Windows needs the mingw-w64 cross compiler; without one it is
# left out.
PAGE = $(CURDIR)/build-web/whist.html
package:
	tools/ensure-packages package web
	$(MAKE) web
	cmake --preset plain -B $(PACKAGE_BUILD) -DCMAKE_INSTALL_PREFIX=/usr -DWHIST_PAGE=$(PAGE) $(CMAKE_FLAGS)
	cmake --build $(PACKAGE_BUILD) --target package -j $(JOBS)
	@if command -v $(MINGW_CXX) >/dev/null 2>&1; then \
	  cmake --preset windows $(CMAKE_FLAGS) && \
	  cmake --build --preset windows --target package -j $(JOBS); \
	else \
	  echo "no $(MINGW_CXX): the zip for Windows is left out"; \
	fi

clean:
	rm -rf build build-*
