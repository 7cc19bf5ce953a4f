#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when any is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config
  libsdl2-dev libx11-dev libgl-dev libgl1-mesa-dri libglx-mesa0
  libpugixml-dev zlib1g-dev libminizip-dev liblzo2-dev libboost-dev
  libvorbis-dev libogg-dev libopenal-dev libopenal1
  libstb-dev libgtest-dev libgmock-dev libbenchmark-dev libfreetype-dev fonts-dejavu-core
  xvfb xauth xdotool openbox clang libclang-rt-14-dev
  xdg-utils locales-all
  x11-apps x11-utils netpbm
  python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# apt's and dpkg's lines go to a file, shown whole only when the install fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { "${sudo_cmd[@]}" apt-get update -q && \
       "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log"
  echo "Installing the packages failed."
  exit 1
fi
echo "Installed the missing packages ($(grep -c '^Setting up ' "$log" || true) set up, dependencies included)."
