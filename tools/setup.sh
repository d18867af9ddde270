#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need. Idempotent:
# only missing packages are installed, and apt's lists are refreshed only then.
set -euo pipefail
packages=(
  # build: compilers, the sanitizer runtimes of g++, clang with libFuzzer (tools/fuzz.sh),
  # the formatter and git (tools/check_format.sh lists the files through git)
  cmake ninja-build pkg-config g++ libasan8 libubsan1 clang libclang-rt-14-dev clang-format git
  # libraries (headers and the run-time libraries the programs load)
  zlib1g-dev zlib1g libssl-dev libssl3 nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # the window: SDL2 and SDL2_ttf, libGL with Mesa's GLX and software renderer, the text font
  libsdl2-dev libsdl2-2.0-0 libsdl2-ttf-dev libsdl2-ttf-2.0-0 libgl-dev libgl1 libglx-mesa0 libgl1-mesa-dri
  fonts-wqy-microhei
  # the window tests and benchmarks run on a private X server (Xvfb; xvfb-run needs xauth)
  xvfb xauth
  # sound: the audio drivers SDL2 plays through (ALSA, PulseAudio); CI uses SDL's disk driver or
  # the headless mixer, which need nothing more
  libasound2 libpulse0
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
