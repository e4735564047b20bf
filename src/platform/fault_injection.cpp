// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/fault_injection.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

namespace platform {

namespace {

struct PendingFault {
    std::string operation;
    // Calls still to be answered with `code`. The entry is erased when this reaches zero.
    int remaining;
    std::int32_t code;
};

std::deque<PendingFault>& Pending() {
    static std::deque<PendingFault> pending;
    return pending;
}

struct OperationRecord {
    bool recording = false;
    std::vector<std::string> names;
};

OperationRecord& Record() {
    static OperationRecord record;
    return record;
}

// Kept true exactly while a fault is pending or a trace is being recorded.
void UpdateWatched() {
    // This must run after every change to Pending() or Record(). Otherwise TakeFault's one-load
    // check would miss a new fault, or keep searching after the last one is gone.
    faultsWatched.store(Record().recording || !Pending().empty(), std::memory_order_relaxed);
}

}  // namespace

std::atomic<bool> faultsWatched{false};

void InjectFault(std::string_view operation, int count, std::int32_t code) {
    if (!IsFaultOperation(operation)) {
        std::fprintf(stderr, "InjectFault: no stand-in answers for \"%.*s\"\n",
                     static_cast<int>(operation.size()), operation.data());
        std::abort();
    }
    // A count of zero or less queues nothing, but the name is still checked.
    if (count > 0) Pending().push_back({std::string(operation), count, code});
    UpdateWatched();
}

bool TakeWatchedFault(FaultOperation checked, std::int32_t& code) {
    const std::string_view operation = checked.Name();
    // Every call is recorded while tracing, whether or not a fault is pending.
    if (Record().recording) Record().names.emplace_back(operation);
    auto& pending = Pending();
    if (pending.empty()) return false;
    // The earliest queued entry for the name answers first. Injecting X for 2 calls with A, then 1
    // call with B, answers A, A, B, and then the operation works normally.
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (it->operation != operation) continue;
        code = it->code;
        if (--it->remaining == 0) {
            pending.erase(it);
            UpdateWatched();
        }
        return true;
    }
    return false;
}

void ClearFaults() {
    Pending().clear();
    UpdateWatched();
}

void StartOperationTrace() {
    // Starting a trace discards any names recorded earlier.
    Record() = {true, {}};
    UpdateWatched();
}

// Returns a copy, so recording can go on while the caller reads it.
std::vector<std::string> OperationTrace() {
    return Record().names;
}

void StopOperationTrace() {
    Record() = {};
    UpdateWatched();
}

}  // namespace platform
