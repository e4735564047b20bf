#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# The real game with broken data, headless (SDL's dummy drivers): each case must end with exit
# status 1 and the game's own caption and text on stderr.
set -uo pipefail
run_dir="$(realpath "$1")"
work="$(mktemp -d)"
game_pid=""
# However the script ends, the game it started ends with it and the scratch folder goes.
trap '[ -n "$game_pid" ] && kill -TERM "$game_pid" 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 143' INT TERM
export XDG_CONFIG_HOME="$work/config"  # never the user's own settings
failed=0

# case name, how to break the copy, expected stderr line[, most virtual memory in kB]
run_case() {
    local name="$1" breaker="$2" expected="$3" memory="${4:-unlimited}"
    rm -rf "$work/game" && cp -r "$run_dir" "$work/game"
    (cd "$work/game" && eval "$breaker")
    local status
    (cd "$work/game" && ulimit -v "$memory" &&
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec timeout 30 ./brakmoor) \
        >"$work/out" 2>"$work/err" &
    game_pid=$!
    wait "$game_pid"
    status=$?
    game_pid=""
    if [ "$status" -eq 1 ] && grep -qF -- "$expected" "$work/err"; then
        echo "fatal case '$name': status 1, \"$expected\""
    else
        echo "fatal case '$name' FAILED: status $status, stderr:" >&2
        sed 's/^/    /' "$work/err" >&2
        failed=1
    fi
}

not_pcm='python3 - <<PY
data = bytearray(open("sfx/thrust.sfq", "rb").read())
at = data.find(b"fmt ")
data[at + 8:at + 10] = (3).to_bytes(2, "little")  # IEEE float instead of PCM
open("sfx/thrust.sfq", "wb").write(data)
PY'

# An explosion whose data chunk claims 200 MB in a file of about a kilobyte: refused before a
# buffer of that size is made, so the game ends the same way with less memory than the claim.
huge_claim='python3 - <<PY
data = bytearray(open("sfx/explosionbig.sfq", "rb").read())
at = 12
while data[at:at + 4] != b"data":
    size = int.from_bytes(data[at + 4:at + 8], "little")
    at += 8 + size + (size & 1)
data[at + 4:at + 8] = (200 << 20).to_bytes(4, "little")
open("sfx/explosionbig.sfq", "wb").write(data[:at + 8 + 1000])
PY'

run_case "missing menu captions" "rm grp/MenuTxt.gfb" "Error!!!: Bitmap MenuTxt.gfb did not load"
run_case "missing shot sound" "rm sfx/fire2.sfq" "Can't open Wav File!!!: sfx/fire2.sfq"
run_case "thrust sound not PCM" "$not_pcm" "Wave Error: Error: Not WAVE_FORMAT_PCM"
run_case "explosion claims 200 MB" "$huge_claim" "Wave Error: actual bytes read != bytes locked" 190000
exit $failed
