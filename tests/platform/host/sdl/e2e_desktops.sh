#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# The game's picture on a 1280x1024 virtual X server, once bare (no window manager, as in a
# kiosk session) and once under the openbox window manager. On each: the SDL host's desktop
# tests (full screen, Alt+Enter both ways, resize and uncovering without a flip, through the
# software renderer and OpenGL), then the real game as a player starts it: full screen with the
# FPS text at the screen's top left and the score at its top right, Alt+Enter to a window and
# back with real keys, and a window resized during the pause showing the paused picture scaled
# at once. Usage: e2e_desktops.sh BUILD_DIR
set -uo pipefail
build="$(realpath "$1")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tools/xvfb_game_session.sh
. "$here/../../../../tools/xvfb_game_session.sh"
begin_game_session "$build/game" "e2e desktops"
session_screen=1280x1024

# wait_geometry PATTERN WHAT: waits up to 20 s for the window's geometry to match PATTERN.
wait_geometry() {
    local now=""
    for _ in $(seq 200); do
        now="$(geometry)"
        # shellcheck disable=SC2053
        [[ "$now" == $1 ]] && return 0
        sleep 0.1
    done
    fail "$desktop, $2: the window is at '$now', not '$1'"
}

# shows playing|paused WHAT: waits up to 20 s for the screen to show the game fitted into the
# window as the window is now.
shows() {
    local last=""
    for _ in $(seq 200); do
        # shellcheck disable=SC2046
        last="$(python3 "$here/check_desktop_screen.py" "$work/Xvfb_screen0" $(geometry) "$1")" &&
            return 0
        sleep 0.1
    done
    fail "$desktop, $2: $last"
}

alt_enter() {
    xdotool keydown alt keydown Return
    sleep 0.15
    xdotool keyup Return keyup alt
}

for desktop in bare openbox; do
    session_wm=""
    [ "$desktop" = openbox ] && session_wm=wm

    start_x_server "$session_screen" "$session_wm"
    BRAKMOOR_TEST_X11="$desktop" "$build/tests/test_sdl" \
        --gtest_filter='BothTexturePaths/SdlX11DesktopTest.*' --gtest_brief=1 >"$work/err" 2>&1 ||
        fail "$desktop: the SDL host's desktop tests failed"

    start_game_with_window SDL_AUDIODRIVER=dummy BRAKMOOR_WINDOWED=0
    wait_geometry "0 0 1280 1024" "started full screen"
    shows playing "started full screen"

    alt_enter
    wait_geometry "* * 640 480" "Alt+Enter to a window"
    shows playing "Alt+Enter to a window"

    press p
    shows paused "paused"
    xdotool windowsize "$window" 1280 1000
    wait_geometry "* * 1[0-9][0-9][0-9] [0-9]*" "resized during the pause"
    shows paused "resized during the pause"
    press p

    alt_enter
    wait_geometry "0 0 1280 1024" "Alt+Enter back to full screen"
    shows playing "Alt+Enter back to full screen"

    kill -TERM "$game_pid"
    for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    wait "$game_pid"
    status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "$desktop: closing the game ended with status $status"
    echo "e2e desktops, $desktop: full screen, Alt+Enter both ways and a resize during the pause all show the whole frame"
done
exit 0
