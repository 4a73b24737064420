# Front door of the project: every target installs what is missing, configures its CMake tree
# and builds in parallel. `make` alone lists the targets.

SHELL := /bin/bash
.SHELLFLAGS := -eu -o pipefail -c
.DEFAULT_GOAL := help
# The parallelism lives inside each CMake build; the steps of one target run in order.
.NOTPARALLEL:
# cmake --build runs make beneath this one; its directory chatter is noise.
MAKEFLAGS += --no-print-directory

# Knobs, settable on the command line: make run ARGS="--data-dir /tmp/try"
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)
ARGS   ?=
WERROR ?= ON
BENCH  ?= OFF
# Interleaved rounds of the game against the floor window in `make bench`.
ROUNDS ?= 3
# A hung test must not hold CI until its deadline; tests that set their own timeout keep it.
TEST_TIMEOUT ?= 900
# `make serve`: where the browser build is served. HOST=0.0.0.0 opens it to the local network
# (a phone on the same network); the default keeps it to this machine.
HOST ?= 127.0.0.1
PORT ?= 8000
# The browser build's optimisation: Release, or MinSizeRel for the smallest download.
WEB_BUILD_TYPE ?= Release

# Seconds each fuzz target runs in `make fuzz`; kills and runs of `make soak`.
FUZZ_SECONDS ?= 300
SOAK_KILLS   ?= 1000
SOAK_RUNS    ?= 1000

# Build trees
RELEASE_DIR := build/release
ASAN_DIR    := build/asan
DEBUG_DIR   := build/debug
FUZZ_DIR    := build/fuzz
BENCH_OUT   := build/bench
WEB_TREE    := build/web-tree
WEB_DIR     := build/web

# Every configure passes every option, so a tree never keeps a value from an earlier target.
CONFIGURE := cmake -S . -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
# Deferred, so that `bench` can switch BENCH on for the same tree.
RELEASE_CONFIGURE = $(CONFIGURE) -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DBABYRUN_WERROR=$(WERROR) \
	-DBABYRUN_SANITIZE=OFF -DBABYRUN_BENCH=$(BENCH)
# -O1 keeps the sanitizer build quick to compile and run, and dropping NDEBUG keeps asserts on.
# No -Werror here: GCC's sanitizer instrumentation raises warnings the plain build does not.
ASAN_CONFIG := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBABYRUN_SANITIZE=ON -DBABYRUN_WERROR=OFF \
	-DBABYRUN_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g"
DEBUG_CONFIG := -DCMAKE_BUILD_TYPE=Debug -DBABYRUN_SANITIZE=OFF -DBABYRUN_WERROR=OFF -DBABYRUN_BENCH=OFF
# libFuzzer needs clang; every library is instrumented for coverage and the sanitizers, and
# only the fuzz programs are built (no window backend, no tests).
FUZZ_CONFIG := -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBABYRUN_FUZZ=ON \
	-DBABYRUN_SANITIZE=OFF -DBABYRUN_WERROR=OFF -DBABYRUN_BENCH=OFF -DBABYRUN_WITH_SDL=OFF -DBABYRUN_TESTS=OFF \
	-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"

# The browser build: Debian's Emscripten. Its tools run on node and look for acorn where Debian
# puts node packages, which a node from elsewhere does not search by itself.
WEB_ENV := NODE_PATH=/usr/share/nodejs
WEB_CONFIGURE = $(WEB_ENV) emcmake cmake -S . -B $(WEB_TREE) -DCMAKE_BUILD_TYPE=$(WEB_BUILD_TYPE) \
	-DBABYRUN_WERROR=$(WERROR) -DBABYRUN_WEB_DIR=$(CURDIR)/$(WEB_DIR) \
	-DBABYRUN_DESKTOP_BINARY=$(CURDIR)/$(RELEASE_DIR)/babyrun

# Sanitizer reports must fail the test that caused them, leaks included.
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0
# The long-play series runs once in `make test`, in the Release tree; `make soak` plays it long
# under the sanitizers.
ASAN_SKIP := ^LongPlayTest\.
# A tree whose tests went missing must not pass as green.
CTEST := ctest --output-on-failure --no-tests=error -j $(JOBS) --timeout $(TEST_TIMEOUT)
# Windowed tests need an X display; without one they get a virtual one.
XVFB := $(if $(DISPLAY),,$(if $(shell command -v xvfb-run),xvfb-run -a -s "-screen 0 1280x1024x24"))

