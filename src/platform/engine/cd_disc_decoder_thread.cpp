// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The disc's decoder on a thread of its own: it fills the ring whenever there is room, so the
// audio callback only copies.
#include <chrono>

#include "platform/engine/cd_disc_stream.h"

namespace platform {

namespace {

// The decoder looks for room this often.
constexpr auto kDecoderPoll = std::chrono::milliseconds(5);

}  // namespace

CdDiscStream::CdDiscStream(const CdLoudnessMeter* meter) : ring_(2 * kRingFrames), meter_(meter) {
    decoder_ = std::thread([this] { DecoderLoop(); });
}

CdDiscStream::~CdDiscStream() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    decoder_.join();
}

void CdDiscStream::DecoderLoop() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (!DecodeSome(kStretchFrames)) wake_.wait_for(lock, kDecoderPoll);
    }
}

}  // namespace platform
