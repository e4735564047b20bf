#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# What a desktop and a software centre read about the game, as built or installed: the desktop
# entry validates, sits in the Games menu and names the window class the game sets (its own
# ID); the metainfo validates with AppStream's pedantic hints too, lists keyboard and gamepad,
# has a release of the project's version and screenshots that are kept in dist/screenshots;
# the manual page renders without a warning, has a NAME line for whatis, and explains every
# environment variable the game reads and the README names, and every exit status the program
# returns.
# Usage: check_desktop_data.sh DESKTOP_ENTRY METAINFO MANUAL_PAGE(.gz or not)
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
desktop="$1"
metainfo="$2"
manual="$3"
failed=0
fail() { echo "desktop data: $*" >&2; failed=1; }

app_id="$(basename "$desktop" .desktop)"
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
grep -qx 'Categories=Game;ArcadeGame;' "$desktop" || fail "the desktop entry is not in Game;ArcadeGame;"
grep -qx "StartupWMClass=$app_id" "$desktop" || fail "the desktop entry's StartupWMClass is not $app_id"
grep -q "SDL_VIDEO_X11_WMCLASS\", BRAKMOOR_APP_ID" "$root/src/platform/host/sdl/sdl_host.cpp" ||
    fail "the game does not name its window class after the desktop ID"

report="$(appstreamcli validate --pedantic --explain --no-net "$metainfo" 2>&1)" ||
    fail "the metainfo does not validate"
grep -q '^[EWIP]:' <<<"$report" && { sed 's/^/    /' <<<"$report" >&2; fail "appstreamcli has remarks on the metainfo"; }
for control in keyboard gamepad; do
    grep -q "<control>$control</control>" "$metainfo" || fail "the metainfo does not list $control control"
done
grep -q '<project_license>GPL-2.0-or-later</project_license>' "$metainfo" || fail "the metainfo names no project licence"
grep -q '<content_rating type="oars-1.1">' "$metainfo" || fail "the metainfo has no content rating"
version="$(sed -n 's/^project(Brakmoor VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
shots=0
while read -r name; do
    shots=$((shots + 1))
    shot="$root/dist/screenshots/$name"
    [ -f "$shot" ] || { fail "screenshot $name is not in dist/screenshots"; continue; }
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$shot")
    [ "$(od -An -tx1 -N4 "$shot" | tr -d ' \n')" = 89504e47 ] &&
        [ $(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4)) = 640 ] &&
        [ $(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4)) = 480 ] || fail "screenshot $name is not a 640x480 PNG"
done < <(sed -n 's|.*<image[^>]*>[^<]*/screenshots/\([^<]*\)</image>.*|\1|p' "$metainfo")
[ "$shots" -ge 2 ] || fail "the metainfo shows $shots screenshots, not two or more"

page="$(mktemp)"
trap 'rm -f "$page"' EXIT
case "$manual" in *.gz) zcat "$manual" >"$page" ;; *) cat "$manual" >"$page" ;; esac
warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)"
[ -z "$warnings" ] || { sed 's/^/    /' <<<"$warnings" >&2; fail "the manual page renders with warnings"; }
lexgrog "$page" >/dev/null || fail "lexgrog finds no NAME line in the manual page"
# The manual's ENVIRONMENT section, one variable a .TP entry.
environment="$(sed -n '/^\.SH ENVIRONMENT/,/^\.SH /p' "$page")"
names="$(grep -ho 'getenv("[A-Z_]*")' -r "$root/src" | sed 's/getenv("\(.*\)")/\1/'
         sed -n '/^## Environment/,/^## /p' "$root/README.md" | grep -o '`[A-Z][A-Z0-9_]*[=`]' | tr -d '`=')"
for name in $(sort -u <<<"$names"); do
    [ "$name" = HOME ] && continue  # the settings' default place, named as ~ in FILES
    grep -q "^\.B[R]* .*$name" <<<"$environment" || fail "the manual's ENVIRONMENT does not explain $name"
done
# Every status the program returns: its own return values and the replay's named statuses.
statuses="$(sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$page" | sed -n '/^\.TP/{n;s/^\.B \([0-9]*\)$/\1/p}')"
returned="0 1 2 $(grep -ho 'kReplay[A-Za-z]* = [0-9]*' -r "$root/src" | awk '{ print $3 }')"
for status in $(tr ' ' '\n' <<<"$returned" | sort -u); do
    grep -qx "$status" <<<"$statuses" || fail "the manual's EXIT STATUS does not explain status $status"
done

exit "$failed"
