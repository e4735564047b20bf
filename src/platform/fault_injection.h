// Fault injection for the platform stand-ins: a test says "the next N calls of operation X
// answer code C", and the stand-in for X asks TakeFault before doing its work. Operation names
// are the stand-in's own, such as "IDirectDrawSurface::Lock" or "mciSendCommand".
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// The next `count` calls of `operation` answer `code` instead of doing their work. A later
// injection for the same operation is queued behind the earlier one.
void InjectFault(std::string_view operation, int count, std::int32_t code);

// True (and the code in `code`) when a fault is pending for `operation`; consumes one call.
bool TakeFault(std::string_view operation, std::int32_t& code);

// Forgets every pending fault.
void ClearFaults();

}  // namespace platform
