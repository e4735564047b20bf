#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# The installed game under a virtual X server with real key events, as a player starts it from
# a desktop launcher: installed into a temporary prefix, started from a folder of its own with
# nothing of the game in it, F1 must write a screenshot that shows the game into the player's
# data folder (and nowhere else), and SIGTERM must end the game with status 0.
# Usage: e2e_installed.sh BUILD_DIR
set -uo pipefail
build="$(realpath "$1")"
tools="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tools/xvfb_game_session.sh
. "$tools/xvfb_game_session.sh"
launcher="$(mktemp -d)"
prefix="$(mktemp -d)"
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "installed game: cmake --install failed" >&2; exit 1; }
# The folder the game starts in holds only a link to the installed executable.
ln -s "$prefix/bin/brakmoor" "$launcher/brakmoor"
begin_game_session "$launcher" "installed game"
rm -rf "$launcher"
trap 'end_game_session; rm -rf "$prefix"' EXIT
player="$work/data-home/brakmoor"
start_game_with_window SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data-home"
sleep 1.5

press F1
for _ in $(seq 30); do [ -f "$player/ScrShot.bmp" ] && break; sleep 0.1; done
[ -f "$player/ScrShot.bmp" ] || fail "F1 wrote no ScrShot.bmp into $player"
python3 "$tools/check_screenshot.py" "$player/ScrShot.bmp" || fail "the screenshot does not show the game"
[ "$(ls -A "$work/game")" = brakmoor ] || fail "the game wrote into the folder it was started from"

kill -TERM "$game_pid"
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
wait "$game_pid"; status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "SIGTERM ended the installed game with status $status"
echo "installed game: started from elsewhere, F1 wrote a screenshot into $player, status 0"
