# `make run` and `make test` do the whole set-up on a fresh Debian 12 machine.
BUILD_DIR ?= build
CMAKE_FLAGS ?=
# Options a target adds to the configuration: the tests are built only for `make test`.
TARGET_FLAGS =

.PHONY: run test build setup configure clean

run: build
	@./scripts/run.sh $(BUILD_DIR)

test: TARGET_FLAGS = -DTALLYRO_BUILD_TESTS=ON
test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure

build: configure
	cmake --build $(BUILD_DIR)

configure: setup
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(TARGET_FLAGS) $(CMAKE_FLAGS)

setup:
	@./scripts/setup.sh

clean:
	rm -rf $(BUILD_DIR)
