// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Feeds arbitrary bytes to the RIFF reader as a memory file and walks them as the wave
// loader does: the form, the format, the data chunk, then the sample bytes into a sound
// buffer of the size the file claims once the loader's check has found that many bytes in the
// file. Nothing here may read outside the input, allocate more than the input can justify (the
// fuzzing script's allocation limit catches that), or fail in any way but with a result code.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/audio_output.h"
#include "platform/host/test/test_host.h"
#include "platform/winapi/dsound.h"
#include "platform/winapi/mmio.h"
#include "sound/wave_loader.h"

namespace {

IDirectSound* Device() {
    static host::TestHost testHost;
    static IDirectSound* device = [] {
        host::Install(&testHost);
        IDirectSound* made = nullptr;
        DirectSoundCreate(nullptr, &made, nullptr);
        return made;
    }();
    return device;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    IDirectSound* device = Device();
    MMIOINFO info{};
    info.fccIOProc = FOURCC_MEM;
    info.pchBuffer = reinterpret_cast<const char*>(data);
    info.cchBuffer = static_cast<LONG>(size);
    WaveFile wave;
    wave.file = mmioOpen(nullptr, &info, MMIO_READ);
    if (wave.file == nullptr) return 0;
    MMRESULT result = MMSYSERR_NOERROR;
    if (waveReadHeader(wave, result) == WaveStep::Ready && waveDataInFile(wave)) {
        DSBUFFERDESC desc{kSoundBufferDescSize, DSBCAPS_CTRLVOLUME, wave.chunk.cksize, 0,
                          &wave.format};
        IDirectSoundBuffer* buffer = nullptr;
        if (device->CreateSoundBuffer(&desc, &buffer, nullptr) == DS_OK) {
            void* bytes = nullptr;
            DWORD locked = 0;
            if (buffer->Lock(0, desc.dwBufferBytes, &bytes, &locked, nullptr, nullptr, 0) ==
                DS_OK) {
                mmioRead(wave.file, static_cast<char*>(bytes), static_cast<LONG>(locked));
                buffer->Unlock(bytes, locked, nullptr, 0);
            }
            // Mix a little of it, looped, so odd formats and sizes go through the mixer too.
            buffer->Play(0, 0, DSBPLAY_LOOPING);
            std::vector<std::int16_t> out(2 * 300);
            platform::RenderAudio(out.data(), 300);
            buffer->Release();
        }
    }
    mmioClose(wave.file, 0);
    return 0;
}
