#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds every libFuzzer target (fuzz/*_fuzzer.cpp) with clang, the address and the
# undefined-behaviour sanitizers in build-fuzz/, and runs each for a bounded time. Seeds: the
# third-party corpora kept with the tests (tests/corpora) and the game's own generated data
# (build/game, when the normal build has made it). A finding ends the run with status 1; the
# input is left in build-fuzz/findings/<target>/. Usage: fuzz_all.sh [SECONDS_PER_TARGET]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds="${1:-60}"
corpora="tests/corpora"

targets=()
for source in fuzz/*_fuzzer.cpp; do targets+=("$(basename "$source" .cpp)"); done
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBRAKMOOR_FUZZ=ON -DBRAKMOOR_TESTS=OFF -DBRAKMOOR_BENCH=OFF -DBRAKMOOR_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"

seeds_for() {
    case "$1" in
        bmp_file_fuzzer) echo "$corpora/bmp-suite build/game/grp" ;;
        wave_file_fuzzer) echo "$corpora/wav-jl $corpora/wav-scipy build/game/sfx" ;;
        midi_file_fuzzer) echo "$corpora/midi-jazz-soft build/game/sfx" ;;
        settings_file_fuzzer) echo "tests/settings/seeds" ;;
        recording_file_fuzzer) echo "tests/replays" ;;
        *) echo "" ;;
    esac
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
found=0
for target in "${targets[@]}"; do
    work="build-fuzz/corpus/$target"
    findings="build-fuzz/findings/$target"
    mkdir -p "$work" "$findings"
    seeds=()
    for dir in $(seeds_for "$target"); do
        if [ -d "$dir" ]; then seeds+=("$dir"); fi
    done
    echo "fuzzing $target for ${seconds}s from ${#seeds[@]} seed folders"
    # Files beyond 256 kB are cut to that length: every header and chunk walk is reached well
    # within it, and short inputs keep the run fast. A reader that allocates what a length
    # field claims rather than what the input holds is a finding: no single allocation may
    # pass 64 MB (the largest image the BMP reader accepts, 16 M pixels, stays within it).
    if ! "build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -malloc_limit_mb=64 \
            -max_len=262144 -print_final_stats=1 -artifact_prefix="$findings/" \
            "$work" "${seeds[@]}" >"build-fuzz/$target.log" 2>&1; then
        echo "$target found a fault; the input is in $findings/:" >&2
        grep -E "ERROR|SUMMARY|Test unit written|runtime error" "build-fuzz/$target.log" >&2 || true
        found=1
    else
        grep -E "^stat::(number_of_executed_units|new_units_added)" "build-fuzz/$target.log" || true
    fi
done
exit "$found"