FORMAT_DIRS := $(wildcard src tests bench tools fuzz)
BENCH_NAMES := $(patsubst bench/%.cpp,bench_%,$(wildcard bench/*.cpp))

.PHONY: help deps build run check test asan debug fuzz soak web serve web-test web-bench bench format tidy sounds clean

help: ## list the targets (what plain `make` prints)
	@echo "Usage: make TARGET [ARGS=\"...\"] [JOBS=N] [WERROR=OFF]"
	@awk 'BEGIN { FS = ":.*## " } /^[a-z-]+:.*## / { printf "  make %-9s %s\n", $$1, $$2 }' $(MAKEFILE_LIST)

deps: ## install the missing Debian packages (scripts/install-deps)
	@scripts/install-deps

build: deps ## configure and build the Release tree in build/release
	$(RELEASE_CONFIGURE)
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: deps ## build Release and start the game (options with ARGS="...")
	$(RELEASE_CONFIGURE)
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target babyrun
	$(RELEASE_DIR)/babyrun $(ARGS)

check: build ## build Release with -Werror and run its tests
	cd $(RELEASE_DIR) && $(XVFB) $(CTEST)

test: check asan web-test ## run every test: the Release tests, the sanitizer tests, the browser tests

asan: deps ## build with AddressSanitizer and UBSan in build/asan and run the tests (no window)
	$(CONFIGURE) -B $(ASAN_DIR) $(ASAN_CONFIG)
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && $(SANITIZER_ENV) $(CTEST) -LE window -E '$(ASAN_SKIP)'

fuzz: ## fuzz the level loader, save record and settings store with libFuzzer, FUZZ_SECONDS (300) each
	@scripts/install-deps fuzz
	$(CONFIGURE) -B $(FUZZ_DIR) $(FUZZ_CONFIG)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_level_file fuzz_save_record fuzz_settings_store
	scripts/run-fuzzers $(CURDIR)/$(FUZZ_DIR) $(FUZZ_SECONDS)

soak: deps ## the long forms: SOAK_KILLS (1000) kills during saves, SOAK_RUNS (1000) runs of long play under the sanitizers
	$(RELEASE_CONFIGURE)
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target babyrun test_e2e_reliability
	$(CONFIGURE) -B $(ASAN_DIR) $(ASAN_CONFIG)
	cmake --build $(ASAN_DIR) -j $(JOBS) --target babyrun test_e2e_reliability
	cd $(RELEASE_DIR) && BABYRUN_LOG=error BABYRUN_SAVE_KILLS=$(SOAK_KILLS) \
		tests/test_e2e_reliability --gtest_filter='CrashDuringSaveTest.*'
	cd $(ASAN_DIR) && $(SANITIZER_ENV) BABYRUN_LOG=error BABYRUN_LONG_PLAY_RUNS=$(SOAK_RUNS) \
		BABYRUN_LONG_PLAY_SETTLE=$$(( $(SOAK_RUNS) / 10 )) \
		tests/test_e2e_reliability --gtest_filter='LongPlayTest.*'

web: deps ## build the browser version (WebGL 2) into build/web with Emscripten
	$(WEB_CONFIGURE)
	$(WEB_ENV) cmake --build $(WEB_TREE) -j $(JOBS)

serve: web ## serve build/web on 127.0.0.1:8000 (HOST=0.0.0.0 PORT=N for a phone on the network)
	scripts/serve-web --dir $(WEB_DIR) --host $(HOST) --port $(PORT)

web-test: build web ## play the browser version in headless Chromium (page, touch, bot run, saves)
	cd $(WEB_TREE) && $(CTEST)

web-bench: web ## first-frame times and frames a second of the browser version in headless Chromium
	node tests/web/web-test.mjs measure --site $(WEB_DIR)

debug: deps ## configure and build the Debug tree in build/debug
	$(CONFIGURE) -B $(DEBUG_DIR) $(DEBUG_CONFIG)
	cmake --build $(DEBUG_DIR) -j $(JOBS)

bench: BENCH = ON
bench: build ## build the benchmarks (Release), run each (build/bench/*.json), then the game against the floor window
	@mkdir -p $(BENCH_OUT)/data
	@[ -n "$(BENCH_NAMES)" ] || echo "bench: no benchmarks in bench/"
	@for name in $(BENCH_NAMES); do \
		exe=$$(find $(RELEASE_DIR) -name "$$name" -type f -perm -u+x -print -quit); \
		if [ -z "$$exe" ]; then echo "bench: $$name was not built" >&2; exit 1; fi; \
		echo "bench: $$exe -> $(BENCH_OUT)/$$name.json"; \
		BABYRUN_DATA_DIR=$(CURDIR)/$(BENCH_OUT)/data "$$exe" \
			--benchmark_out=$(BENCH_OUT)/$$name.json --benchmark_out_format=json; \
	done
	bench/against-floor.py --build $(RELEASE_DIR) --rounds $(ROUNDS) --out $(BENCH_OUT)/against-floor

format: ## clang-format -i every source in src tests bench tools fuzz
	@command -v clang-format >/dev/null || { echo "format: clang-format is missing (apt-get install clang-format)" >&2; exit 1; }
	find $(FORMAT_DIRS) -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 -r clang-format -i

tidy: BENCH = ON
tidy: deps ## clang-tidy: every check over src, the naming check over tests bench tools
	@command -v run-clang-tidy >/dev/null || { echo "tidy: run-clang-tidy is missing (apt-get install clang-tidy)" >&2; exit 1; }
	$(RELEASE_CONFIGURE)
	run-clang-tidy -quiet -p $(RELEASE_DIR) -j $(JOBS) -header-filter='$(CURDIR)/src/' \
		-extra-arg=-Wno-unknown-warning-option -extra-arg=-Wno-error '^$(CURDIR)/src/'
	run-clang-tidy -quiet -p $(RELEASE_DIR) -j $(JOBS) -checks='-*,readability-identifier-naming' \
		-header-filter='$(CURDIR)/(tests|bench|tools)/' -extra-arg=-Wno-unknown-warning-option \
		-extra-arg=-Wno-error '^$(CURDIR)/(tests|bench|tools)/'

sounds: deps ## regenerate assets/Sounds with build/release/gen-sounds
	$(RELEASE_CONFIGURE)
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target gen-sounds
	$(RELEASE_DIR)/gen-sounds --out assets/Sounds

clean: ## remove every build tree (build/)
	rm -rf build
