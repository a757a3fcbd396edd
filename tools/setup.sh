#!/usr/bin/env bash
# Installs what is missing on a Debian machine, builds, and then either starts the game
# (`run`) or runs every test (`test`).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
# DejaVu is Debian's usual desktop face (without it the default font falls back to a
# monospaced one); Liberation stands in for Arial, which the labels name. The window tests
# measure text in these two faces and skip those checks, saying why, without them.
packages=(cmake g++ make qt6-base-dev libgl-dev libxcb1-dev fonts-dejavu-core fonts-liberation2)
# The end-to-end tests: their own X server, input, screenshots, the accessibility tree and
# two window managers to run under: GNOME's metacity, which answers frame requests, and
# KDE's KWin with its Breeze title bars, which does not.
if [ "$mode" = test ]; then
  packages+=(xvfb xdotool x11-utils imagemagick dbus at-spi2-core python3-pyatspi metacity
             kwin-x11 kwin-style-breeze)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)

case "$mode" in
run)
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DTARNQUILL_BENCH=OFF
  cmake --build build -j"$jobs"
  exec ./build/tarnquill
  ;;
test)
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j"$jobs"
  (cd build && ctest --output-on-failure -j"$jobs" -LE e2e)
  (cd build && ctest --output-on-failure -L e2e)
  # The unit and window tests once more under AddressSanitizer and UBSan.
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTARNQUILL_SANITIZE=ON -DTARNQUILL_BENCH=OFF
  cmake --build build-asan -j"$jobs"
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
     ctest --output-on-failure -j"$jobs" -LE e2e)
  ;;
*)
  echo "usage: $0 run|test" >&2
  exit 2
  ;;
esac
