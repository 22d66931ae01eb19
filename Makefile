# Thin wrapper around CMake; the build directory is build/.
#   make            the program alone, build/whist
#   make run        the program, started in examples/
#   make test       the program and every test, then the tests
#   make install    the program, its manual page and documents under PREFIX
#                   (default /usr/local), below DESTDIR when that is set
#   make package    a Debian package, build/whist_VERSION_ARCH.deb, and a zip for
#                   Windows, build-windows/whist-VERSION-windows-x86_64.zip
#   make windows    whist.exe for 64-bit Windows, build-windows/whist.exe
#                   (cross-built with mingw-w64)
#   make test-windows  whist.exe and its tests, run under wine
# CMAKE_FLAGS are passed to CMake every time, so they take effect in a build
# directory that exists already.
BUILD ?= build
WINDOWS_BUILD ?= build-windows
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
DESTDIR ?=

# Wine keeps a prefix of its own in the Windows build directory. Its server
# stays up while the tests run (each program starts in a fraction of a
# second then), and is ended afterwards. Neither it nor the services it
# starts keep the output of make or of a test open.
WINE_PREFIX = $(abspath $(WINDOWS_BUILD))/wine
WINE_ENV = env WINEPREFIX=$(WINE_PREFIX) WINEDEBUG=-all
WINDOWS_FLAGS = -DCMAKE_TOOLCHAIN_FILE=$(abspath cmake/mingw-w64-x86_64.cmake)
MINGW_CXX = x86_64-w64-mingw32-g++-posix
WINE_EMULATOR = -DCMAKE_CROSSCOMPILING_EMULATOR="env;WINEPREFIX=$(WINE_PREFIX);WINEDEBUG=-all;wine"
TEST_WARNINGS = -DCMAKE_CXX_FLAGS="-Wall -Wextra" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON

.PHONY: all build run test install package windows test-windows clean

all: build

build:
	cmake -S . -B $(BUILD) -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD) --target whist -j $(JOBS)

run: build
	cd examples && ../$(BUILD)/whist

test:
	cmake -S . -B $(BUILD) -DBUILD_TESTING=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

windows:
	cmake -S . -B $(WINDOWS_BUILD) $(WINDOWS_FLAGS) -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build $(WINDOWS_BUILD) --target whist -j $(JOBS)

# The tests' build turns on the warnings and makes them errors.
# The unit tests are listed by running them under wine when ctest runs them,
# so the prefix and its server come first.
test-windows:
	cmake -S . -B $(WINDOWS_BUILD) $(WINDOWS_FLAGS) $(WINE_EMULATOR) $(TEST_WARNINGS) -DBUILD_TESTING=ON $(CMAKE_FLAGS)
	mkdir -p $(WINE_PREFIX)
	-$(WINE_ENV) wineserver --kill 2>/dev/null && $(WINE_ENV) wineserver --wait
	$(WINE_ENV) wineserver --persistent </dev/null >/dev/null 2>&1
	$(WINE_ENV) wineboot --init </dev/null >/dev/null 2>&1
	status=0; \
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) && \
	  (cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS)) || status=$$?; \
	$(WINE_ENV) wineserver --kill && $(WINE_ENV) wineserver --wait; \
	exit $$status

install:
	cmake -S . -B $(BUILD) -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)
	cmake --build $(BUILD) --target whist -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --strip

# A package installs under /usr, and its manual page says so. The zip for
# Windows needs the mingw-w64 cross compiler; without one it is left out.
package:
	cmake -S . -B $(BUILD) -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr $(CMAKE_FLAGS)
	cmake --build $(BUILD) --target package -j $(JOBS)
	@if command -v $(MINGW_CXX) >/dev/null 2>&1; then \
	  cmake -S . -B $(WINDOWS_BUILD) $(WINDOWS_FLAGS) -DBUILD_TESTING=OFF $(CMAKE_FLAGS) && \
	  cmake --build $(WINDOWS_BUILD) --target package -j $(JOBS); \
	else \
	  echo "no $(MINGW_CXX): the zip for Windows is left out"; \
	fi

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD)
