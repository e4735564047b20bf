# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# shellcheck shell=bash
# Shared by the scripts that play the real game under a virtual X server; source it, then call
# begin_game_session.
#
# begin_game_session RUN_DIR LABEL: makes the scratch folder `work` with a copy of the run
# folder in "$work/game", and on exit stops the game and the server and removes the folder.
# `fail MESSAGE` then prints LABEL, the message and the game's stderr, and exits with status 1.

# The session's state, shared with the scripts that source this file (they read what the
# session sets, and set game_args, session_screen and session_wm before starting a game).
# shellcheck disable=SC2034  # set here, read by the sourcing scripts
{
    work=""           # the scratch folder
    window=""         # the game's window id, empty when none appeared
    game_started=""   # when the game was started: seconds since the epoch, with fractions
    game_args=()      # the game's command line
    session_screen="" # the virtual screen's size, e.g. 1280x1024 (1024x768 when empty)
    session_wm=""     # "wm" for a window manager
}
begin_game_session() {
    work="$(mktemp -d)"
    # The game keeps the player's settings; a session keeps its own, never the user's.
    export XDG_CONFIG_HOME="$work/config"
    xvfb_pid=""
    wm_pid=""
    game_pid=""
    session_label="$2"
    trap end_game_session EXIT
    trap 'exit 143' INT TERM
    cp -r "$1" "$work/game"
}

end_game_session() {
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}

fail() {
    echo "$session_label: $*" >&2
    [ -f "$work/err" ] && sed 's/^/    /' "$work/err" >&2
    exit 1
}

# press KEY: a real key press. The game reads held-key flags once per frame, and the menu and
# the options page once per pass (about 90 ms on the options page): a key released before the
# next read is never seen, so each press is held for about two passes. UP, DOWN, ENTER and
# ESCAPE act once per press however long they are held.
press() { xdotool keydown "$1"; sleep 0.2; xdotool keyup "$1"; sleep 0.25; }

# hold KEY SECONDS: a key held down, for the keys that act on every pass while held.
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.25; }

# start_x_server [SIZE] [wm]: a fresh Xvfb (1024x768 unless SIZE, e.g. 1280x1024), with the
# openbox window manager when the second word is "wm". Sets DISPLAY, xvfb_pid and wm_pid; the
# screen's pixels are in "$work/Xvfb_screen0" (XWD).
start_x_server() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    wm_pid=""
    rm -f "$work/display" "$work/wm-ready"
    # The server picks a free display number and writes it once it accepts clients, so runs
    # side by side never share a server.
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -fbdir "$work" -nolisten tcp \
        3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
    xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
    [ "${2:-}" = wm ] || return 0
    # openbox runs its start-up command once it manages windows; a window mapped before then
    # would miss its full-screen request.
    openbox --startup "touch $work/wm-ready" >/dev/null 2>&1 &
    wm_pid=$!
    for _ in $(seq 300); do [ -f "$work/wm-ready" ] && return 0; sleep 0.1; done
    fail "openbox did not start"
}

# start_game_session [VAR=value ...]: starts a fresh Xvfb (see start_x_server; the size and the
# window manager come from session_screen and session_wm) and the game in it, windowed unless
# BRAKMOOR_WINDOWED=0 is given, with the given extra environment and the words of the array
# `game_args` (when set) as its command line. Sets game_pid, game_started
# (seconds since the epoch, with fractions) and window (the game's window id, empty when none
# appeared within half a minute).
start_game_session() {
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    game_pid=""
    mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
    start_x_server "$session_screen" "$session_wm"

    (cd "$work/game" &&
        exec env XDG_RUNTIME_DIR="$work/runtime" BRAKMOOR_WINDOWED=1 "$@" ./brakmoor ${game_args[@]+"${game_args[@]}"}) \
        >"$work/out" 2>"$work/err" &
    game_pid=$!
    game_started=$(date +%s.%N)
    window=""
    for _ in $(seq 300); do
        window="$(xdotool search --name '^Brakmoor$' 2>/dev/null | head -n 1)"
        [ -n "$window" ] && return 0
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid"
            local status=$?
            game_pid=""
            fail "the game ended with status $status before its window appeared"
        fi
        sleep 0.1
    done
    xwininfo -root -tree 2>&1 | sed 's/^/    /' | head -n 20 >&2
}

# "X Y WIDTH HEIGHT" of the game's window on the screen.
geometry() {
    xwininfo -id "$window" 2>/dev/null | awk '/Absolute upper-left X/ {x = $NF}
        /Absolute upper-left Y/ {y = $NF} /Width:/ {w = $NF} /Height:/ {h = $NF}
        END {print x, y, w, h}'
}

# report_stuck_game: what the running game printed and where each of its threads waits, for a
# start that never showed a window.
report_stuck_game() {
    echo "    the game's stderr so far:" >&2
    sed 's/^/      /' "$work/err" >&2
    echo "    waiting in: $(cat "/proc/$game_pid/wchan" 2>/dev/null)" >&2
    if command -v gdb >/dev/null; then
        timeout 30 gdb -p "$game_pid" -batch -ex "thread apply all bt" 2>/dev/null |
            grep -E '^(#|Thread)' | head -n 60 | sed 's/^/      /' >&2
    fi
}

# start_game_with_window [VAR=value ...]: start_game_session, and once more on a fresh server
# when no window showed (seen now and then on a loaded machine; what the stuck game was doing
# goes to stderr first), then focuses the window.
start_game_with_window() {
    start_game_session "$@"
    if [ -z "$window" ]; then
        echo "no game window appeared within 30 s; starting again on a fresh X server" >&2
        report_stuck_game
        start_game_session "$@"
    fi
    [ -n "$window" ] || fail "no game window appeared within 30 s"
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
}
