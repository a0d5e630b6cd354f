# The two set-up commands: `make play` and `make test`; `make check` for
# quick work (build and ctest only).
BUILD ?= build
JOBS ?= $(shell nproc)
DEMO ?= $(BUILD)/demo
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 10
# Compiler warnings are errors; WERROR=OFF for a newer compiler's new warnings.
WERROR ?= ON
CONFIGURE_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR)

.PHONY: play test check build configure deps bench fuzz fuzz-build package clean web test-web bench-web

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CONFIGURE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/src/quenlow --game $(DEMO)

RUN_TESTS = cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test: build fuzz
	@$(RUN_TESTS)

check: build
	@$(RUN_TESTS)

# The Debian package, from the build: $(BUILD)/quenlow_VERSION_ARCH.deb.
package: build
	@cd $(BUILD) && cpack -G DEB

bench: build
	@scripts/run-benchmarks.sh $(BUILD)

# The fuzz targets, built with clang and the sanitizers, each run briefly.
fuzz-build: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DQUENLOW_FUZZ=ON $(CONFIGURE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	@scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The browser build in $(BUILD)/web/ (serve it: python3 -m http.server -d
# $(BUILD)/web); its C libraries are built once into $(BUILD)/web-deps.
web: build
	@scripts/build-web.sh $(BUILD) $(JOBS)

# The web build's tests: the headless player under node against the native
# one, and the page in headless Chromium.
test-web: web
	@scripts/test-web.sh $(BUILD)

# The browser build's figures: first picture, sizes, what comes before the title.
bench-web: web
	@cp web/tests/*.mjs $(BUILD)/web-npm/ && node $(BUILD)/web-npm/bench.mjs $(BUILD)/web

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
