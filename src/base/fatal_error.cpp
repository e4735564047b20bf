#include "base/fatal_error.h"

#include "platform/winapi/window.h"

void ReportFatalError(const char* text, const char* caption) {
    ShowCursor(TRUE);
    MessageBoxA(GetMainWindow(), text, caption, MB_ICONERROR);
    PostQuitMessage(0);
    ExitProcess(1);
}
