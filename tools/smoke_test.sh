#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# Starts the real game headless (SDL's dummy video and audio), lets it run a few seconds,
# asks it to close with SIGTERM and expects a clean exit with status 0. The player's settings
# come from a scratch folder: a line the game does not know is reported once on stderr and is
# still in the file the exit writes back.
set -uo pipefail
game="$(realpath "$1")"
cd "$(dirname "$game")" || exit 1
config="$(mktemp -d)"
pid=""
# However the script ends, the game it started ends with it and the scratch folder goes.
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$config"' EXIT
trap 'exit 143' INT TERM
mkdir -p "$config/brakmoor"
printf 'music_volume = -1000\nmystery = 1\n' >"$config/brakmoor/settings.ini"
XDG_CONFIG_HOME="$config" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" 2>"$config/err" &
pid=$!
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"; status=$?
    pid=""
    echo "smoke test: the game ended by itself with status $status" >&2
    exit 1
fi
kill -TERM "$pid"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
    echo "smoke test: the game did not end after SIGTERM" >&2
    exit 1
fi
wait "$pid"; status=$?
pid=""
if [ "$status" -ne 0 ]; then
    echo "smoke test: exit status $status after SIGTERM" >&2
    exit 1
fi
settings="$config/brakmoor/settings.ini"
if [ "$(grep -c 'settings.ini:2: unknown key "mystery"' "$config/err")" -ne 1 ]; then
    echo "smoke test: expected one warning for the unknown settings line; stderr was:" >&2
    cat "$config/err" >&2
    exit 1
fi
if ! grep -qx 'mystery = 1' "$settings" || ! grep -qx 'music_volume = -1000' "$settings" ||
        ! grep -qx 'fullscreen = true' "$settings"; then
    echo "smoke test: the settings written at the exit lost something:" >&2
    cat "$settings" >&2
    exit 1
fi
echo "smoke test: ran headless, kept the settings and closed with status 0"
