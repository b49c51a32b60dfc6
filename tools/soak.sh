#!/usr/bin/env bash
# Soak: rides a scene with random keys under the ASan build for MINUTES of game time and reports,
# per minute, the resident memory, the live objects and the warnings and errors logged.
#   tools/soak.sh SCENE MINUTES [SEED]
# Exit code: the game's (non-zero when ASan, UBSan or LeakSanitizer found something, or a run failed).
set -euo pipefail
scene=${1:?usage: tools/soak.sh SCENE MINUTES [SEED]}
minutes=${2:?usage: tools/soak.sh SCENE MINUTES [SEED]}
seed=${3:-1}
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${KS_SOAK_EXE:-$root/build/asan/kickstand}
if [ ! -x "$exe" ]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan --target kickstand
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/ks-soak-$scene-XXXXXX")
script=$work/keys.txt
# Random presses and releases of the riding keys, a few a second, each key released again later.
awk -v seconds=$((minutes * 60)) -v seed="$seed" 'BEGIN {
  srand(seed);
  n = split("Up,Down,Left,Right,Space,Right Shift,R,2,F,V,E,Q,Z,X", keys, ",");
  for (t = 0.5; t < seconds; t += 0.05 + rand() * 0.6) {
    k = keys[int(rand() * n) + 1];
    printf "%.3f down %s\n", t, k;
    printf "%.3f up %s\n", t + 0.05 + rand() * 2.0, k;
  }
}' > "$script"

frames=$((minutes * 3600))
log=$work/run.log
export ALSOFT_DRIVERS=null
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tools/lsan.supp:print_suppressions=0}
# A small quarantine, so the memory column shows growth of the game, not of ASan's freed-memory pool.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=16}
start=$(date +%s)
set +e
"$exe" --headless --scene "$scene" --frames "$frames" --frame-dt 0.016666667 --report-every 60 \
  --input-script "$script" --data-dir "$work/data" --stats >"$work/stdout.txt" 2>"$log"
status=$?
set -e
end=$(date +%s)

echo "soak: $scene, $minutes min of game time in $((end - start)) s wall, exit $status (files in $work)"
awk '
  /^\[warning\]/ { warnings++ }
  /^\[error\]/ { errors++ }
  /^\[info\] report: / {
    for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
    printf "minute %3d  rss_mb %7.1f  objects %6d  warnings %4d  errors %4d\n",
           v["sim_seconds"] / 60, v["rss_kb"] / 1024, v["objects"], warnings, errors
    warnings = 0; errors = 0
  }
  /ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:/ { sanitizer++ }
  END { printf "sanitizer reports: %d\n", sanitizer }
' "$log"
tail -n 1 "$work/stdout.txt"
exit "$status"
