# Entry points: `make` builds, `make test` runs every test, `make run` starts the program in demo/,
# `make install PREFIX=...` installs the programs, the man page and the README, `make deb` makes the Debian package.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

.PHONY: all configure build programs test run install deb asan bench clean

all: build

# The missing Debian packages come first (tools/prerequisites.sh), then the build tree, once.
configure:
	@sh tools/prerequisites.sh
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) \
	  -G "$$(command -v ninja >/dev/null 2>&1 && echo Ninja || echo 'Unix Makefiles')" $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the programs, not the tests: what `make run` and `make install` need.
programs: configure
	cmake --build $(BUILD) -j $(JOBS) --target programs

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: programs
	mkdir -p demo
	cd demo && ../$(BUILD)/zelmaro_demo && ../$(BUILD)/zelmaro -d .

install: programs
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package by Debian's rules, built in a tree of its own: the programs load the shared
# libraries (the C++ runtime too) and carry Debian's hardening flags, so a library's fix reaches them.
# The package lands in $(DEB_BUILD)/package/zelmaro_<version>_<arch>.deb.
DEB_BUILD ?= build-deb
deb:
	@sh tools/prerequisites.sh
	@test -f $(DEB_BUILD)/CMakeCache.txt || { export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	  CXXFLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" cmake -S . -B $(DEB_BUILD) \
	  -G "$$(command -v ninja >/dev/null 2>&1 && echo Ninja || echo 'Unix Makefiles')" \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_STATIC_PROGRAMS=OFF -DZEL_STATIC_RUNTIME=OFF $(CMAKE_ARGS); }
	cmake --build $(DEB_BUILD) -j $(JOBS) --target package_programs
	sh tools/make_deb.sh $(DEB_BUILD) $(DEB_BUILD)/package

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	$(MAKE) test BUILD=build-asan CMAKE_ARGS="-DZEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

# Whole-process figures through a pseudo-terminal and the in-process benchmarks, each beside its
# floor; BENCH_ARGS="--readme bench/README.md" also puts the table in bench/README.md.
bench: build
	python3 bench/run_bench.py $(BUILD) $(BENCH_ARGS)

clean:
	rm -rf $(BUILD) build-asan $(DEB_BUILD)
