#!/usr/bin/env bash
# The peak resident memory of a 20 s throttle-open TestTrack ride in the window, the median of a few
# runs, and where the memory lies at the peak (heap, other anonymous memory, the GL driver's and
# other libraries' mapped files, thread stacks). Without a display a private Xvfb (1280 x 720) is
# started. A measurement, not a test: it prints figures and fails only when the game does.
#
#   tools/ride-memory.sh [BINARY] [RUNS]      (default build/release/kickstand, 3 runs)
#   SCENE=Widgets FRAMES=600 tools/ride-memory.sh
set -euo pipefail
binary=${1:-build/release/kickstand}
runs=${2:-3}
scene=${SCENE:-TestTrack}
frames=${FRAMES:-1200}
[ -x "$binary" ] || { echo "no game at $binary (cmake --build --preset release --target kickstand)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
. "$(dirname "$0")/private-display.sh"
start_private_display 140 180 1280x720
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
echo "0.0 down Up" >"$work/throttle.txt"

# Resident kB of one process by kind of mapping, from /proc/PID/smaps.
breakdown() {
  awk '
    /^[0-9a-f]+-[0-9a-f]+ / {
      name = (NF >= 6) ? $6 : ""
      if (name == "[heap]") kind = "heap"
      else if (name == "[stack]" || name ~ /^\[stack/) kind = "main_stack"
      else if (name == "") kind = "anonymous"
      else if (name ~ /libLLVM/) kind = "llvm_lib"
      else if (name ~ /dri\/|libGL|libglapi|libgallium/) kind = "gl_driver_lib"
      else if (name ~ /^\/SYSV/) kind = "shared_image"
      else if (name ~ /^\//) kind = "other_files"
      else kind = "other"
      next
    }
    /^Rss:/ { kb[kind] += $2; total += $2 }
    END {
      printf "rss_kb=%d", total
      n = split("heap anonymous llvm_lib gl_driver_lib shared_image other_files main_stack other", order, " ")
      for (i = 1; i <= n; i++) if (order[i] in kb) printf " %s=%d", order[i], kb[order[i]]
      printf "\n"
    }' "/proc/$1/smaps" 2>/dev/null
}

peaks=()
for run in $(seq "$runs"); do
  "$binary" --scene "$scene" --input-script "$work/throttle.txt" --frames "$frames" --stats \
    --data-dir "$work/data" >"$work/out.txt" 2>&1 &
  pid=$!
  hwm=0 best_rss=0 best_split="" ticks=0
  while kill -0 "$pid" 2>/dev/null; do
    h=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$h" ] && hwm=$h
    # The split is taken every half second (reading smaps costs a little), kept where RSS was highest.
    if [ $((ticks % 5)) -eq 0 ]; then
      r=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
      if [ -n "$r" ] && [ "$r" -gt "$best_rss" ]; then
        split=$(breakdown "$pid")
        [ -n "$split" ] && best_rss=$r best_split=$split
      fi
    fi
    ticks=$((ticks + 1))
    sleep 0.1
  done
  if ! wait "$pid"; then
    echo "the game failed:" >&2
    tail -5 "$work/out.txt" >&2
    exit 1
  fi
  # The last status read may precede the highest smaps sample by a moment.
  [ "$best_rss" -gt "$hwm" ] && hwm=$best_rss
  peaks+=("$hwm")
  echo "run $run: peak_rss_kb=$hwm  at the highest sample: $best_split"
  echo "  $(tail -1 "$work/out.txt")"
done
median=$(printf '%s\n' "${peaks[@]}" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}')
echo "ride_memory scene=$scene frames=$frames runs=$runs peak_rss_kb_median=$median ($((median / 1024)) MB)" \
  "load=$(cut -d' ' -f1-3 /proc/loadavg)"
