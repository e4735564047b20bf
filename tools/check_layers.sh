#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# The layers the code has, checked on every include. The table of rooms and the rooms each may
# include is the one in ARCHITECTURE.md (between the "layer table" markers); this script reads
# it from there, so the map and the check cannot disagree. Fails, naming each offending line,
# when
#   - a file under src/ (or tools/assetgen/) lies in no room of the table,
#   - a file includes a header of another room that its row does not list,
#   - anything outside src/platform/host/sdl/ includes SDL (but the SDL host's own tests, and
#     the benchmarks, whose baseline is SDL's own blitter),
#   - a folder of test code under tests/ mirrors no folder of src/ (but the tests' own rooms:
#     support/, data/, soak/, corpora/, replays/).
# A room is a folder; a file belongs to the longest room its path starts with, and so does an
# included path (include paths start below src/). A room may always include itself.
# Usage: check_layers.sh [SOURCE_ROOT]
set -uo pipefail
root="$(realpath "${1:-$(dirname "${BASH_SOURCE[0]}")/..}")"
cd "$root" || exit 2
found=0

sources() { find "$@" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' -o -name '*.inc' \) 2>/dev/null | sort; }

table="$(awk '/<!-- layer table -->/ { inside = 1; next }
              /<!-- end of layer table -->/ { inside = 0 }
              inside && /^\| *`/' ARCHITECTURE.md)"
if [ -z "$table" ]; then
    echo "layer check: no layer table in ARCHITECTURE.md" >&2
    exit 2
fi

mapfile -t files < <(sources src tools/assetgen)
if ! awk -v table="$table" '
    # One row: | `src/<room>/` | what it holds | `room` `room` ... |
    function unquote(text) { gsub(/[` ]/, "", text); return text }
    BEGIN {
        rows = split(table, line, "\n")
        for (i = 1; i <= rows; i++) {
            split(line[i], cell, "|")
            room = unquote(cell[2]); sub(/^src\//, "", room); sub(/\/$/, "", room)
            rooms[++count] = room
            allowed[room] = " "
            words = split(cell[4], word, "`")
            for (w = 2; w <= words; w += 2) allowed[room] = allowed[room] word[w] " "
        }
        # Longest first, so a path finds its own room before the rooms around it.
        for (i = 1; i <= count; i++)
            for (j = i + 1; j <= count; j++)
                if (length(rooms[j]) > length(rooms[i])) { t = rooms[i]; rooms[i] = rooms[j]; rooms[j] = t }
        bad = 0
    }
    function room_of(path,    i) {
        for (i = 1; i <= count; i++)
            if (index(path, rooms[i] "/") == 1) return rooms[i]
        return ""
    }
    FNR == 1 {
        path = FILENAME; sub(/^src\//, "", path)
        own = room_of(path)
        if (own == "") { printf "    %s: in no room of the layer table\n", FILENAME; bad = 1 }
    }
    own != "" && /^[ \t]*#[ \t]*include[ \t]*"/ {
        included = $0; sub(/^[^"]*"/, "", included); sub(/".*$/, "", included)
        target = room_of(included)
        if (target != "" && target != own && index(allowed[own], " " target " ") == 0) {
            printf "    %s:%d: %s may not include %s (%s)\n", FILENAME, FNR, own, target, included
            bad = 1
        }
    }
    END { exit bad }' "${files[@]}" >/tmp/check_layers.$$ 2>&1; then
    echo "layer check: includes against the layer table in ARCHITECTURE.md:" >&2
    cat /tmp/check_layers.$$ >&2
    found=1
fi
rm -f /tmp/check_layers.$$

mapfile -t not_sdl_host < <(sources src tests fuzz tools |
    grep -vE '^(src/platform/host/sdl/|tests/platform/host/sdl/)')
sdl_lines="$([ "${#not_sdl_host[@]}" -gt 0 ] &&
    grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.a-z]*\.h)' "${not_sdl_host[@]}")"
if [ -n "$sdl_lines" ]; then
    echo "layer check: only src/platform/host/sdl/ includes SDL:" >&2
    sed 's/^/    /' <<<"$sdl_lines" >&2
    found=1
fi

stray=""
while IFS= read -r folder; do
    case "$folder" in
    tests/support* | tests/data* | tests/soak* | tests/corpora* | tests/replays* | */node_modules*) continue ;;
    esac
    [ -d "src/${folder#tests/}" ] || stray+="    $folder"$'\n'
done < <(sources tests | xargs -r dirname | sort -u)
if [ -n "$stray" ]; then
    echo "layer check: test folders that mirror no folder of src/:" >&2
    printf '%s' "$stray" >&2
    found=1
fi

[ "$found" -eq 0 ] && echo "layer check: every include follows the layer table"
exit "$found"
