#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# The installed game as a packager's tree: installs a built tree into a temporary prefix and
# checks what lands where (the executable, the data, the desktop entry, the metainfo, the icons
# and the manual page), validates the desktop entry and the metainfo, and starts the installed
# game headless from another folder: it must make the player's data folder (grp/ and sfx/
# linked to the installed data, cd/ filled with links to the installed tracks), play on, and
# end with status 0 on SIGTERM. With --deb it also makes the Debian package with CPack and
# checks its control fields and contents.
# Usage: check_install.sh BUILD_DIR [--deb]
set -uo pipefail
build="$(realpath "$1")"
deb="${2:-}"
work="$(mktemp -d)"
game_pid=""
cleanup() { [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
failed=0
fail() { echo "install check: $*" >&2; failed=1; }

app_id=org.brakmoor.Brakmoor
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "install check: cmake --install failed" >&2; exit 1; }

expected=(bin/brakmoor
          share/applications/$app_id.desktop
          share/metainfo/$app_id.metainfo.xml
          share/man/man6/brakmoor.6.gz)
for f in Backgnd.gfb Astbig.gfb AstMid.gfb AstSm.gfb Shoot.gfb Player.gfb PlayerThrust.gfb \
         ExpBig.gfb ExpSm.gfb MenuFrm.gfb MenuTxt.gfb; do expected+=("share/brakmoor/grp/$f"); done
for f in fast8bitmono.sfq thrust.sfq fire2.sfq explosionbig.sfq explosionlast.sfq 844.sfq \
         Cccool.sfq; do expected+=("share/brakmoor/sfx/$f"); done
for f in track01.wav track02.wav track03.wav; do expected+=("share/brakmoor/cd/$f"); done
for size in 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x$size/apps/$app_id.png"); done
for f in "${expected[@]}"; do [ -s "$prefix/$f" ] || fail "missing from the install tree: $f"; done
[ -x "$prefix/bin/brakmoor" ] || fail "bin/brakmoor is not executable"

# Every icon is a PNG of the size its folder names.
for size in 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png"
    [ -f "$icon" ] || continue
    magic="$(od -An -tx1 -N4 "$icon" | tr -d ' \n')"
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$icon")
    width=$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))
    height=$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))
    [ "$magic" = "89504e47" ] && [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
        fail "$icon is not a ${size}x$size PNG ($magic $width x $height)"
done

desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "the desktop entry does not validate"
grep -qx 'Categories=Game;ArcadeGame;' "$prefix/share/applications/$app_id.desktop" ||
    fail "the desktop entry is not in Game;ArcadeGame;"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$app_id.metainfo.xml" >"$work/appstream" 2>&1 ||
    { cat "$work/appstream" >&2; fail "the metainfo does not validate"; }
grep -q "<release version=\"[0-9]" "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "the metainfo has no release"
zcat "$prefix/share/man/man6/brakmoor.6.gz" | grep -q '^\.SH ENVIRONMENT' || fail "the manual page has no ENVIRONMENT section"

# The installed game started from somewhere else, as a desktop launcher starts it.
mkdir -p "$work/elsewhere" "$work/data-home"
(cd "$work/elsewhere" && exec env XDG_DATA_HOME="$work/data-home" SDL_VIDEODRIVER=dummy \
    SDL_AUDIODRIVER=dummy "$prefix/bin/brakmoor") >"$work/game.log" 2>&1 &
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
(cd "$work/elsewhere" && XDG_DATA_HOME="$work/not-a-folder" SDL_VIDEODRIVER=dummy \
    SDL_AUDIODRIVER=dummy timeout 30 "$prefix/bin/brakmoor") >/dev/null 2>"$work/err"
status=$?
[ "$status" -eq 1 ] && grep -qF "$work/not-a-folder/brakmoor" "$work/err" ||
    { fail "an unusable data folder gave status $status and:"; sed 's/^/    /' "$work/err" >&2; }

if [ "$deb" = "--deb" ]; then
    (cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
    version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
    package="$build/brakmoor_${version}_amd64.deb"
    if [ ! -f "$package" ]; then
        fail "no package $package"
    else
        [ "$(dpkg-deb -f "$package" Package)" = brakmoor ] || fail "the package is not named brakmoor"
        [ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "the package's version is not $version"
        [ "$(dpkg-deb -f "$package" Architecture)" = amd64 ] || fail "the package is not for amd64"
        depends="$(dpkg-deb -f "$package" Depends)"
        for needed in libsdl2-2.0-0 libfluidsynth3 libsndfile1 libsoxr0 libebur128-1 timgm6mb-soundfont; do
            grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed ($depends)"
        done
        dpkg-deb -c "$package" | awk '{ print $6 }' | sed 's|^\./||' >"$work/contents"
        for f in "${expected[@]}"; do
            grep -qx "usr/$f" "$work/contents" || fail "the package lacks /usr/$f"
        done
        grep -v '^usr/' "$work/contents" | grep -v '^$' && fail "the package holds files outside /usr"
        echo "install check: $(basename "$package"): Depends: $depends"
    fi
fi

[ "$failed" -eq 0 ] && echo "install check: the install tree, its metadata and the installed game are in order"
exit "$failed"
