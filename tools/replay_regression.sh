#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# Replays one recording with --fast and without a display, in a scratch folder that sees the
# run folder's data (so a screenshot in the recording lands there). Exits with the replay's
# status: 0 when the game did exactly what was recorded.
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
cd "$work"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$game" --replay "$recording" --fast
