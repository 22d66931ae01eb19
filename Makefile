# Thin wrapper around CMake; the build directory is build/.
#   make            the program alone, build/whist
#   make run        the program, started in examples/
#   make test       the program and every test, then the tests
#   make install    the program, its manual page and documents under PREFIX
#                   (default /usr/local), below DESTDIR when that is set
#   make package    a Debian package, build/whist_VERSION_ARCH.deb
# CMAKE_FLAGS are passed to CMake every time, so they take effect in a build
# directory that exists already.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all build run test install package clean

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

install:
	cmake -S . -B $(BUILD) -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)
	cmake --build $(BUILD) --target whist -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --strip

# A package installs under /usr, and its manual page says so.
package:
	cmake -S . -B $(BUILD) -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr $(CMAKE_FLAGS)
	cmake --build $(BUILD) --target package -j $(JOBS)

clean:
	rm -rf $(BUILD)
