// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/web/web_files.h"

#include <emscripten.h>

// 1 when the file is one of the large ones and still on the server, 0 otherwise.
EM_JS(int, brakmoor_web_file_on_server, (const char* path),
      { return Module.brakmoor.onServer(UTF8ToString(path)) ? 1 : 0; });

// 1 when the game itself runs now; 0 inside a callback of the page while the game sleeps.
EM_JS(int, brakmoor_web_game_runs, (), { return Asyncify.currData ? 0 : 1; });

EM_ASYNC_JS(int, brakmoor_web_fetch_file, (const char* path),
            { return await Module.brakmoor.fetchLarge(UTF8ToString(path)) ? 1 : 0; });

namespace host::web {

bool FetchWhenFirstNeeded(const std::string& path) {
    if (brakmoor_web_file_on_server(path.c_str()) == 0) return true;
    if (brakmoor_web_game_runs() == 0) return false;
    return brakmoor_web_fetch_file(path.c_str()) != 0;
}

}  // namespace host::web
