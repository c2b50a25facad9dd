# Entry points: `make run` builds only the game (no tests, benchmarks or fuzz targets) and plays it
# (a window when there is a display, else a headless run that writes a screenshot), `make test`
# builds everything and runs the tests, `make bench` runs the benchmarks. Each target installs what
# it needs first (scripts/bootstrap is idempotent).
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup configure build game run test bench clean

setup:
	@scripts/bootstrap

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

game: configure
	@cmake --build $(BUILD) -j $(JOBS) --target softcar

run: game
	@scripts/run-game $(BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@scripts/run-benchmarks $(BUILD)

clean:
	rm -rf $(BUILD) build-asan build-fuzz
