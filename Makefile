# Entry points; each installs what is missing first, then builds with CMake.
JOBS  ?= $(shell nproc)
BUILD ?= build

.PHONY: deps demo test test-asan fuzz bench build clean

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	./$(BUILD)/demo

test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

test-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DNOX_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan -j $(JOBS) --output-on-failure

fuzz:
	@NOX_WITH_FUZZ=1 bash scripts/install-deps.sh
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOX_FUZZ=ON -DNOX_SANITIZE=ON
	cmake --build build-fuzz -j $(JOBS) --target fuzz_restore
	./build-fuzz/tests/fuzz/fuzz_restore -max_total_time=$${FUZZ_SECONDS:-180} tests/fuzz/corpus

# Benchmarks: a release build of its own; each bench_* program runs in turn,
# repeated with the runs interleaved so that load on a shared machine falls
# on both sides of each ratio.
BENCH_ARGS ?= --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
              --benchmark_report_aggregates_only=true
bench:
	@NOX_WITH_BENCH=1 bash scripts/install-deps.sh
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DNOX_BENCH=ON
	cmake --build build-bench -j $(JOBS) --target $$(cd benchmarks && ls bench_*.cpp | sed 's/\.cpp$$//')
	for b in build-bench/benchmarks/bench_*; do $$b $(BENCH_ARGS) || exit 1; done

clean:
	rm -rf build build-asan build-fuzz build-bench
