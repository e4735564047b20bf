#!/usr/bin/env bash
# Brakmoor's one entry point for a fresh Debian 12 machine.
#   ./brakmoor.sh play   install what is missing, build, and start the game
#   ./brakmoor.sh test   install what is missing, build (normal and sanitized), run every test
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"

# Debian packages the build, the game and the tests need.
PACKAGES=(build-essential cmake ninja-build pkg-config
          libsdl2-dev libfluidsynth-dev libsndfile1-dev timgm6mb-soundfont
          libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
          libx11-dev clang libclang-rt-14-dev xvfb xdotool x11-utils openbox sox)

install_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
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
        install_packages
        build build -DCMAKE_BUILD_TYPE=Release -DBRAKMOOR_TESTS=OFF -DBRAKMOOR_BENCH=OFF
        cd build/game
        exec ./brakmoor
        ;;
    test)
        install_packages
        exec "$here/tools/run_all_tests.sh"
        ;;
    *)
        echo "usage: $0 play|test" >&2
        exit 2
        ;;
esac
