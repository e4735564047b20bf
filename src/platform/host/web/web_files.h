// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The game's large files in the browser (the disc's tracks, the rendered song) stay on the
// server until the game first opens them, so the first frame never waits for them. The page
// lists them in the game's folder as empty stand-ins from the start.
#pragma once

#include <string>

namespace host::web {

// Makes sure the file at `path` (relative to the working folder, or absolute) holds its whole
// content, fetching it from the server when it is one of the large files not fetched yet; the
// game sleeps meanwhile. True when the file is ready, or is no such file. False when the fetch
// failed, or when the file is still on the server and this runs inside one of the page's
// callbacks, which cannot wait.
bool FetchWhenFirstNeeded(const std::string& path);

}  // namespace host::web
