# The two commands a new user types: `make run` and `make test`.
.PHONY: setup run test bench asan format clean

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

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
