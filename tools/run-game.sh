#!/usr/bin/env bash
# Starts the game. Without a display (a bare server) it runs headless and says so.
set -euo pipefail
exe=$1
shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "run: no display found; running headless (add a display to see the game window)"
  exec "$exe" --headless --frames 600 --stats "$@"
fi
exec "$exe" "$@"
