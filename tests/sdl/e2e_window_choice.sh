#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# The window the real game opens, under the openbox window manager: on a 640x480 screen a
# window, whose title bar would push the frame's bottom rows off the screen, becomes full
# screen; on a large screen --window and --fullscreen choose the mode of a recorded and of a
# replayed game over BRAKMOOR_WINDOWED, as they do for any game.
# Usage: e2e_window_choice.sh BUILD_DIR
set -uo pipefail
build="$(realpath "$1")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
recording="$(realpath "$here/../replays/play_minute.rec")"
. "$here/../../tools/xvfb_game_session.sh"
begin_game_session "$build/game" "e2e window choice"
session_wm=wm

# expect_geometry PATTERN WHAT: the window's geometry matches PATTERN within 20 s and still
# does a second later (a window manager may move it after it first appears).
expect_geometry() {
    local now=""
    for _ in $(seq 200); do
        now="$(geometry)"
        # shellcheck disable=SC2053
        [[ "$now" == $1 ]] && break
        sleep 0.1
    done
    sleep 1
    now="$(geometry)"
    # shellcheck disable=SC2053
    [[ "$now" == $1 ]] || fail "$2: the window is at '$now', not '$1'"
}

session_screen=640x480
game_args=()
start_game_with_window SDL_AUDIODRIVER=dummy BRAKMOOR_WINDOWED=1
expect_geometry "0 0 640 480" "a window on a 640x480 screen"
grep -q "does not fit on this screen; playing in full screen" "$work/err" ||
    fail "a window on a 640x480 screen: stderr does not say why it is full screen"

session_screen=1280x1024
game_args=(--replay "$recording" --window)
start_game_with_window SDL_AUDIODRIVER=dummy BRAKMOOR_WINDOWED=0
expect_geometry "* * 640 480" "--replay --window"
game_args=(--replay "$recording" --fullscreen)
start_game_with_window SDL_AUDIODRIVER=dummy BRAKMOOR_WINDOWED=1
expect_geometry "0 0 1280 1024" "--replay --fullscreen"
game_args=(--record "$work/game.rec" --window)
start_game_with_window SDL_AUDIODRIVER=dummy BRAKMOOR_WINDOWED=0
expect_geometry "* * 640 480" "--record --window"
echo "e2e window choice: full screen where a window does not fit; --window and --fullscreen hold for recorded and replayed games"
exit 0
