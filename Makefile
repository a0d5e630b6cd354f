# The two set-up commands: `make play` and `make test`; `make check` for
# quick work (build and ctest only). `make check SANITIZE=address,undefined`
# builds with those sanitizers in $(SANITIZE_BUILD) and runs ctest there.
BUILD ?= build
JOBS ?= $(shell nproc)
DEMO ?= $(BUILD)/demo
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 10
# Compiler warnings are errors; WERROR=OFF for a newer compiler's new warnings.
WERROR ?= ON
CONFIGURE_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR)
# A comma-separated list for -fsanitize=, e.g. address,undefined; empty: none.
SANITIZE ?=
SANITIZE_BUILD ?= build-sanitize
SANITIZE_FLAGS = -fsanitize=$(SANITIZE) -fno-omit-frame-pointer -fno-sanitize-recover=undefined
# g++ 12 with -fsanitize=address warns of std::function members of std::regex
# as maybe uninitialized, in its own headers: a false warning of that build.
SANITIZE_CFLAGS = $(SANITIZE_FLAGS) -Wno-maybe-uninitialized
# Leaks that LeakSanitizer finds in system libraries, not in ours, are
# suppressed by scripts/lsan.supp; the tools the build runs see them too. The
# fault tests preload their shim before the sanitizer's runtime, which then
# must not refuse to start for that.
SANITIZE_ENV = ASAN_OPTIONS=verify_asan_link_order=0 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: play test check build configure deps bench fuzz fuzz-build package clean sanitize-build web test-web bench-web

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CONFIGURE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The player and the demo only, a line a stage; the build's own output goes
# to $(PLAY_LOG), whose end is shown when a stage fails. The saves go to the
# player's data folder, not into the build.
PLAY_LOG = $(BUILD)/play.log
PLAY_SAVES = $${XDG_DATA_HOME:-$$HOME/.local/share}/quenlow/demo
play: deps
	@mkdir -p $(BUILD)
	@echo "Configuring in $(BUILD)"
	@cmake -S . -B $(BUILD) $(CONFIGURE_FLAGS) >$(PLAY_LOG) 2>&1 || { tail -n 20 $(PLAY_LOG); exit 1; }
	@echo "Building the player and the demo (the build's output: $(PLAY_LOG))"
	@cmake --build $(BUILD) -j $(JOBS) --target quenlow demo >>$(PLAY_LOG) 2>&1 || \
	  { grep -B2 -A10 -m5 -E 'error|Error' $(PLAY_LOG) | head -n 40; echo "(all of it in $(PLAY_LOG))"; exit 1; }
	@echo "Playing the demo; its saves go to $(PLAY_SAVES)"
	@$(BUILD)/src/quenlow --game $(DEMO) --save-dir "$(PLAY_SAVES)"

RUN_TESTS = cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test: build fuzz
	@$(RUN_TESTS)

ifeq ($(SANITIZE),)
check: build
	@$(RUN_TESTS)
else
check: sanitize-build
	@cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) $(SANITIZE_CTEST_FLAGS)
endif

# The build of `make check SANITIZE=...`, in a folder of its own.
sanitize-build: deps
	@cmake -S . -B $(SANITIZE_BUILD) $(CONFIGURE_FLAGS) "-DCMAKE_C_FLAGS=$(SANITIZE_CFLAGS)" \
	  "-DCMAKE_CXX_FLAGS=$(SANITIZE_CFLAGS)" "-DCMAKE_EXE_LINKER_FLAGS=$(SANITIZE_FLAGS)" \
	  "-DCMAKE_SHARED_LINKER_FLAGS=$(SANITIZE_FLAGS)" >/dev/null
	@$(SANITIZE_ENV) cmake --build $(SANITIZE_BUILD) -j $(JOBS)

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
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD)
