# The two commands a new user types: `make run` and `make test`.
.PHONY: setup run test bench asan fuzz ci format clean

JOBS ?= $(shell nproc)

setup:
	@tools/setup.sh

run: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target kickstand
	tools/run-game.sh build/release/kickstand $(ARGS)

test: setup
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)
	tools/run-tests.sh build/dev

bench: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target kickstand-bench kickstand
	build/release/bench/kickstand-bench $(ARGS)

asan: setup
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	tools/run-tests.sh build/asan

# What CI runs: the suite, the suite again under ASan and UBSan, and a build of the fuzz targets.
ci: test asan
	tools/setup.sh fuzz
	tools/fuzz.sh --build-only

# libFuzzer targets (clang), each run for 60 s; FUZZ_SECONDS changes that.
fuzz: setup
	tools/setup.sh fuzz
	tools/fuzz.sh $(or $(FUZZ_SECONDS),60)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
