#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the game for the browser with Debian's Emscripten into build-web/; build-web/site/ is
# what a web server serves (the page, brakmoor.js, brakmoor.wasm and the game's data as plain
# files). Expects the packages of brakmoor.sh's web list to be present.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# Emscripten's optimizer needs Debian's node modules (acorn), whichever node is on the PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAKMOOR_WERROR=ON >/dev/null
cmake --build build-web -j "$(nproc)"
