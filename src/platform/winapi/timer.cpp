#include "platform/winapi/timer.h"

#include "platform/host/host.h"

DWORD timeGetTime() {
    return host::Current().Milliseconds();
}

void Sleep(DWORD milliseconds) {
    host::Current().Sleep(milliseconds);
}

std::int64_t CalendarTime() {
    return host::Current().CalendarSeconds();
}
