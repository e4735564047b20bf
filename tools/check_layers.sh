#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# The layers point one way. Fails, naming each offending line, when
#   - a file under src/ below the shell (anything but src/shell/ and the program entry in src/app/:
#     main.cpp, the command line, the recorded and replayed games and the game folder)
#     includes a shell/ header,
#   - anything outside src/platform/host/sdl/ includes SDL (but the SDL host's own tests, and the
#     benchmarks, whose baseline is SDL's own blitter),
#   - anything in src/ outside src/platform/ includes a platform/host/ header (but the program
#     entry, which picks the SDL host and wraps it for recording and replaying).
# Tests, benchmarks and fuzz targets may reach the host seam: they install hosts.
# Usage: check_layers.sh [SOURCE_ROOT]
set -uo pipefail
root="$(realpath "${1:-$(dirname "${BASH_SOURCE[0]}")/..}")"
cd "$root" || exit 2
found=0

# offenders PATTERN FILE...: the lines of FILEs that include something matching PATTERN.
offenders() {
    local pattern="$1"
    shift
    [ "$#" -gt 0 ] && grep -HnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "$@"
}

report() {
    local rule="$1" lines="$2"
    [ -z "$lines" ] && return
    echo "layer check: $rule:" >&2
    sed 's/^/    /' <<<"$lines" >&2
    found=1
}

sources() { find "$@" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) 2>/dev/null | sort; }

mapfile -t below_shell < <(sources src | grep -vE '^src/(shell|app)/')
report "only src/shell/ and the program entry in src/app/ include shell/ headers" \
    "$(offenders 'shell/' "${below_shell[@]}")"

mapfile -t not_sdl_host < <(sources src tests fuzz tools |
    grep -vE '^(src/platform/host/sdl/|tests/platform/host/sdl/)')
report "only src/platform/host/sdl/ includes SDL" \
    "$(offenders 'SDL2?/|SDL[_.a-z]*\.h' "${not_sdl_host[@]}")"

mapfile -t outside_platform < <(sources src | grep -vE '^src/(platform|app)/')
report "only src/platform/ includes platform/host/ headers" \
    "$(offenders 'platform/host/' "${outside_platform[@]}")"

[ "$found" -eq 0 ] && echo "layer check: every include points down"
exit "$found"
