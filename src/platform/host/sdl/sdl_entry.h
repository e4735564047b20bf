// Runs a program on the SDL host: installs the host, runs `program`, shuts SDL down and hands
// back the program's exit status. The program's entry uses this so that nothing above the host
// needs SDL's headers.
#pragma once

namespace host {

int RunOnSdlHost(int (*program)());

}  // namespace host
