/*
 * Shows an error box over the main window, posts a quit message, then ends the process through the
 * host with status 1.
 */
#include "shell/fatal_error.h"

#include <cstdlib>

#include "platform/host/host.h"
#include "shell/app.h"

void ReportFatalError(const char* text, const char* caption) {
    // AppStartup hid the cursor, so it is shown again for the player to close the box.
    ShowCursor(TRUE);
    MessageBoxA(mainWindow, text, caption, MB_ICONERROR);
    PostQuitMessage(0);
    host::Current().Exit(1);
    std::abort();  // a host's Exit never returns
}
