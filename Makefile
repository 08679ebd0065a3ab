# Entry points: `make run` builds and starts the program, `make test` builds and runs every test.
BUILD_DIR ?= build
FUZZ_DIR ?= build-fuzz
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# Arguments for the program, e.g. ARGS=--version or a drawing file.
ARGS ?=

.PHONY: deps configure build run test bench fuzz fuzz-run format package

deps:
	@./scripts/deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target vorlik
	./$(BUILD_DIR)/vorlik $(ARGS)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# A Debian package of the program (build/vorlik_VERSION_ARCH.deb).
package: build
	cd $(BUILD_DIR) && cpack -G DEB

bench: build
	./$(BUILD_DIR)/bench/vorlik_bench $(ARGS)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVORLIK_FUZZ=ON -DVORLIK_UI=OFF -DVORLIK_TESTS=OFF -DVORLIK_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS)

fuzz-run: fuzz
	./scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

format:
	clang-format -i $$(git ls-files -- '*.cpp' '*.h')
