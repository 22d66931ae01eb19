# Thin wrapper around CMake; the build directory is build/.
#   make            the program alone, build/whist
#   make run        the program, started in examples/
#   make test       the program and every test, then the tests
# CMAKE_FLAGS are passed to CMake every time, so they take effect in a build
# directory that exists already.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run test clean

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

clean:
	rm -rf $(BUILD)
