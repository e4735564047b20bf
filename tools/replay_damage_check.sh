#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# What the program answers to a damaged recording, run as the player would: one byte flipped in
# the body or the header, a file of random bytes, a missing file, a device, a file too large
# and an empty file name exit with 2 (or 3) and a message; a file cut short after its header
# replays to its last whole frame, says so and exits with 4.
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
# The format version's field: damage, not another version.
cp "$recording" "$work/version.rec"
printf '\001' | dd of="$work/version.rec" bs=1 seek=9 conv=notrunc status=none
expect "format version flipped" "$work/version.rec" 2 "damaged at byte 0 .its header"
# What is no recording is refused at once: a second is plenty (reading /dev/zero to the end of
# the memory took the program down instead).
for device in /dev/zero /dev/urandom; do
    SECONDS=0
    expect "$device" "$device" 2 "not a regular file"
    [ "$SECONDS" -le 1 ] || { echo "$device: took ${SECONDS}s" >&2; failed=1; }
done
truncate -s 600M "$work/huge.rec"
expect "a huge file" "$work/huge.rec" 2 "larger than 32 MiB"
for option in --replay= --record=; do
    "$game" "$option" >/dev/null 2>"$work/err"
    status=$?
    if [ "$status" -ne 2 ] || ! grep -q "needs FILE" "$work/err"; then
        echo "$option: exit status $status, expected 2 with 'needs FILE'" >&2
        failed=1
    fi
done
head -c 4096 /dev/urandom >"$work/random.rec"
expect "random bytes" "$work/random.rec" 2 "not a Brakmoor recording"
expect "missing file" "$work/missing.rec" 2 "cannot open"
head -c 12 "$recording" >"$work/header.rec"
expect "cut inside the header" "$work/header.rec" 2 "stops inside its header"
head -c $((size / 2)) "$recording" >"$work/half.rec"
expect "cut in the middle" "$work/half.rec" 4 "cut short; replayed up to its last whole frame"
# Cut right after its header (the game died at once): no frame to replay, still status 4.
version_length=$(od -An -tu1 -j 12 -N1 "$recording" | tr -d ' ')
head -c $((13 + version_length + 4)) "$recording" >"$work/bare_header.rec"
expect "cut after the header" "$work/bare_header.rec" 4 "cut short"
[ "$failed" -eq 0 ] && echo "damaged recordings: every case answered as expected"
exit "$failed"
