#!/usr/bin/env bash
# Set-up, build, run and test in one place, so that a fresh machine and a warm one
# take the same two commands. Usage:
#   ./dev.sh run [game options]   install what is missing, build, start the game
#   ./dev.sh test                 install what is missing, build, run every test
#   ./dev.sh test --sanitize      the same under AddressSanitizer and UBSan (build-asan/)
#   ./dev.sh bench                build and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev librsvg2-dev libfribidi-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji xvfb xauth)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  local dir=$1; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  fi
  cmake --build "$dir"
}

cmd=${1:-run}
[ $# -gt 0 ] && shift
case "$cmd" in
  run)
    install_missing
    build build
    exec ./build/brainteaser "$@"
    ;;
  test)
    install_missing
    if [ "${1:-}" = "--sanitize" ]; then
      build build-asan -DBT_SANITIZE=ON -DBT_BUILD_BENCH=OFF
      ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
    else
      build build
      ctest --test-dir build --output-on-failure -j"$(nproc)"
    fi
    ;;
  bench)
    install_missing
    build build
    ./build/bench/bt_bench "$@"
    ;;
  *)
    echo "usage: ./dev.sh run|test [--sanitize]|bench" >&2
    exit 2
    ;;
esac
