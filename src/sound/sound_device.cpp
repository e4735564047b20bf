// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/sound_device.h"

#include "base/fatal_error.h"
#include "platform/winapi/window.h"
#include "sound/sound_failure.h"
#include "sound/sound_state.h"
#include "sound/stream_playback.h"

// Null until DirectSoundCreate succeeds and again after dsShutdown; the wave loader makes every
// buffer on it through dsGetDevice.
IDirectSound* soundDevice = nullptr;
bool streamingEnabled = false;
StreamBuffer* musicStream = nullptr;
IDirectSoundBuffer* effectTable[kEffectSlots] = {};
int streamState = STREAM_PLAYING;

namespace {

constexpr const char* kMusicFile = "sfx/fast8bitmono.sfq";
// In SFX_ slot order, so effectTable[SFX_FIRE] gets the second file.
constexpr const char* kEffectFiles[kEffectSlots] = {"sfx/thrust.sfq", "sfx/fire2.sfq",
                                                    "sfx/explosionbig.sfq", "sfx/explosionlast.sfq",
                                                    "sfx/844.sfq"};

}  // namespace

IDirectSound* dsGetDevice() {
    return soundDevice;
}

void dsInit(bool enabled) {
    streamingEnabled = enabled;
    // A failed creation never reaches the call below, because dsReportError is declared noreturn.
    HRESULT result = DirectSoundCreate(nullptr, &soundDevice, nullptr);
    if (result != DS_OK) {
        soundDevice = nullptr;
        dsReportError(result, "DirectSound Creation Error");
    }
    result = soundDevice->SetCooperativeLevel(GetMainWindow(), DSSCL_NORMAL);
    if (result != DS_OK) dsReportError(result, "Set Cooperation for DirectSound Error");
    // Loading comes last because every buffer is created on the device made above.
    dsLoadSounds();
}

void dsLoadSounds() {
    musicStream = waveOpenStream(kMusicFile);
    for (int slot = 0; slot < kEffectSlots; ++slot) {
        effectTable[slot] = waveLoadStatic(kEffectFiles[slot]);
    }
}

void dsReleaseSounds() {
    if (musicStream != nullptr) {
        // The file is closed before the buffer is released, and each pointer is reset to null, so
        // a second call finds nothing to release.
        if (musicStream->file != nullptr) mmioClose(musicStream->file, 0);
        if (musicStream->buffer != nullptr) musicStream->buffer->Release();
        delete musicStream;
        musicStream = nullptr;
    }
    for (IDirectSoundBuffer*& effect : effectTable) {
        if (effect != nullptr) effect->Release();
        effect = nullptr;
    }
}

void dsShutdown() {
    // Calling this twice, or before dsInit, does nothing.
    if (soundDevice == nullptr) return;
    dsReleaseSounds();
    soundDevice->Release();
    soundDevice = nullptr;
    streamingEnabled = false;
}

void dsStreamingProcess(int command) {
    if (!streamingEnabled) return;
    // A stopped stream ignores every later command, SND_SHUTDOWN included, so after SND_STOP only
    // a direct dsShutdown call releases the device.
    if (streamState == STREAM_STOPPED) return;
    switch (command) {
        case SND_UPDATE:
            // Only a playing stream is serviced, so a paused one stays silent until SND_RESUME.
            if (streamState == STREAM_PLAYING) streamState = streamControl(STREAM_PLAYING);
            break;
        case SND_PAUSE:
            streamState = streamControl(STREAM_PAUSED);
            break;
        case SND_RESUME:
            if (streamState == STREAM_PAUSED) streamState = streamControl(STREAM_PLAYING);
            break;
        case SND_STOP:
            streamState = streamControl(STREAM_STOPPED);
            break;
        case SND_SHUTDOWN:
            streamControl(STREAM_STOPPED);
            // The reset lets a later dsInit start playing, since nothing else moves the state back
            // from STREAM_STOPPED or STREAM_PAUSED.
            streamState = STREAM_PLAYING;
            dsShutdown();
            break;
        default:
            ReportFatalError("Unknown Command Sent to dsStreamingProcess", "DSound Error");
    }
}
