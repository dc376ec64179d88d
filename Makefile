# Entry points; each installs what is missing first, then builds with CMake.
# `make test` is what CI runs (.ci/run): the suite, the thread test under
# ThreadSanitizer and every fuzz target over its seeds.
JOBS  ?= $(shell nproc)
BUILD ?= build
# Seconds per fuzz target: `make fuzz` explores; `make test` replays the seeds.
FUZZ_SECONDS ?= 180
# CI replays every seed once (0 s): a seed that regresses fails the run;
# exploring for new faults is `make fuzz`'s job.
CI_FUZZ_SECONDS ?= 0

.PHONY: deps demo test test-suite test-asan test-tsan fuzz fuzz-build bench build clean

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	./$(BUILD)/demo

test: test-suite test-tsan
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(CI_FUZZ_SECONDS)

test-suite: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

# Leaks are faults too: each test binary runs whole once (tests that share a
# process find each other's leftovers and tag counts), then test by test.
# fast_unwind_on_malloc=0 gives whole stacks, so that the suppressions of
# OCCT's own leaks on damaged shapes in tests/asan.supp match their frames
# (the suite itself needs none; the fuzz targets use the same file).
ASAN_RUN = ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 \
           LSAN_OPTIONS=suppressions=$(CURDIR)/tests/asan.supp:print_suppressions=0

test-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DNOX_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	bash scripts/run-whole.sh build-asan/tests $(JOBS) $(ASAN_RUN)
	$(ASAN_RUN) ctest --test-dir build-asan -j $(JOBS) --output-on-failure

# The library under ThreadSanitizer, in a build of its own: the test of host
# threads modelling, saving and restoring at once, and the platform, session
# and body tests (the lock, its owner word, saving with other threads about).
# Any race report fails the run.
TSAN_TESTS = test_threads test_platform test_session test_brep
test-tsan: deps
	CXX=g++ cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOX_TSAN=ON
	cmake --build build-tsan -j $(JOBS) --target $(TSAN_TESTS)
	bash scripts/run-whole.sh build-tsan/tests 1 \
	  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 -- $(TSAN_TESTS)

fuzz-build: deps
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOX_FUZZ=ON -DNOX_SANITIZE=ON
	cmake --build build-fuzz -j $(JOBS) --target fuzz_restore fuzz_restore_file fuzz_bspline

# Every target at once for FUZZ_SECONDS from its seeds; a crash, a leak, a
# timeout (10 s on one input) or 2 GB of memory fails the run.
fuzz: fuzz-build
	bash scripts/run-fuzz.sh build-fuzz $(FUZZ_SECONDS) \
	  fuzz_restore=tests/fuzz/corpus \
	  fuzz_restore_file=tests/fuzz/corpus-file \
	  fuzz_bspline=tests/fuzz/corpus-bspline

# Speed goals: each benchmark times the library beside plain OCCT in one run.
bench:
	@NOX_WITH_BENCH=1 bash scripts/install-deps.sh
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DNOX_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/benchmarks/bench_*; do echo "== $$b"; ./$$b || exit 1; done

clean:
	rm -rf build build-asan build-tsan build-fuzz build-bench
