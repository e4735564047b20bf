#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# Plays the real game under a virtual X server with real key events: start (the window's class
# is the desktop ID), screenshot, pause (a screenshot key during the pause writes nothing),
# resume, and quit through the menu with the fade, expecting exit status 0.
# Usage: e2e_xvfb.sh RUN_DIR
set -uo pipefail
run_dir="$(realpath "$1")"
tools="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tools/xvfb_game_session.sh
. "$tools/xvfb_game_session.sh"
begin_game_session "$run_dir" e2e
start_game_with_window SDL_AUDIODRIVER=dummy
cd "$work/game" || fail "no game folder"
sleep 1.5

# The window's class is the desktop entry's ID, so a dock groups it with its launcher.
wm_class="$(xprop -id "$window" WM_CLASS)"
[ "$wm_class" = 'WM_CLASS(STRING) = "org.brakmoor.brakmoor", "org.brakmoor.brakmoor"' ] ||
    fail "the window's class is not the desktop ID: $wm_class"

# Play a little: turn, thrust and fire.
xdotool keydown space; xdotool keydown Left; sleep 0.6; xdotool keyup Left
xdotool keydown Up; sleep 0.4; xdotool keyup Up; xdotool keyup space; sleep 0.3

press F1
sleep 0.5
[ -f ScrShot.bmp ] || fail "F1 wrote no ScrShot.bmp"
python3 "$tools/check_screenshot.py" ScrShot.bmp || fail "the screenshot does not show the game"
cp ScrShot.bmp "$work/play.bmp"
rm ScrShot.bmp

press p
press F1
sleep 0.5
[ -f ScrShot.bmp ] && fail "F1 during the pause wrote a screenshot"
press p
sleep 0.3
kill -0 "$game_pid" 2>/dev/null || fail "the game ended during pause and resume"

# Menu: ESCAPE opens it on the first item; five times DOWN reaches QUIT; ENTER fades and quits.
press Escape
for _ in 1 2 3 4 5; do press Down; done
press Return
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not quit from the menu"
wait "$game_pid"; status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "quit from the menu ended with status $status"
echo "e2e: screenshot, pause, resume and quit through the menu all worked (exit status 0)"
[ -n "${BRAKMOOR_E2E_KEEP:-}" ] && cp "$work/play.bmp" "$BRAKMOOR_E2E_KEEP"
exit 0
