#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# The whole test suite: a normal and an address+undefined-sanitizer build with every unit test
# (the hour-long scripted session among them) in both; the real game started headless, with
# broken data headless, and played with real key events under a virtual X server (bare and
# under a window manager, and as an installed game started from elsewhere); the browser build in
# headless Chromium (the desktop's recordings replayed in the page among them); and every file
# reader fuzzed for a bounded time under the sanitizers, seeded from the third-party corpora
# kept with the tests (tests/corpora) and the game's own data. Every build treats warnings as
# errors and asks for the tests by name, whatever an earlier configuration of the same folder
# chose. Any failure or fuzzer finding fails the run. Expects the packages of brakmoor.sh to be
# present.
#   BRAKMOOR_FUZZ_SECONDS  time per fuzz target (default 60; 0 skips fuzzing)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs="$(nproc)"
fuzz_seconds="${BRAKMOOR_FUZZ_SECONDS:-60}"
started=$SECONDS

stage() { printf '== %s (%dm%02ds)\n' "$1" $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60)); }

stage "lint: licences, the layer table, the C++ style and the scripts (tools/lint.sh)"
tools/lint.sh

stage "normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAKMOOR_WERROR=ON \
      -DBRAKMOOR_TESTS=ON -DBRAKMOOR_BENCH=ON >/dev/null
cmake --build build -j "$jobs"

stage "sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRAKMOOR_SANITIZE=ON \
      -DBRAKMOOR_WERROR=ON -DBRAKMOOR_TESTS=ON -DBRAKMOOR_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

stage "unit tests (sanitized)"
(cd build-asan && ctest --no-tests=error -j "$jobs" -LE 'e2e|lint|web' --output-on-failure)

stage "the real game: headless, broken data, real key events and both desktops under X"
(cd build && ctest --no-tests=error -L e2e --output-on-failure)

stage "the browser build, and the page in headless Chromium"
tools/build_web.sh
(cd tests/platform/host/web && npm ci --no-audit --no-fund --loglevel=error)
(cd build && ctest --no-tests=error -L web --output-on-failure)

stage "unit tests"
(cd build && ctest --no-tests=error -j "$jobs" -LE 'e2e|web' --output-on-failure)

if [ "$fuzz_seconds" -gt 0 ]; then
    stage "fuzzing every file reader, ${fuzz_seconds}s each"
    tools/fuzz_all.sh "$fuzz_seconds"
fi

stage "all tests passed"
