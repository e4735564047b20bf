#!/usr/bin/env bash
# The whole test suite: a normal and an address+undefined-sanitizer build with every unit test
# (the hour-long scripted session among them) in both; the real game started headless, with
# broken data headless, and played with real key events under a virtual X server; and every
# file reader fuzzed for a bounded time under the sanitizers, seeded from the third-party
# corpora beside the project (../shared/corpora) and the game's own data. Any failure or
# fuzzer finding fails the run. Expects the packages of brakmoor.sh to be present.
#   BRAKMOOR_FUZZ_SECONDS  time per fuzz target (default 60; 0 skips fuzzing)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs="$(nproc)"
fuzz_seconds="${BRAKMOOR_FUZZ_SECONDS:-60}"
corpora="../shared/corpora"
started=$SECONDS

stage() { printf '== %s (%dm%02ds)\n' "$1" $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60)); }

stage "normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

stage "sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRAKMOOR_SANITIZE=ON \
      -DBRAKMOOR_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

stage "unit tests (sanitized)"
(cd build-asan && ctest --no-tests=error -j "$jobs" --output-on-failure)

stage "headless start of the real game"
tools/smoke_test.sh build/game/brakmoor

stage "broken data, headless"
tools/e2e_fatal.sh build/game

stage "real key events under a virtual X server"
tools/e2e_xvfb.sh build/game
if [ -x tests/menu/e2e_menu.sh ]; then
    tests/menu/e2e_menu.sh build/game
fi

stage "unit tests"
(cd build && ctest --no-tests=error -j "$jobs" --output-on-failure)

if [ "$fuzz_seconds" -gt 0 ]; then
    stage "fuzzer build (clang)"
    targets=()
    for source in fuzz/*_fuzzer.cpp; do targets+=("$(basename "$source" .cpp)"); done
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DBRAKMOOR_FUZZ=ON -DBRAKMOOR_TESTS=OFF -DBRAKMOOR_BENCH=OFF >/dev/null
    cmake --build build-fuzz -j "$jobs" --target "${targets[@]}"

    [ -d "$corpora" ] || echo "warning: $corpora is missing; fuzzing from the game's own data only"
    # Seeds per target: the third-party corpus, the game's own files of that kind, and the
    # inputs that once broke the reader (kept beside its tests).
    seeds_for() {
        case "$1" in
            bmp_file_fuzzer) echo "$corpora/bmp-suite build/game/grp tests/platform/bmp_findings" ;;
            wave_file_fuzzer) echo "$corpora/wav-jl $corpora/wav-scipy build/game/sfx tests/sound/wave_findings" ;;
            midi_file_fuzzer) echo "$corpora/midi-jazz-soft build/game/sfx tests/music/midi_findings" ;;
        esac
    }
    found=0
    for target in "${targets[@]}"; do
        stage "fuzzing $target for ${fuzz_seconds}s"
        work="build-fuzz/corpus/$target"
        findings="build-fuzz/findings/$target"
        mkdir -p "$work" "$findings"
        seeds=()
        for dir in $(seeds_for "$target"); do [ -d "$dir" ] && seeds+=("$dir"); done
        if ! "build-fuzz/fuzz/$target" -max_total_time="$fuzz_seconds" -timeout=10 \
                -rss_limit_mb=2048 -max_len=262144 -print_final_stats=1 \
                -artifact_prefix="$findings/" "$work" "${seeds[@]}" \
                >"build-fuzz/$target.log" 2>&1; then
            echo "$target found a fault; the input is in $findings/:" >&2
            grep -E "ERROR|SUMMARY|Test unit written" "build-fuzz/$target.log" >&2 || true
            found=1
        else
            grep -E "^stat::(number_of_executed_units|new_units_added)" "build-fuzz/$target.log" || true
        fi
    done
    [ "$found" -eq 0 ] || exit 1
fi

stage "all tests passed"
