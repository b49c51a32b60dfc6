#!/usr/bin/env bash
# How soon a launch shows the game: starts the game RUNS times in a window (each with a fresh data
# folder, as on a first launch) and prints the minimum, median and maximum of the log's
# "render: first picture after <s> s" and "render: first scene frame after <s> s".
# Usage: tools/first-picture.sh [--runs N] [--exe PATH] [game options...]
# Without a display a private Xvfb (1280 x 720) is started.
set -euo pipefail
runs=5
exe=build/release/kickstand
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --exe) exe=$2; shift 2 ;;
    *) break ;;
  esac
done
[ -x "$exe" ] || { echo "first-picture: no game at $exe (build it: cmake --build build/release --target kickstand)" >&2; exit 2; }
work=$(mktemp -d)
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
. "$(dirname "$0")/private-display.sh"
start_private_display 140 180 1280x720
for i in $(seq "$runs"); do
  "$exe" --frames 20 --data-dir "$work/run$i" "$@" >/dev/null 2>&1 || true
  log="$work/run$i/kickstand.log"
  sed -n 's/.*render: first picture after \([0-9.]*\) s.*/\1/p' "$log" >>"$work/picture"
  sed -n 's/.*render: first scene frame after \([0-9.]*\) s.*/\1/p' "$log" >>"$work/scene"
done
summary() {
  local name=$1 file=$2
  if [ ! -s "$file" ]; then
    echo "$name: no line in any run (no window?)"
    return
  fi
  sort -g "$file" | awk -v name="$name" '{ v[NR] = $1 }
    END { printf "%s: min=%.3f median=%.3f max=%.3f s (%d runs)\n", name, v[1], v[int((NR + 1) / 2)], v[NR], NR }'
}
summary first_picture "$work/picture"
summary first_scene_frame "$work/scene"
