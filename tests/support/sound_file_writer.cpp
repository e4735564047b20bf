// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/sound_file_writer.h"

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

namespace {

// Each PackFormat becomes libsndfile's container type ORed with its encoding. WAV and FLAC store
// 16-bit PCM and WavFloat stores 32-bit floats. The Ogg and MPEG formats leave the sample width to
// their codec.
int SndfileFormat(PackFormat format) {
    switch (format) {
        case PackFormat::Wav:
            return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        case PackFormat::Flac:
            return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        case PackFormat::Vorbis:
            return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        case PackFormat::Opus:
            return SF_FORMAT_OGG | SF_FORMAT_OPUS;
        case PackFormat::Mp3:
            return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
        case PackFormat::WavFloat:
            return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    }
    // Reached only for a value outside the enum. 0 names no format, so sf_format_check refuses it
    // and CanWritePackFormat returns false.
    return 0;
}

}  // namespace

const char* PackFormatName(PackFormat format) {
    switch (format) {
        case PackFormat::Wav:
            return "WAV";
        case PackFormat::Flac:
            return "FLAC";
        case PackFormat::Vorbis:
            return "Ogg Vorbis";
        case PackFormat::Opus:
            return "Opus";
        case PackFormat::Mp3:
            return "MP3";
        case PackFormat::WavFloat:
            return "float WAV";
    }
    // "?" is returned for a value outside the enum, so a test message still prints something.
    return "?";
}

// Asks libsndfile whether this build accepts the format at this rate and channel count, without
// touching any file. The writers call it first, so an unsupported combination returns false before
// any folder is made.
bool CanWritePackFormat(PackFormat format, int rate, int channels) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SndfileFormat(format);
    return sf_format_check(&info) != 0;
}

bool WriteToneTrack(const std::string& path, PackFormat format, int rate, int channels,
                    double seconds, int track) {
    // Dividing by 32768 turns the 16-bit peak into full-scale units. For example, track 2 gives
    // 1000 * 4 = 4000, and 4000 / 32768 ≈ 0.122.
    return WriteTones(path, format, rate, channels, seconds,
                      {{kToneHz, TrackTonePeak(track) / 32768.0}});
}

bool WriteSamples(const std::string& path, PackFormat format, int rate, int channels,
                  const std::vector<float>& samples) {
    if (!CanWritePackFormat(format, rate, channels)) return false;
    const std::filesystem::path p(path);
    // Creating the parent folders here lets callers name a path inside a folder that does not
    // exist yet. A bare file name has no parent, so it is written in the working directory.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SndfileFormat(format);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return false;
    // A frame holds one sample for each channel. Integer division drops a trailing partial frame:
    // 5 samples in stereo write 2 frames.
    const auto frames =
        static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(channels));
    const sf_count_t written = sf_writef_float(file, samples.data(), frames);
    sf_close(file);
    // The file is closed before the count is checked, so a short write still leaves no handle
    // open.
    return written == frames;
}

bool WriteTones(const std::string& path, PackFormat format, int rate, int channels, double seconds,
                const std::vector<Tone>& tones) {
    if (!CanWritePackFormat(format, rate, channels)) return false;
    // Rounds seconds * rate to the nearest whole frame: 0.5 s at 44100 Hz gives 22050 frames.
    const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        double value = 0;
        for (const Tone& tone : tones) {
            // The sines at sample i are summed, so tones whose amplitudes add up to more than 1
            // can go past full scale.
            value += tone.amplitude *
                     std::sin(2.0 * std::numbers::pi * tone.hz * static_cast<double>(i) / rate);
        }
        // The same value goes to every channel, interleaved frame by frame, so index i*channels+c
        // holds channel c of frame i.
        for (int c = 0; c < channels; ++c) {
            samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                static_cast<float>(value);
        }
    }
    return WriteSamples(path, format, rate, channels, samples);
}
