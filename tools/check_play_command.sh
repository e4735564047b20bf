#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# The README's play command as a player types it, headless (SDL's dummy video and audio):
# ./brakmoor.sh play builds the play configuration (Release) in build-play/ and starts the game;
# the game must be running a few seconds after the build and end with status 0 on SIGTERM.
# The play folder is configured first with warnings as errors, so the player's build is
# checked clean too (the play command leaves that setting as it finds it).
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1
log="$(mktemp)"
play_pid=""
trap '[ -n "$play_pid" ] && kill -KILL "$play_pid" 2>/dev/null; rm -f "$log"' EXIT

cmake -S . -B build-play -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAKMOOR_WERROR=ON >/dev/null || exit 1
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./brakmoor.sh play >"$log" 2>&1 &
play_pid=$!
game="$PWD/build-play/game/brakmoor"
# The play command ends in exec: the same process becomes the game once the build is done.
while [ "$(readlink "/proc/$play_pid/exe" 2>/dev/null)" != "$game" ]; do
    if ! kill -0 "$play_pid" 2>/dev/null; then
        wait "$play_pid"; status=$?
        echo "play command: ended with status $status before the game started:" >&2
        tail -n 40 "$log" >&2
        exit 1
    fi
    sleep 0.5
done
sleep 3
if ! kill -0 "$play_pid" 2>/dev/null; then
    wait "$play_pid"; status=$?
    echo "play command: the game ended by itself with status $status:" >&2
    tail -n 20 "$log" >&2
    exit 1
fi
kill -TERM "$play_pid"
for _ in $(seq 50); do kill -0 "$play_pid" 2>/dev/null || break; sleep 0.1; done
wait "$play_pid"; status=$?
play_pid=""
if [ "$status" -ne 0 ]; then
    echo "play command: exit status $status after SIGTERM" >&2
    tail -n 20 "$log" >&2
    exit 1
fi
echo "play command: built, played headless and closed with status 0"
