// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The music devices' level: the CD drive and the sequencer are heard at the level the game sets
// for them, which holds while they open and close and leaves the sound buffers alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/winapi/dsound.h"
#include "platform/winapi/mci.h"
#include "support/music_test_support.h"

namespace {

using MusicLevelTest = MusicTest;

MCIDEVICEID Open(const char* type, const char* element) {
    MCI_OPEN_PARMS open{};
    open.lpstrDeviceType = type;
    open.lpstrElementName = element;
    const DWORD flags = MCI_OPEN_TYPE | (element != nullptr ? MCI_OPEN_ELEMENT : 0);
    EXPECT_EQ(mciSendCommandA(0, MCI_OPEN, flags, reinterpret_cast<DWORD_PTR>(&open)), 0u) << type;
    return open.wDeviceID;
}

void PlayAndLater(MCIDEVICEID id) {
    MCI_PLAY_PARMS play{};
    EXPECT_EQ(mciSendCommandA(id, MCI_PLAY, 0, reinterpret_cast<DWORD_PTR>(&play)), 0u);
}

void Close(MCIDEVICEID id) {
    MCI_GENERIC_PARMS generic{};
    mciSendCommandA(id, MCI_CLOSE, 0, reinterpret_cast<DWORD_PTR>(&generic));
}

struct Device {
    const char* what;
    const char* type;
    const char* element;
};

TEST_F(MusicLevelTest, TheCdDriveAndTheSequencerAreHeardAtTheMusicLevel) {
    WriteDisc({44100});
    WriteFileBytes("song.mid", MakeSong(4));
    const Device devices[] = {
        {"CD drive", "cdaudio", nullptr},
        {"sequencer", "sequencer", "song.mid"},
    };
    for (const Device& d : devices) {
        SCOPED_TRACE(d.what);
        // The same music from its start at each level, the level set while no device is open.
        auto loudest = [&](LONG level) {
            platform::SetMusicDeviceLevel(level);
            Pull(64);
            const MCIDEVICEID id = Open(d.type, d.element);
            PlayAndLater(id);
            const int peak = Peak(Pull(22050));
            Close(id);
            return peak;
        };
        const int full = loudest(0);
        ASSERT_GT(full, 500);
        EXPECT_NEAR(loudest(-600), full * 0.501, full * 0.01);
        EXPECT_EQ(loudest(-10000), 0);
        EXPECT_EQ(loudest(0), full) << "full level is the device's own";
    }
}

TEST_F(MusicLevelTest, ANewLevelIsReachedOverOnePullWithoutAStep) {
    WriteDisc({44100});
    const MCIDEVICEID id = Open("cdaudio", nullptr);
    PlayAndLater(id);
    Pull(512);
    platform::SetMusicDeviceLevel(-600);
    const auto moving = Pull(512);
    // The left channel holds the track's constant level; each frame steps down a little.
    EXPECT_GT(moving[0], TrackLevel(1) - 5);
    for (std::size_t i = 2; i < moving.size(); i += 2) {
        ASSERT_LE(moving[i], moving[i - 2]) << i;
        ASSERT_GE(moving[i], moving[i - 2] - 5) << i;
    }
    const auto after = Pull(512);
    EXPECT_EQ(after[0], moving[moving.size() - 2]);
    EXPECT_NEAR(after[0], TrackLevel(1) * 0.501, 2);
    Close(id);
}

TEST_F(MusicLevelTest, TheSoundBuffersKeepTheirOwnLevel) {
    IDirectSound* device = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 44100, 88200, 2, 16, 0};
    DSBUFFERDESC desc{kSoundBufferDescSize, DSBCAPS_CTRLVOLUME, 8820, 0, &format};
    IDirectSoundBuffer* buffer = nullptr;
    ASSERT_EQ(device->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
    void* bytes = nullptr;
    DWORD size = 0;
    ASSERT_EQ(buffer->Lock(0, desc.dwBufferBytes, &bytes, &size, nullptr, nullptr, 0), DS_OK);
    std::vector<std::int16_t> level(size / 2, 3000);
    std::memcpy(bytes, level.data(), size);
    buffer->Unlock(bytes, size, nullptr, 0);
    platform::SetMusicDeviceLevel(-10000);
    buffer->Play(0, 0, DSBPLAY_LOOPING);
    Pull(512);
    EXPECT_EQ(Peak(Pull(512)), 3000);
    device->Release();
}

}  // namespace
