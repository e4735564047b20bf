#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# The Debian packages as a packager and a player meet them: makes the source package from the
# tree (what git tracks, and new files it does not ignore), builds the binary packages from that
# source package with dpkg-buildpackage and the distribution's flags, runs lintian --pedantic on
# all of it (any tag not overridden fails), installs brakmoor and brakmoor-data, checks the
# installed game (tools/check_install.sh --installed /usr games: files, desktop data, the game
# started headless from another folder), then purges both and checks that /usr is as it was.
# Needs root (it installs the packages) and debhelper, dpkg-dev and lintian.
# Usage: check_debian_package.sh [WORK_DIR]   (the packages are left in WORK_DIR when given)
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
keep="${1:-}"
work="${keep:-$(mktemp -d)}"
mkdir -p "$work"
work="$(realpath "$work")"
installed=""
cleanup() {
    [ -n "$installed" ] && dpkg --purge brakmoor brakmoor-data >/dev/null 2>&1
    [ -z "$keep" ] && rm -rf "$work"
}
trap cleanup EXIT
step() { echo "debian package: $*"; }
die() { echo "debian package: $*" >&2; exit 1; }

version="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
step "source package brakmoor $version"
rm -rf "$work/tree" && mkdir -p "$work/tree/brakmoor"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 cp --parents -P -t "$work/tree/brakmoor/") || die "cannot copy the tree"
(cd "$work/tree/brakmoor" && dpkg-buildpackage -us -uc -S >"$work/source.log" 2>&1) ||
    { tail -n 30 "$work/source.log" >&2; die "dpkg-buildpackage -S failed"; }
mv "$work/tree/brakmoor_$version".* "$work/tree/brakmoor_${version}_source".* "$work/" 2>/dev/null
rm -rf "$work/tree" "$work/brakmoor-$version"

step "binary packages from brakmoor_$version.dsc"
(cd "$work" && dpkg-source -x "brakmoor_$version.dsc" "brakmoor-$version" >"$work/extract.log" 2>&1) ||
    die "dpkg-source -x failed"
started=$SECONDS
(cd "$work/brakmoor-$version" && dpkg-buildpackage -us -uc -b >"$work/binary.log" 2>&1) ||
    { tail -n 40 "$work/binary.log" >&2; die "dpkg-buildpackage -b failed"; }
step "built in $((SECONDS - started)) s: $(cd "$work" && ls ./*.deb | tr '\n' ' ')"

step "lintian --pedantic"
lintian --pedantic --info --display-level '>=pedantic' --tag-display-limit 0 \
    "$work/brakmoor_${version}_source.changes" "$work/brakmoor_${version}_amd64.changes" \
    >"$work/lintian.log" 2>&1
grep -v '^running with root privileges' "$work/lintian.log" | grep -E '^[EWIPX]:' &&
    die "lintian has the remarks above"
grep -q '^E: ' "$work/lintian.log" && die "lintian failed"

step "installing brakmoor and brakmoor-data"
find /usr -xdev | sort >"$work/usr-before"
installed=1
dpkg -i "$work/brakmoor_${version}_amd64.deb" "$work/brakmoor-data_${version}_all.deb" \
    >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; die "dpkg -i failed"; }
[ "$(/usr/games/brakmoor --version)" = "Brakmoor $version" ] || die "/usr/games/brakmoor --version does not say Brakmoor $version"
"$root/tools/check_install.sh" --installed /usr games || die "the installed packages fail the install check"
[ "$(dpkg-query -W -f='${Recommends}' brakmoor)" = "timgm6mb-soundfont | sf2-soundfont-gm" ] ||
    die "brakmoor does not recommend a General MIDI soundfont"

step "purging brakmoor and brakmoor-data"
dpkg --purge brakmoor brakmoor-data >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; die "dpkg --purge failed"; }
installed=""
find /usr -xdev | sort >"$work/usr-after"
diff "$work/usr-before" "$work/usr-after" >&2 || die "purging left /usr changed (above: < gone, > left)"
step "built, lintian clean, installed, played headless and purged without a trace"
