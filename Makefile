# `make run` and `make test` do the whole set-up on a fresh Debian 12 machine.
BUILD_DIR ?= build
CMAKE_FLAGS ?=

.PHONY: run test build setup configure clean

run: build
	@./scripts/run.sh $(BUILD_DIR)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure

build: configure
	cmake --build $(BUILD_DIR)

configure: setup
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

setup:
	@./scripts/setup.sh

clean:
	rm -rf $(BUILD_DIR)
