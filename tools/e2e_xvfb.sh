#!/usr/bin/env bash
# Plays the real game under a virtual X server with real key events: start, screenshot, pause
# (a screenshot key during the pause writes nothing), resume, and quit through the menu with the
# fade, expecting exit status 0. Usage: e2e_xvfb.sh RUN_DIR
set -uo pipefail
run_dir="$(realpath "$1")"
tools="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "e2e: $*" >&2; [ -f "$work/err" ] && sed 's/^/    /' "$work/err" >&2; exit 1; }

cp -r "$run_dir" "$work/game"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

# Starts a virtual X server and the game in it; sets `window` to the game's window, or leaves
# it empty when none appeared within half a minute.
start_session() {
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    game_pid=""
    rm -f "$work/display"
    # The server picks a free display number and writes it once it accepts clients, so runs
    # side by side never share a server.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$work/display")"
    xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"

    (cd "$work/game" && exec env BRAKMOOR_WINDOWED=1 SDL_AUDIODRIVER=dummy ./brakmoor) \
        >"$work/out" 2>"$work/err" &
    game_pid=$!
    window=""
    for _ in $(seq 300); do
        window="$(xdotool search --name '^Brakmoor$' 2>/dev/null | head -n 1)"
        [ -n "$window" ] && return
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid"; status=$?; game_pid=""
            fail "the game ended with status $status before its window appeared"
        fi
        sleep 0.1
    done
    xwininfo -root -tree 2>&1 | sed 's/^/    /' | head -n 20 >&2
}

start_session
if [ -z "$window" ]; then
    # Seen once on a loaded machine: the server never showed the window. Try once more on a
    # fresh server before calling it a failure of the game.
    echo "e2e: no game window appeared within 30 s; starting again on a fresh X server" >&2
    start_session
fi
[ -n "$window" ] || fail "no game window appeared within 30 s"
cd "$work/game"
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 1.5

# A tap shorter than a frame can be missed by any game: hold each key for a while.
press() { xdotool keydown "$1"; sleep 0.12; xdotool keyup "$1"; sleep 0.25; }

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
