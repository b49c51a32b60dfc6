#!/usr/bin/env bash
# Runs the whole suite with ctest. Window tests need a display: without one, a private Xvfb is started.
set -euo pipefail
build_dir=${1:-build/dev}
ctest_args=()
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
. "$(dirname "$0")/private-display.sh"
start_private_display 90 130 1280x800
# Audio tests use OpenAL Soft's null device where there is no sound card.
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
# Sanitizer builds: leaks inside system libraries' own caches are not reported.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp:print_suppressions=0}
if grep -qs '^KS_SANITIZE:BOOL=ON' "$build_dir/CMakeCache.txt"; then
  # The GL driver stays loaded in these builds (so its caches can be named), and Mesa stops its worker
  # threads from an exit handler that races the leak check (LeakSanitizer's tracer then crashes):
  # render on the calling thread and keep no shader-cache thread.
  export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
  export MESA_SHADER_CACHE_DISABLE=${MESA_SHADER_CACHE_DISABLE:-true}
  # The minutes-long rides (soaks, every course's autopilot run, the City's night views) run in the dev
  # pass; under the sanitizers they would take most of CI's time for code the shorter tests reach too.
  long_rides='Soak|TenMinutes|EveryCourse|EveryViewKeepsToTheFrameBudget'
  # At this test's exit LeakSanitizer's tracer crashes on a dynamic-TLS block of the GL driver's that it
  # cannot read (the test itself passes): it runs under ASan and UBSan without the leak check.
  tracer_crash='LevelWindow.ThePlateauOverTheCoast'
  ctest_args+=(-E "$long_rides|$tracer_crash")
  # The same tracer now and then crashes at exit in other window tests after every test of the process
  # passed; a real leak or fault fails the second run too.
  ctest_args+=(--repeat until-pass:2)
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    ctest --test-dir "$build_dir" --output-on-failure -R "^$tracer_crash\$"
fi
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "${ctest_args[@]}"
