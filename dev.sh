#!/usr/bin/env bash
# Set-up, build, run and test in one place, so that a fresh machine and a warm one
# take the same two commands. Usage:
#   ./dev.sh run [game options]   install what is missing, build the game for release
#                                 (build-release/: -O2, stripped, no tests), start it
#   ./dev.sh test                 install what is missing, build, run every test
#   ./dev.sh test --sanitize      the same under AddressSanitizer and UBSan (build-asan/)
#   ./dev.sh bench                build and run the benchmarks: the Google Benchmark programs,
#                                 then the game in a window next to a bare SDL loop (Xvfb)
#   ./dev.sh fuzz [TARGET] [SECONDS]  build the fuzz targets with clang 14 (build-fuzz/) and run
#                                 TARGET (every one by default) for SECONDS each (60); FUZZ_JOBS=N
#                                 runs N fuzzing processes per target
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev librsvg2-dev libfribidi-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji xvfb xauth)

# Only the fuzz command needs clang and its fuzzing runtime.
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

install_missing() {
  local missing=()
  local wanted=("${PACKAGES[@]}" "$@")
  for p in "${wanted[@]}"; do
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

# The game alone, as players get it.
build_release() {
  if [ ! -f build-release/build.ninja ]; then
    cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBT_BUILD_TESTS=OFF >/dev/null
  fi
  cmake --build build-release --target brainteaser
}

cmd=${1:-run}
[ $# -gt 0 ] && shift
case "$cmd" in
  run)
    install_missing
    build_release
    exec ./build-release/brainteaser "$@"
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
    # The window figures are for the game as shipped: the release build, with the bare loop
    # built the same way.
    build_release
    cmake --build build-release --target bt_bare_sdl
    python3 bench/window/window_bench.py --game build-release/brainteaser --bare build-release/bench/bt_bare_sdl
    ;;
  fuzz)
    install_missing "${FUZZ_PACKAGES[@]}"
    target=${1:-all}
    seconds=${2:-60}
    jobs=${FUZZ_JOBS:-1}
    CC=clang-14 CXX=clang++-14 build build-fuzz -DBT_FUZZ=ON -DBT_BUILD_TESTS=OFF -DBT_BUILD_BENCH=OFF
    if [ "$target" = all ]; then
      targets=()
      for f in fuzz/targets/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
    else
      [ -f "fuzz/targets/$target.cpp" ] || { echo "no fuzz target '$target' (fuzz/targets/)" >&2; exit 2; }
      targets=("$target")
    fi
    for t in "${targets[@]}"; do
      # New inputs go to build-fuzz/corpus/<target>; the committed seeds are only read.
      mkdir -p "build-fuzz/corpus/$t" "build-fuzz/artifacts" "build-fuzz/logs/$t"
      echo "== fuzz_$t for ${seconds}s (${jobs} job(s))"
      parallel=()
      # With jobs, each process writes its output to build-fuzz/logs/<target>/fuzz-<n>.log.
      [ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
      (cd "build-fuzz/logs/$t" && LSAN_OPTIONS="suppressions=$PWD/../../../fuzz/lsan.supp" \
        ../../fuzz/fuzz_"$t" -max_total_time="$seconds" -print_final_stats=1 \
        "${parallel[@]}" -artifact_prefix="../../artifacts/$t-" "../../corpus/$t" "../../../fuzz/corpus/$t")
    done
    ;;
  *)
    echo "usage: ./dev.sh run|test [--sanitize]|bench|fuzz [TARGET] [SECONDS]" >&2
    exit 2
    ;;
esac
