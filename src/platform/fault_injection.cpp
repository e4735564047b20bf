#include "platform/fault_injection.h"

#include <deque>
#include <string>

namespace platform {

namespace {

struct PendingFault {
    std::string operation;
    int remaining;
    std::int32_t code;
};

std::deque<PendingFault>& Pending() {
    static std::deque<PendingFault> pending;
    return pending;
}

}  // namespace

void InjectFault(std::string_view operation, int count, std::int32_t code) {
    if (count > 0) Pending().push_back({std::string(operation), count, code});
}

bool TakeFault(std::string_view operation, std::int32_t& code) {
    auto& pending = Pending();
    if (pending.empty()) return false;
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (it->operation != operation) continue;
        code = it->code;
        if (--it->remaining == 0) pending.erase(it);
        return true;
    }
    return false;
}

void ClearFaults() {
    Pending().clear();
}

}  // namespace platform
