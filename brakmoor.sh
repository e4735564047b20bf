#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# Brakmoor's one entry point for a fresh Debian 12 machine.
#   ./brakmoor.sh play   install what is missing, build (build-play/), and start the game
#   ./brakmoor.sh test   install what is missing, build (build/, build-asan/, build-web/), run every test
#   ./brakmoor.sh web    install what is missing, build for the browser (build-web/), and serve the
#                        page at http://127.0.0.1:8080/
# None shares a build folder with another, so any may come first.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"

# Debian packages the game's build needs, and those the tests need besides.
PLAY_PACKAGES=(build-essential cmake ninja-build pkg-config
               libsdl2-dev libfluidsynth-dev libsndfile1-dev libsoxr-dev libebur128-dev
               libx11-dev timgm6mb-soundfont)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
               clang libclang-rt-14-dev xvfb xdotool x11-utils openbox sox python3
               desktop-file-utils appstream man-db reuse clang-format shellcheck
               chromium nodejs npm)
# The browser build: Emscripten, the project's data generator built for this machine, FluidSynth
# and the soundfont to render the MIDI song at build time, and a web server for the page.
WEB_PACKAGES=(build-essential cmake ninja-build emscripten nodejs
              fluidsynth timgm6mb-soundfont python3)

install_packages() {  # install_packages <package>...
    local missing=()
    for p in "$@"; do
        # npm ships inside other builds of Node.js (NodeSource's, for one), which conflict
        # with Debian's npm package: a working npm command is enough.
        [ "$p" = npm ] && command -v npm >/dev/null && continue
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build() {  # build <dir> [cmake options...]
    local dir="$1"; shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}

case "${1:-}" in
    play)
        install_packages "${PLAY_PACKAGES[@]}"
        build build-play -DCMAKE_BUILD_TYPE=Release -DBRAKMOOR_TESTS=OFF -DBRAKMOOR_BENCH=OFF
        cd build-play/game
        exec ./brakmoor
        ;;
    test)
        install_packages "${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
        exec "$here/tools/run_all_tests.sh"
        ;;
    web)
        install_packages "${WEB_PACKAGES[@]}"
        tools/build_web.sh
        echo "Brakmoor in the browser: http://127.0.0.1:8080/  (Ctrl+C stops the server)"
        exec python3 -m http.server 8080 --bind 127.0.0.1 --directory build-web/site
        ;;
    *)
        echo "usage: $0 play|test|web" >&2
        exit 2
        ;;
esac
