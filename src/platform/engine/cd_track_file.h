// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The tracks of the virtual CD: files named "track1" ... "track99" (one or two digits, any
// case) in the folder "cd/" of the working directory, each a sound file: WAV, FLAC, Ogg Vorbis,
// Opus or MP3, at any sample rate, mono or stereo. A track reader turns one of them into the
// drive's own format, 16-bit stereo at 44100 Hz. The names live in cd_track_list.cpp; the
// readers in cd_track_file.cpp (libsndfile, resampled by libsoxr), so that a build without
// those libraries puts a reader of its own in its place (the browser's, web/cd_track_wav.cpp)
// without touching the drive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

inline constexpr int kCdFrameRate = 44100;
// A CD frame (the F of a TMSF position) is 1/75 of a second.
inline constexpr int kSamplesPerCdFrame = kCdFrameRate / 75;

// One open track, read front to back in 44100 Hz stereo frames, with seeking. Not thread-safe:
// one thread at a time uses a reader.
class CdTrackReader {
  public:
    virtual ~CdTrackReader() = default;
    // The track's length in 44100 Hz stereo frames, as decoded; above zero.
    virtual std::uint64_t Frames() const = 0;
    // Moves to track frame `frame` (0 to Frames()). False when the file refuses. A seek to where
    // the reader already stands costs nothing.
    virtual bool Seek(std::uint64_t frame) = 0;
    // Reads up to `frames` interleaved stereo frames into `out`; returns how many were read,
    // fewer only at the end of the track or when the file fails. Reading on decodes on from
    // where the last read stopped: only Seek moves the file.
    virtual std::size_t Read(std::int16_t* out, std::size_t frames) = 0;
};

// Opens a track file. Null when the file is missing, is not a sound file the reader reads, has
// more than two channels, cannot seek, or holds no sound; `problem` then says what failed, in
// a few words for the player.
std::unique_ptr<CdTrackReader> OpenCdTrack(const std::string& path, std::string& problem);

// Audio CDs hold at most 99 tracks.
inline constexpr int kMaxCdTracks = 99;

// The track files in `folder`, one directory read: entry n - 1 is the path of track n ("" when
// there is none) for n from 1 to kMaxCdTracks. Track n is "trackN" or "trackNN" with the
// extension wav, flac, ogg, opus or mp3, any letter in any case; when several files name the
// same track, the first extension in that order wins, then the two-digit name.
std::vector<std::string> ListCdTrackFiles(const std::string& folder);

}  // namespace platform
