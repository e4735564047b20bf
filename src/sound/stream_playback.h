// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Keeping the streamed music fed: a looping buffer of two one-second halves, refilled from
// the wave file one half at a time as the play position moves on, rewinding to the first
// sample at the end of the data so the music repeats without end.
#pragma once

inline constexpr int STREAM_PLAYING = 1;
inline constexpr int STREAM_PAUSED = 2;
inline constexpr int STREAM_STOPPED = 3;

// The half refilled next: 0 the first, 1 the second. A new stream starts with 0.
extern int nextHalf;

// STREAM_PLAYING: keep the music stream's buffer playing looped and refill a half when one
// is due. STREAM_PAUSED and STREAM_STOPPED: stop the buffer where it is. Returns the state
// that results.
int streamControl(int requestedState);
// Refills half 0 or half 1 of the music stream from its file.
void streamRefill(int half);
