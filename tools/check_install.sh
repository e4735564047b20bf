#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# The installed game as a packager's tree: installs a built tree into a temporary prefix (or
# looks at a tree a package installed) and checks what lands where (the executable, the data,
# the desktop entry, the metainfo, the icons, the manual page and the README), validates the
# desktop entry, the metainfo and the manual page, and starts the installed game headless from
# another folder: it must make the player's data folder (grp/ and sfx/ linked to the installed
# data, cd/ filled with links to the installed tracks), play on, and end with status 0 on
# SIGTERM.
# Usage: check_install.sh BUILD_DIR             cmake --install into a temporary prefix
#        check_install.sh --installed PREFIX BINDIR   an installed package, e.g. /usr games
set -uo pipefail
tools="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
game_pid=""
cleanup() { [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
failed=0
fail() { echo "install check: $*" >&2; failed=1; }

installed=""
if [ "${1:-}" = "--installed" ]; then
    installed=1
    prefix="$2"
    bindir="$3"
else
    prefix="$work/prefix"
    bindir=bin
    cmake --install "$(realpath "$1")" --prefix "$prefix" >/dev/null ||
        { echo "install check: cmake --install failed" >&2; exit 1; }
fi

app_id=org.brakmoor.brakmoor

game="$prefix/$bindir/brakmoor"
icon_sizes=(16 22 24 32 48 64 128 256 512)
expected=("$bindir/brakmoor"
          "share/applications/$app_id.desktop"
          "share/metainfo/$app_id.metainfo.xml"
          share/man/man6/brakmoor.6.gz)
for f in Backgnd.gfb Astbig.gfb AstMid.gfb AstSm.gfb Shoot.gfb Player.gfb PlayerThrust.gfb \
         ExpBig.gfb ExpSm.gfb MenuFrm.gfb MenuTxt.gfb; do expected+=("share/brakmoor/grp/$f"); done
for f in fast8bitmono.sfq thrust.sfq fire2.sfq explosionbig.sfq explosionlast.sfq 844.sfq \
         Cccool.sfq; do expected+=("share/brakmoor/sfx/$f"); done
for f in track01.wav track02.wav track03.wav; do expected+=("share/brakmoor/cd/$f"); done
for size in "${icon_sizes[@]}"; do expected+=("share/icons/hicolor/${size}x$size/apps/$app_id.png"); done
for f in "${expected[@]}"; do [ -s "$prefix/$f" ] || fail "missing from the install tree: $f"; done
[ -x "$game" ] || fail "$bindir/brakmoor is not executable"
# The README, compressed or not (Debian compresses documentation).
ls "$prefix"/share/doc/brakmoor/README.md* >/dev/null 2>&1 || fail "no README in share/doc/brakmoor/"

# Every icon is a PNG of the size its folder names.
for size in "${icon_sizes[@]}"; do
    icon="$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png"
    [ -f "$icon" ] || continue
    magic="$(od -An -tx1 -N4 "$icon" | tr -d ' \n')"
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$icon")
    width=$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))
    height=$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))
    [ "$magic" = "89504e47" ] && [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
        fail "$icon is not a ${size}x$size PNG ($magic $width x $height)"
done

"$tools/check_desktop_data.sh" "$prefix/share/applications/$app_id.desktop" \
    "$prefix/share/metainfo/$app_id.metainfo.xml" "$prefix/share/man/man6/brakmoor.6.gz" || failed=1
# The desktop entry starts the game where it is installed (a temporary prefix is not the one
# the build was configured for, so there only the folder's name is compared).
exec_line="$(sed -n 's/^Exec=//p' "$prefix/share/applications/$app_id.desktop")"
if [ -n "$installed" ]; then
    [ "$exec_line" = "$game" ] || fail "the desktop entry starts $exec_line, not $game"
else
    [[ "$exec_line" == /*/"$bindir"/brakmoor ]] || fail "the desktop entry starts $exec_line"
fi

# The installed game started from somewhere else, as a desktop launcher starts it.
mkdir -p "$work/elsewhere" "$work/data-home"
(cd "$work/elsewhere" && exec env XDG_DATA_HOME="$work/data-home" XDG_CONFIG_HOME="$work/config" SDL_VIDEODRIVER=dummy \
    SDL_AUDIODRIVER=dummy "$game") >"$work/game.log" 2>&1 &
game_pid=$!
player="$work/data-home/brakmoor"
for _ in $(seq 100); do [ -d "$player/cd" ] && break; sleep 0.1; done
sleep 2
if ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid"; fail "the installed game ended by itself with status $?:"; sed 's/^/    /' "$work/game.log" >&2
else
    kill -TERM "$game_pid"
    for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    wait "$game_pid"; status=$?
    [ "$status" -eq 0 ] || fail "the installed game ended with status $status on SIGTERM"
fi
game_pid=""
[ "$(readlink "$player/grp")" = "$prefix/share/brakmoor/grp" ] || fail "grp/ of the player's folder is not linked to the installed data"
[ "$(readlink "$player/sfx")" = "$prefix/share/brakmoor/sfx" ] || fail "sfx/ of the player's folder is not linked to the installed data"
[ "$(readlink "$player/cd/track01.wav")" = "$prefix/share/brakmoor/cd/track01.wav" ] ||
    fail "cd/ of the player's folder does not hold links to the installed tracks"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the game wrote into the folder it was started from"

# A player's folder that cannot be made: a clear message naming it, status 1.
touch "$work/not-a-folder"
(cd "$work/elsewhere" && XDG_DATA_HOME="$work/not-a-folder" XDG_CONFIG_HOME="$work/config" SDL_VIDEODRIVER=dummy \
    SDL_AUDIODRIVER=dummy timeout 30 "$game") >/dev/null 2>"$work/err"
status=$?
[ "$status" -eq 1 ] && grep -qF "$work/not-a-folder/brakmoor" "$work/err" ||
    { fail "an unusable data folder gave status $status and:"; sed 's/^/    /' "$work/err" >&2; }

[ "$failed" -eq 0 ] && echo "install check: the install tree, its metadata and the installed game are in order"
exit "$failed"
