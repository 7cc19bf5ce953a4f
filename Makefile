# Two commands matter on a fresh machine: `make run` and `make test`.
# Both install the Debian packages they need first.

BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 30
# -noreset: an X server resets when its last client leaves and refuses the
# clients that arrive meanwhile, which is every display test started right
# after the one before it ended.
XVFB := xvfb-run -a -s "-screen 0 1920x1080x24 -noreset"
export LIBGL_ALWAYS_SOFTWARE := 1

.PHONY: deps configure build run test unit-tests asan tsan fuzz bench screenshot clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DZOR_WERROR=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD) && ./solitaire

# Every test: the plain build (display tests under Xvfb), the address and
# undefined-behaviour sanitizer build, the thread sanitizer build of the
# threaded tests, and a short run of every fuzz target.
test: unit-tests asan tsan fuzz

# The display tests talk to a virtual X server; a test that it still refuses
# on a busy machine gets a second attempt (a real fault fails both), and the
# run ends by naming every test that needed one.
DISPLAY_REPEAT = --repeat until-pass:2
DISPLAY_TESTS = bash $(CURDIR)/scripts/run-display-tests.sh $(DISPLAY_REPEAT)

unit-tests: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE display
	cd $(BUILD) && $(XVFB) $(DISPLAY_TESTS)

asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DZOR_SANITIZE="address;undefined" -DZOR_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS) -LE display
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 $(XVFB) $(DISPLAY_TESTS)

tsan: deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DZOR_SANITIZE=thread -DZOR_BENCH=OFF -DZOR_TOOLS=OFF
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target all_thread_tests
	cd $(TSAN_BUILD) && TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/scripts/tsan.supp" ctest --output-on-failure -j $(JOBS) -L threads --no-tests=ignore

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DZOR_FUZZ=ON -DZOR_SANITIZE=address \
	    -DZOR_TESTS=OFF -DZOR_BENCH=OFF -DZOR_TOOLS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	bash scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The frame benchmark: the game idle on its title, idle in a level and busy
# in a level, beside an empty 60 Hz window loop, under Xvfb, interleaved over
# BENCH_ROUNDS rounds. It prints figures and checks none; CI does not run it.
BENCH_ROUNDS ?= 5

bench: build
	$(XVFB) python3 tools/bench/frame_bench.py --build $(BUILD) --rounds $(BENCH_ROUNDS)

# A test scene of the generated content (cards, a button, a line of each font)
# shown under Xvfb; the screen is saved as $(BUILD)/screenshot.png.
screenshot: build
	cd $(BUILD) && xvfb-run -a -s "-screen 0 1024x768x24" sh -c \
	    './tools/screenshot/content_scene Resources 5 & sleep 3; \
	     xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > screenshot.png; wait'
	@echo "Saved $(BUILD)/screenshot.png"

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
