// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The disc's decoder in the browser, which gives the page one thread: a timer of the page fills
// the ring while the game sleeps between frames, as the desktop's decoder thread does beside it.
#include <emscripten/eventloop.h>

#include <map>

#include "platform/engine/cd_disc_stream.h"

namespace platform {

namespace {

// How often the page's timer looks for room in the ring.
constexpr double kDecoderPollMs = 20;

std::map<CdDiscStream*, long>& DecoderTimers() {
    static std::map<CdDiscStream*, long> timers;
    return timers;
}

}  // namespace

CdDiscStream::CdDiscStream(const CdLoudnessMeter* meter) : ring_(2 * kRingFrames), meter_(meter) {
    DecoderTimers()[this] = emscripten_set_interval(
        [](void* stream) { static_cast<CdDiscStream*>(stream)->DecoderLoop(); }, kDecoderPollMs,
        this);
}

CdDiscStream::~CdDiscStream() {
    emscripten_clear_interval(DecoderTimers()[this]);
    DecoderTimers().erase(this);
}

void CdDiscStream::DecoderLoop() {
    std::lock_guard lock(mutex_);
    while (DecodeSome(kStretchFrames)) {
    }
}

}  // namespace platform
