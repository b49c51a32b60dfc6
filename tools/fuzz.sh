#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang and runs each for SECONDS (default 60), all at once.
# Each target grows its own corpus in build/fuzz/corpus/<name>, seeded from fuzz/corpus/<name>; a
# crash leaves its input in build/fuzz/crashes/ and fails the run (make it a regular test).
#   tools/fuzz.sh [SECONDS] [--build-only]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=$root/build/fuzz
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
if [ "${2:-}" = "--build-only" ] || [ "$seconds" = "--build-only" ]; then exit 0; fi

mkdir -p "$build/crashes"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
pids=()
names=()
for exe in "$build"/*_fuzzer; do
  name=$(basename "$exe" _fuzzer)
  corpus=$build/corpus/$name
  mkdir -p "$corpus"
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$name-" "$corpus" "$root/fuzz/corpus/$name" >"$build/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$name.log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz: $name passed ($runs runs in ${seconds} s)"
  else
    echo "fuzz: $name FAILED (see $build/$name.log and $build/crashes/)"
    failed=1
  fi
done
exit $failed
