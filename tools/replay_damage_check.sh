#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# What the program answers to a damaged recording, run as the player would: one byte flipped in
# the body, a file of random bytes and a missing file exit with 2 (or 3) and a message; a file
# cut short after its header replays to its last whole frame, says so and exits with 0.
# Usage: replay_damage_check.sh BRAKMOOR_EXECUTABLE RECORDING
set -uo pipefail
game="$(realpath "$1")"
recording="$(realpath "$2")"
tools="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

# expect NAME FILE STATUSES MESSAGE: the replay of FILE ends with one of STATUSES (a regular
# expression) and prints MESSAGE (a regular expression) on stderr.
expect() {
    "$tools/replay_regression.sh" "$game" "$2" >"$work/out" 2>"$work/err"
    local status=$?
    if ! [[ "$status" =~ ^($3)$ ]] || ! grep -Eq "$4" "$work/err"; then
        echo "$1: exit status $status, expected $3 with /$4/; stderr:" >&2
        sed 's/^/    /' "$work/err" >&2
        failed=1
    fi
}

size=$(stat -c %s "$recording")
for at in 40 $((size / 3)) $((size / 2)) $((size - 10)); do
    cp "$recording" "$work/flipped.rec"
    byte=$(od -An -tu1 -j "$at" -N1 "$recording" | tr -d ' ')
    printf "$(printf '\\%03o' $((byte ^ 0x5A)))" |
        dd of="$work/flipped.rec" bs=1 seek="$at" conv=notrunc status=none
    expect "byte $at flipped" "$work/flipped.rec" "2|3" "damaged|diverged"
done
head -c 4096 /dev/urandom >"$work/random.rec"
expect "random bytes" "$work/random.rec" 2 "not a Brakmoor recording"
expect "missing file" "$work/missing.rec" 2 "cannot open"
head -c 12 "$recording" >"$work/header.rec"
expect "cut inside the header" "$work/header.rec" 2 "stops inside its header"
head -c $((size / 2)) "$recording" >"$work/half.rec"
expect "cut in the middle" "$work/half.rec" 0 "cut short; replayed up to its last whole frame"
[ "$failed" -eq 0 ] && echo "damaged recordings: every case answered as expected"
exit "$failed"
