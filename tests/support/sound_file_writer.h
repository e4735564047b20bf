// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Music packs made at test time with libsndfile: tone tracks in every format the virtual CD
// reads, at any rate, mono or stereo.
#pragma once

#include <string>
#include <vector>

// The libsndfile formats of the pack files.
// WavFloat keeps the samples as 32-bit floats, without rounding.
enum class PackFormat { Wav, Flac, Vorbis, Opus, Mp3, WavFloat };

const char* PackFormatName(PackFormat format);
// True when this libsndfile build can write `format` at `rate` with `channels`.
bool CanWritePackFormat(PackFormat format, int rate, int channels);

// The tone every test track holds: a 441 Hz sine whose peak says which track it is.
inline constexpr double kToneHz = 441.0;
inline double TrackTonePeak(int track) {
    return 1000.0 * (1 << track);
}

// Writes `seconds` of the tone of `track` to `path` (folders made as needed). False when this
// libsndfile cannot write the format.
bool WriteToneTrack(const std::string& path, PackFormat format, int rate, int channels,
                    double seconds, int track);

// Writes the interleaved `samples` (1 = full scale) to `path` (folders made as needed). False
// when this libsndfile cannot write the format or the file.
bool WriteSamples(const std::string& path, PackFormat format, int rate, int channels,
                  const std::vector<float>& samples);

struct Tone {
    double hz;
    double amplitude;  // 1 = full scale
};

// Writes `seconds` of the sum of `tones` to `path`, in every channel (folders made as needed).
// False when this libsndfile cannot write the format.
bool WriteTones(const std::string& path, PackFormat format, int rate, int channels, double seconds,
                const std::vector<Tone>& tones);
