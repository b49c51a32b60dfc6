# Sourced by the tools that need a display: without one, starts a private Xvfb on the first free
# display number in FIRST..LAST at SIZE (e.g. 1280x720), exports DISPLAY and sets xvfb_pid for the
# caller's clean-up. With a display already set, or no Xvfb installed, does nothing.
start_private_display() {
  local first=$1 last=$2 size=$3 n
  xvfb_pid=""
  [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null || return 0
  for n in $(seq "$first" "$last"); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
      return 0
    fi
  done
}
