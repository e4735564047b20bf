#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# Takes the screenshots the AppStream metainfo shows, from the real game in a 640x480 window
# under a virtual X server with real key events: the game in play, the menu over the paused
# game, and the sound options page. Writes playing.png, menu.png and options.png.
# Usage: take_screenshots.sh RUN_DIR [OUT_DIR]   (OUT_DIR defaults to dist/screenshots)
set -uo pipefail
tools="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
run_dir="$(realpath "$1")"
out="$(realpath "${2:-$tools/../dist/screenshots}")"
# shellcheck source=tools/xvfb_game_session.sh
. "$tools/xvfb_game_session.sh"
begin_game_session "$run_dir" screenshots
start_game_with_window SDL_AUDIODRIVER=dummy
cd "$work/game" || fail "no run folder"

# shot NAME: the window's 640x480 frame as Xvfb shows it.
shot() {
    sleep 0.4
    local x y
    x="$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print $4 }')"
    y="$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ { print $4 }')"
    python3 "$tools/screen_to_png.py" "$work/Xvfb_screen0" "$x" "$y" 640 480 "$out/$1.png" ||
        fail "no screenshot $1"
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before $1"
}

# Play a few seconds: turn, thrust and fire, so shots and broken rocks are on the screen.
sleep 2
xdotool keydown space
hold Left 0.5
hold Up 0.6
hold Right 0.3
sleep 0.8
xdotool keyup space
shot playing
# The menu over the game; then SETTINGS (the fifth item), SOUND OPTIONS (its third).
press Escape
shot menu
for _ in 1 2 3 4; do press Down; done
press Return
press Down; press Down; press Return
shot options
echo "screenshots: playing.png, menu.png and options.png in $out"
