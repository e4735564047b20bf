#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# A player walks the whole menu of the real game under a virtual X server with real key events:
# opens the menu, walks both pages, runs the key test, turns both volumes down, switches the
# music to MIDI and back to wave music, resumes, and quits with the fade, expecting exit
# status 0. LEFT and RIGHT act on every pass of the options page while held (about every 90 ms),
# so a held key walks on: the music source is moved by holding it to the end of its row.
# The mixed sound goes to a file, and the music must be quieter after its volume went down.
# Usage: e2e_menu.sh RUN_DIR [SCREENSHOT_FOLDER]
set -uo pipefail
run_dir="$(realpath "$1")"
shots="${2:-}"
# shellcheck source=tools/xvfb_game_session.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../tools/xvfb_game_session.sh"
begin_game_session "$run_dir" "e2e menu"
start_game_with_window SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw"
started=$game_started
cd "$work/game" || fail "no game folder"
sleep 1.5

alive() { kill -0 "$game_pid" 2>/dev/null || { wait "$game_pid"; fail "the game ended $1 (status $?)"; }; }
shot() { [ -n "$shots" ] && import -window "$window" "$shots/$1.png" 2>/dev/null; true; }
now() { awk -v now="$(date +%s.%N)" -v from="$started" 'BEGIN { printf "%.3f\n", now - from }'; }

press Escape; shot menu-main
# The music is measured while the menu is open, where no game frame can set off an effect.
sleep 0.5; loud_from=$(now); sleep 2; loud_to=$(now)
for _ in 1 2 3 4; do press Down; done
press Return; shot menu-settings
alive "on the way to Settings"
# The key test: ENTER on its item, then A; the name stays on the screen. The test reads the
# keyboard's state rather than its events, so A must come down after the test has begun.
press Return; sleep 0.5; press a; shot key-test
alive "in the key test"
press Down; press Down; press Return; shot options
# Music volume down to silence: LEFT held for more passes than the bar has steps. Then the
# effects' volume by four presses of a step or two each (the sample sounds at each step).
hold Left 2.5
sleep 0.5; quiet_from=$(now); sleep 2; quiet_to=$(now)
press Down
for _ in 1 2 3 4; do press Left; done
shot options-volumes
alive "while the volumes changed"
# Back to the game for a while.
press Escape; press Escape
sleep 1
alive "after the volumes changed"

# MIDI music, then wave music again.
press Escape
for _ in 1 2 3 4; do press Down; done
press Return; press Down; press Down; press Return
press Down; press Down; hold Right 1; shot options-midi
press Return; sleep 1
alive "after the switch to MIDI music"
hold Left 1; press Return; sleep 0.5
alive "after the switch back to wave music"
press Escape; press Escape
sleep 1
alive "after resuming"

# Quit: five times DOWN from the first item reaches the last; ENTER fades and quits.
press Escape
for _ in 1 2 3 4 5; do press Down; done
press Return
for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not quit from the menu"
ended=$(now)
wait "$game_pid"; status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "quit from the menu ended with status $status"

# The music before and after its volume went down. The disk audio driver paces itself by
# sleeping one buffer's length after mixing it, so the file falls behind the wall clock on a
# busy machine; wall times are scaled by the file's length over the game's whole run.
python3 - "$work/audio.raw" "$ended" "$loud_from" "$loud_to" "$quiet_from" "$quiet_to" <<'PY' || fail "the music volume made no audible difference"
import math, struct, sys
data = open(sys.argv[1], "rb").read()
frames = len(data) // 4
ended = float(sys.argv[2])
scale = frames / 44100 / ended if ended > 0 else 1.0
def rms(a, b):
    first, last = int(float(a) * scale * 44100) * 4, int(float(b) * scale * 44100) * 4
    chunk = data[first:last]
    count = len(chunk) // 2
    if count == 0:
        return 0.0
    samples = struct.unpack("<%dh" % count, chunk[:count * 2])
    return math.sqrt(sum(s * s for s in samples) / count)
loud, quiet = rms(sys.argv[3], sys.argv[4]), rms(sys.argv[5], sys.argv[6])
print(f"e2e menu: music level {loud:.0f} before, {quiet:.0f} after the volume went down "
      f"(sound file {frames / 44100:.1f} s for {ended:.1f} s of play)")
if loud > 0 and quiet < loud * 0.7:
    sys.exit(0)
levels = " ".join(f"{rms(t / 2 / scale, (t + 1) / 2 / scale):.0f}" for t in range(int(ended * 2)))
print(f"e2e menu: level every half second: {levels}", file=sys.stderr)
sys.exit(1)
PY
echo "e2e menu: menu, key test, volumes, MIDI and back, resume and quit all worked (exit status 0)"
exit 0
