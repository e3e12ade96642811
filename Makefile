# The whole set-up in two commands: `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
RUN_WORKSPACE ?= $(CURDIR)/$(BUILD_DIR)/run-workspace

.PHONY: deps configure build run test package clean format format-check tidy

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j$$(nproc)

# Starts the desktop program on a fresh workspace that holds the demo shop.
run: build
	rm -rf "$(RUN_WORKSPACE)"
	./scripts/run-velmora.sh "$(BUILD_DIR)/src/app/velmora" --workspace "$(RUN_WORKSPACE)"

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j$$(nproc)

# The Debian package velmora_<version>_amd64.deb in the build folder.
package: build
	cmake --build $(BUILD_DIR) --target package

# Debian's clang-format with .clang-format over every C++ file; format-check changes nothing and fails on
# a file that differs.
format:
	./scripts/format.sh

format-check: deps
	./scripts/format.sh --check

# clang-tidy with .clang-tidy on the C++ files changed since the merge base with main.
tidy: build
	./scripts/tidy.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
