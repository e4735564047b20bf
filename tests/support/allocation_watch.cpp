// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/allocation_watch.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Replaces a test binary's global operator new and delete with a pair over malloc and free that
// counts allocations and non-null frees, and lets a test cap the size of any one allocation. Every
// form of new goes through Allocate, which checks the cap, counts and allocates. Every form of
// delete goes through Free. The functions in allocation_watch only set or read the three atomics.
// Relaxed order is enough because each atomic is read on its own, never against another.
std::atomic<std::size_t> limit{0};
std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> frees{0};

void* Allocate(std::size_t bytes) {
    const std::size_t most = limit.load(std::memory_order_relaxed);
    if (most != 0 && bytes > most) {
        std::fprintf(stderr, "allocation of %zu bytes beyond the limit\n", bytes);
        std::fflush(stderr);
        // _exit ends the process at once without running exit handlers, and status 3 stays
        // distinct from the game's fatal status 1.
        _exit(3);
    }
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would then throw. Asking for one byte gives a zero-size new
    // a real block.
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void Free(void* block) {
    if (block == nullptr) return;
    frees.fetch_add(1, std::memory_order_relaxed);
    std::free(block);
}

}  // namespace

namespace allocation_watch {

void SetLimit(std::size_t bytes) {
    limit.store(bytes, std::memory_order_relaxed);
}
std::size_t Allocations() {
    return allocations.load(std::memory_order_relaxed);
}
std::size_t Frees() {
    return frees.load(std::memory_order_relaxed);
}

}  // namespace allocation_watch

void* operator new(std::size_t bytes) {
    return Allocate(bytes);
}
void* operator new[](std::size_t bytes) {
    return Allocate(bytes);
}
void operator delete(void* block) noexcept {
    Free(block);
}
void operator delete[](void* block) noexcept {
    Free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Free(block);
}
