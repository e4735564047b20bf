// Fault injection for the platform stand-ins: a test says "the next N calls of operation X
// answer code C", and the stand-in for X asks TakeFault before doing its work. Operation names
// are the stand-in's own, such as "IDirectDrawSurface::Lock" or "mciSendCommand".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The next `count` calls of `operation` answer `code` instead of doing their work. A later
// injection for the same operation is queued behind the earlier one.
void InjectFault(std::string_view operation, int count, std::int32_t code);

// True (and the code in `code`) when a fault is pending for `operation`; consumes one call.
bool TakeFault(std::string_view operation, std::int32_t& code);

// Forgets every pending fault.
void ClearFaults();

// Since every stand-in operation asks TakeFault first, the names it is asked for are the
// platform calls in the order they were made. A test can record them: StartOperationTrace
// begins a new record, OperationTrace gives it, StopOperationTrace ends recording.
void StartOperationTrace();
std::vector<std::string> OperationTrace();
void StopOperationTrace();

}  // namespace platform
