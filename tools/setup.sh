#!/usr/bin/env bash
# Installs the Debian packages Kickstand needs to build, test and run.
# `tools/setup.sh fuzz` installs what the fuzz targets need instead (clang with libFuzzer, the
# symbolizer), so the ordinary build never pulls clang in.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang-format ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev zlib1g-dev
  libsdl2-dev libepoxy-dev libbullet-dev libopenal-dev libopenal-data
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-wqy-microhei
  libstb-dev
  xvfb xauth mesa-utils libgl1-mesa-dri libegl-mesa0
)
if [ "${1:-}" = "fuzz" ]; then
  # Debian 12's clang 14: libclang-rt-14-dev holds libFuzzer and the sanitizer runtimes.
  packages=(clang libclang-rt-14-dev llvm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
