#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# The real game under a virtual X server waits without spinning a core and closes from wherever
# it is asked to. Paused for ten seconds, with the menu open for ten seconds and with its window
# in the background, it may use at most 5 % of a core. Asked to close during the pause
# (SIGHUP), in the menu (SIGTERM), in the key test (SIGINT) and on the options page (the
# window's close button, under a window manager), it must end within a second, with status 0
# and its settings.ini written.
# Usage: e2e_close_and_wait.sh RUN_DIR
set -uo pipefail
run_dir="$(realpath "$1")"
# shellcheck source=tools/xvfb_game_session.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../tools/xvfb_game_session.sh"
begin_game_session "$run_dir" "e2e close and wait"
settings="$XDG_CONFIG_HOME/brakmoor/settings.ini"
ticks_per_second=$(getconf CLK_TCK)

# cpu_ticks: the game's user and system time so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }

# measure_cpu SECONDS WHAT: the game's share of one core over SECONDS; fails above 5 %.
measure_cpu() {
    local seconds="$1" what="$2" before after share
    before=$(cpu_ticks) || fail "the game ended $what"
    sleep "$seconds"
    after=$(cpu_ticks) || fail "the game ended $what"
    share=$(awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" \
        'BEGIN { printf "%.1f", 100 * t / hz / s }')
    echo "e2e close and wait: $what: $share % of a core over $seconds s"
    awk -v s="$share" 'BEGIN { exit !(s <= 5) }' || fail "$what the game used $share % of a core"
}

# close_game HOW WHAT: asks the game to close (a signal name, or "button" for the window's close
# button) and expects it gone within a second, with status 0 and settings.ini written.
close_game() {
    local how="$1" what="$2" from to status
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended $what before it was asked to close"
    from=$(date +%s%N)
    if [ "$how" = button ]; then
        xdotool key --window "$window" alt+F4
    else
        kill -s "$how" "$game_pid"
    fi
    for _ in $(seq 300); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.01; done
    to=$(date +%s%N)
    kill -0 "$game_pid" 2>/dev/null && fail "$how $what: the game did not end within 3 s"
    wait "$game_pid"; status=$?
    game_pid=""
    local ms=$(((to - from) / 1000000))
    echo "e2e close and wait: $how $what: ended after $ms ms with status $status"
    [ "$status" -eq 0 ] || fail "$how $what: status $status"
    [ "$ms" -le 1000 ] || fail "$how $what: took $ms ms"
    [ -s "$settings" ] || fail "$how $what: no settings.ini was written"
}

cd "$work/game" || fail "no run folder"

# start: a fresh game, windowed, without sound, and without a settings file of its own yet.
start() {
    rm -f "$settings"
    start_game_with_window SDL_AUDIODRIVER=dummy
    sleep 1.5
}

start
press p
measure_cpu 10 "paused"
close_game HUP "during the pause"

start
press Escape
measure_cpu 10 "in the menu"
close_game TERM "in the menu"

# The key test: the fourth item of the main page opens the settings, whose first is the test.
start
press Escape
for _ in 1 2 3 4; do press Down; done
press Return
press Return
sleep 0.5
measure_cpu 3 "in the key test"
close_game INT "in the key test"

# Under a window manager: the window in the background, then the options page (the third item
# of the settings) and the close button.
session_wm=wm
start
xdotool windowminimize --sync "$window" 2>/dev/null || xdotool windowminimize "$window"
sleep 1
measure_cpu 5 "in the background"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowactivate "$window"
sleep 1
press Escape
for _ in 1 2 3 4; do press Down; done
press Return
press Down; press Down
press Return
sleep 0.5
close_game button "on the options page"

echo "e2e close and wait: the game waited quietly and closed from every loop with status 0"
exit 0
