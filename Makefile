# Entry points: `make` builds, `make test` runs every test, `make run` starts the program in demo/.
BUILD ?= build
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build test run asan bench clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -G "$(GENERATOR)" $(CMAKE_ARGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: build
	mkdir -p demo
	cd demo && ../$(BUILD)/zelmaro_demo && ../$(BUILD)/zelmaro

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	$(MAKE) test BUILD=build-asan CMAKE_ARGS="-DZEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

# Whole-process figures through a pseudo-terminal and the in-process benchmarks, each beside its
# floor; BENCH_ARGS="--readme bench/README.md" also puts the table in bench/README.md.
bench: build
	python3 bench/run_bench.py $(BUILD) $(BENCH_ARGS)

clean:
	rm -rf $(BUILD) build-asan
