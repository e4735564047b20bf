#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# Records the regression replays kept in tests/replays/ by playing the real game under a
# virtual X server with real key presses (xdotool), each into its own recording. Run it after
# a change that is meant to alter the game, then commit the new recordings.
# Usage: record_replays.sh RUN_DIR [OUT_DIR] [NAME...]   (default OUT_DIR: tests/replays)
# Names: play_minute (a busy minute: turning, firing, thrusting, a screenshot, the ship lost
# and replaced, waves cleared), pause_menu_options (pause and resume, the menu, the options
# page with both volumes and the music source changed).
set -uo pipefail
run_dir="$(realpath "$1")"
tools="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out_dir="$(realpath "${2:-$tools/../tests/replays}")"
shift $(($# < 2 ? $# : 2))
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(play_minute pause_menu_options)
# shellcheck source=tools/xvfb_game_session.sh
. "$tools/xvfb_game_session.sh"
begin_game_session "$run_dir" record_replays
mkdir -p "$out_dir"

# quit_from_main_page: with the menu open on its main page and the cursor on the first item,
# five times DOWN reaches QUIT; ENTER fades and quits, and the game must end with status 0.
quit_from_main_page() {
    for _ in 1 2 3 4 5; do press Down; done
    press Return
    for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game_pid" 2>/dev/null && fail "the game did not quit from the menu"
    wait "$game_pid"; local status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "the recorded game ended with status $status"
}

play_minute() {
    # Round after round: fire while turning, with short bursts of thrust in between.
    local end=$((SECONDS + 60))
    xdotool keydown space
    while [ $SECONDS -lt $end ]; do
        xdotool keydown Left; sleep 1.2; xdotool keyup Left
        xdotool keydown Up; sleep 0.15; xdotool keyup Up
        xdotool keydown Right; sleep 0.7; xdotool keyup Right
        xdotool keydown Down; sleep 0.15; xdotool keyup Down
    done
    xdotool keyup space
    press F1
    sleep 0.3
    [ -f ScrShot.bmp ] || fail "F1 wrote no ScrShot.bmp"
    press Escape
    quit_from_main_page
}

pause_menu_options() {
    xdotool keydown space; xdotool keydown Left; sleep 0.8; xdotool keyup Left
    xdotool keyup space
    press p
    sleep 0.5
    press p
    hold Up 0.3
    # The menu: item 4 opens the settings, whose item 2 is the options page.
    press Escape
    for _ in 1 2 3 4; do press Down; done
    press Return
    press Down; press Down
    press Return
    # Options page: music volume down, sound volume up, the music source one step on.
    hold Left 0.5
    press Down
    hold Right 0.3
    press Down
    press Right
    press Return
    sleep 0.5
    press Escape
    # Back on the settings page: its item 3 returns to the main page, then quit.
    press Down
    press Return
    quit_from_main_page
}

for name in "${names[@]}"; do
    declare -F "$name" >/dev/null || fail "no recording named $name"
    game_args=(--record "$work/$name.rec")
    start_game_with_window SDL_AUDIODRIVER=dummy
    cd "$work/game" || fail "no game folder"
    sleep 1.5
    "$name"
    cp "$work/$name.rec" "$out_dir/$name.rec"
    echo "recorded $out_dir/$name.rec ($(stat -c %s "$out_dir/$name.rec") bytes)"
done
