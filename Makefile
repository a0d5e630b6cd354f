# The two set-up commands: `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
DEMO ?= $(BUILD)/demo
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20

.PHONY: play test build configure deps bench fuzz fuzz-build clean

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/src/quenlow --game $(DEMO)

test: build fuzz
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@scripts/run-benchmarks.sh $(BUILD)

# The fuzz targets, built with clang and the sanitizers, each run briefly.
fuzz-build: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DQUENLOW_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	@scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
