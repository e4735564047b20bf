#!/usr/bin/env bash
# The whole test suite: a normal and an address+undefined-sanitizer build, every unit test in
# both, and the real game started headless. Expects the packages of brakmoor.sh to be present.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs="$(nproc)"

echo "== normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

echo "== sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRAKMOOR_SANITIZE=ON \
      -DBRAKMOOR_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

echo "== unit tests (sanitized)"
(cd build-asan && ctest --no-tests=error -j "$jobs" --output-on-failure)

echo "== headless start of the real game"
tools/smoke_test.sh build/game/brakmoor

echo "== unit tests"
(cd build && ctest --no-tests=error -j "$jobs" --output-on-failure)
