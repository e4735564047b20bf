#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# Starts the real game as a player does (wave music, the default source), in a copy of the run
# folder, and reports the time from start to the first presented frame and the resident memory
# after a few seconds of play: headless (SDL's dummy video, software drawing), windowed under a
# virtual X server as the game chooses (without a graphics device, SDL's software renderer), and
# windowed with SDL's OpenGL renderer forced (Mesa's llvmpipe there). Resident memory is VmRSS
# from /proc/<pid>/status, split into anonymous memory (the game's own) and file pages (code of
# the game and its libraries); the Mesa driver's LLVM library is named on its own, because its
# pages count in the resident set whenever the GL renderer is used.
# Usage: measure_start_and_memory.sh RUN_DIR [RUNS]
set -uo pipefail
run_dir="$(realpath "$1")"
runs="${2:-3}"
work="$(mktemp -d)"
export XDG_CONFIG_HOME="$work/config"  # never the user's own settings
xvfb_pid=""
pid=""
# However the script ends, the game and the server it started end with it.
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' INT TERM
cp -r "$run_dir" "$work/game"
cd "$work/game" || exit 1

kb() { awk -v k="$1:" '$1 == k { print $2 }' "/proc/$2/status"; }
llvm_kb() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / { llvm = ($0 ~ /libLLVM/) } llvm && /^Rss:/ { sum += $2 }
         END { print sum + 0 }' "/proc/$1/smaps"
}

measure() {  # measure LABEL [ENV...]
    local label="$1"; shift
    for run in $(seq "$runs"); do
        env "$@" SDL_AUDIODRIVER=dummy BRAKMOOR_REPORT_STARTUP=1 ./brakmoor >/dev/null 2>"$work/err" &
        pid=$!
        sleep 5
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "$label: the game ended early:"; cat "$work/err"; return 1
        fi
        local first
        first="$(sed -n 's/.*first frame presented \([0-9]*\) ms.*/\1/p' "$work/err")"
        printf '%s run %d: first frame %s ms; resident %s kB (anonymous %s kB, file %s kB, of it libLLVM %s kB)\n' \
            "$label" "$run" "${first:-?}" "$(kb VmRSS "$pid")" "$(kb RssAnon "$pid")" \
            "$(kb RssFile "$pid")" "$(llvm_kb "$pid")"
        kill -TERM "$pid"
        wait "$pid" 2>/dev/null
        pid=""
    done
}

measure headless SDL_VIDEODRIVER=dummy

# The server picks a free display number and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -n 1 "$work/display")"
measure "X11 window" DISPLAY="$display" BRAKMOOR_WINDOWED=1
measure "X11 window, OpenGL" DISPLAY="$display" BRAKMOOR_WINDOWED=1 SDL_RENDER_DRIVER=opengl
