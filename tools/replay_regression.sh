#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# Replays one recording with --fast and without a display, from a scratch folder that sees the
# run folder's data. Exits with the replay's status: 0 when the
# game did exactly what was recorded; 1 when the replay wrote into that folder (a screenshot
# in the recording must not replace the player's).
# Usage: replay_regression.sh BRAKMOOR_EXECUTABLE RECORDING
set -uo pipefail
game="$(realpath "$1")"
recording="$(realpath "$2")"
run_dir="$(dirname "$game")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for data in grp sfx cd; do
    [ -e "$run_dir/$data" ] && ln -s "$run_dir/$data" "$work/$data"
done
cd "$work" || exit 1
touch "$work/.before"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$game" --replay "$recording" --fast
status=$?
# The game plays in the run folder (its data lies beside it), as it would in a player's folder:
# neither there nor here may the replay have left a file.
written="$(find "$run_dir" "$work" -mindepth 1 -maxdepth 1 -newer "$work/.before" \
    ! -name grp ! -name sfx ! -name cd -printf '%p ')"
if [ -n "$written" ]; then
    echo "replay_regression: the replay wrote into the player's folder: $written" >&2
    exit 1
fi
exit "$status"
