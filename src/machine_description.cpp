// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "machine_description.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "menu/sound_options.h"
#include "platform/engine/cd_track_file.h"
#include "platform/winapi/mci.h"

namespace {

// FNV-1a, 64 bits: enough to tell one set of data files from another.
class DataHash {
  public:
    // Each byte is xored in and then multiplied by the 64-bit FNV prime; the unsigned char cast
    // keeps bytes above 127 from sign-extending into the hash.
    void Add(const char* bytes, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            hash_ = (hash_ ^ static_cast<unsigned char>(bytes[i])) * 0x100000001B3ull;
        }
    }
    // The terminating zero is hashed too, so the end of a file's name stays distinct from the
    // start of its contents.
    void Add(const std::string& text) { Add(text.data(), text.size() + 1); }
    std::string Hex() const {
        char text[17];
        // Sixteen zero-padded hex digits plus the zero fill the buffer exactly, so every result
        // has the same length.
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

  private:
    // The FNV-1a 64-bit offset basis; an empty input hashes to this value.
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

// Every file of grp/ and sfx/ by name and contents, in name order.
std::string HashGameData() {
    DataHash hash;
    for (const char* folder : {"grp", "sfx"}) {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        // Error codes instead of exceptions: a missing or unreadable folder only ends the listing,
        // and hashing goes on with whatever was found.
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_regular_file(error)) files.push_back(it->path());
        }
        // Directory order differs between systems; sorting makes the same files give the same hash
        // everywhere.
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& file : files) {
            // Forward slashes on every platform, so the name bytes match across systems.
            hash.Add(file.generic_string());
            std::ifstream in(file, std::ios::binary);
            char block[65536];
            // A short last block fails the read but leaves gcount above zero, so it is still
            // hashed; an unopenable file contributes only its name.
            while (in.read(block, sizeof block) || in.gcount() > 0) {
                hash.Add(block, static_cast<std::size_t>(in.gcount()));
            }
        }
    }
    return hash.Hex();
}

// "1:12.345s 2:8.000s ...": each track of the disc with its length, up to the first that is
// missing or unreadable, as the drive sees the disc.
std::string DescribeDisc() {
    std::string tracks;
    const std::vector<std::string> files = platform::ListCdTrackFiles("cd");
    // The listing ends at the first empty name.
    for (std::size_t n = 0; n < files.size() && !files[n].empty(); ++n) {
        std::string problem;
        const std::unique_ptr<platform::CdTrackReader> track =
            platform::OpenCdTrack(files[n], problem);
        if (track == nullptr) break;
        char entry[64];
        std::snprintf(entry, sizeof entry, "%s%zu:%.3fs", tracks.empty() ? "" : " ", n + 1,
                      static_cast<double>(track->Frames()) / platform::kCdFrameRate);
        tracks += entry;
    }
    return tracks.empty() ? "none" : tracks;
}

const char* MusicSourceName(SoundSystem source) {
    switch (source) {
        case Wav:
            return "wav";
        case Cd:
            return "cd";
        case Midi:
            return "midi";
    }
    // Reached only for a value outside the three enumerators.
    return "unknown";
}

}  // namespace

std::vector<replay::MachineFact> DescribeThisMachine() {
    const std::string soundfont = platform::SoundFontToLoad();
    return {
        {"the game data (grp/ and sfx/)", HashGameData()},
        {"the soundfont", soundfont.empty() ? "none" : soundfont},
        {"the disc (cd/)", DescribeDisc()},
        {"the music source", MusicSourceName(currentSoundSystem)},
    };
}
