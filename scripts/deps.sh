#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run (gettext: the build
# compiles the translations with msgfmt).
# As root it runs apt-get; otherwise it prints the one line to run and fails.
set -euo pipefail
pkgs=(g++ make cmake pkg-config
      libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libfreetype-dev libharfbuzz-dev
      fonts-comfortaa googletest libgtest-dev libgmock-dev libbenchmark-dev
      gettext desktop-file-utils appstream lintian)
# Extra packages for one command (the fuzzers want clang, the web build emscripten and
# chromium) may be named on the command line.
pkgs+=("$@")
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true
  apt-get install -y -qq "${missing[@]}"
else
  echo "Missing packages. Install them with:"
  echo "  sudo apt-get install ${missing[*]}"
  exit 1
fi
